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
// Around each writing of an archive. While it goes on, the note of the copy names the archive alone, as older
// notes do, so that a death in the middle leaves a copy that is judged by its bytes; once it is done, the
// note says what the archive is like, so that another program's writing can be told from the suite's.
void NotaInScrittura(int slot);
void AnnotaScrittura();
// Copies found in the slot's place that were taken of another archive are put aside; those of its own
// archive, wherever a session left them, are taken back, and leave the archive changed. A copy whose archive
// another program has written since is given up, and the archive stays as it is.
void RiconosciCopia(int slot);
// The closing dialogue. False when the user gives up, or what was chosen could not be done.
bool SalvaModificheArchivio(int slot);
