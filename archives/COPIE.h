// The copy of an archive, memo file included, that is taken before its first change, and what becomes of it.
#pragma once

// For the current archive, once it is known to be writable. False, with the reason spoken: change nothing.
bool CopiaPrimaDelleModifiche();
// Puts the copy back. A failure is announced, and keeps both the copy and the changes.
bool AnnullaModificheArchivio(int slot);
// The closing dialogue. False when the user gives up, or what was chosen could not be done.
bool SalvaModificheArchivio(int slot);
