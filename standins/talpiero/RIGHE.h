// Editing a short text, a memo or a batch file, one line at a time.
#pragma once

#include <string>

// A missing file is an empty text. The file changes only if the user chooses to save.
void ModificaRighe(const std::string& percorso, const std::string& titolo);
