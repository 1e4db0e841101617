// Opening the current slot's archive, and telling the user what stands in the way of reading or changing it.
#pragma once

#include <string>

// Set when the archive that has been opened was defined just now.
inline bool ArchivioNuovo = false;

// False when the user gives up or the file cannot be used; the archive that was open then stays so.
bool ApriArchivioCorrente();
// The test that comes before every change. Says why not.
bool ArchivioScrivibile();

// Takes a positive DOS error code. True when the user asks to try again.
bool SpiegaErroreDisco(const std::string& percorso, int errore);
