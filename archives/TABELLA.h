// The table of records, in which the user consults, changes and enters them, one cell at a time.
#pragma once

// In the current slot's way of working. RipresaModo comes back set when another archive may have become
// current.
void ConsultaArchivio();
