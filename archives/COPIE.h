// The copy of an archive, memo file included, that is taken before its first change, and what becomes of it.
#pragma once

#include <string>

// For the current archive, once it is known to be writable. False, with the reason spoken: change nothing.
bool CopiaPrimaDelleModifiche();
// Puts the copy back. A failure is announced, and keeps both the copy and the changes.
bool AnnullaModificheArchivio(int slot);
// Finishes putting a copy back, if that was cut short between the memo file and the records. A failure is
// announced.
bool CompletaRipristino(const std::string& archivio);
// Copies found in the slot's place that were taken of another archive are put aside; those of its own
// archive, wherever a session left them, are taken back, and leave the archive changed.
void RiconosciCopia(int slot);
// The closing dialogue. False when the user gives up, or what was chosen could not be done.
bool SalvaModificheArchivio(int slot);
