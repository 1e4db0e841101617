// The manipulations of a whole archive: dropping records, and filling a field.
#pragma once

void ManipolaArchivio();
