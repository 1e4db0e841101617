// Exporting chosen fields of chosen records, in the current order, to a text file or to a new archive.
#pragma once

void EsportaArchivio();
