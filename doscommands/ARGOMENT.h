// Choosing by menu the paths that a command needs. Each routine returns true when it has changed the command.
#pragma once

#include <string>

// Changes the current folder; an executable chosen there becomes the command.
bool ScegliCartellaCorrente(std::string& comando);
// Searches from the current folder.
bool AggiungiFileCercato(std::string& comando);
// A drive, a folder, then a file. Esc keeps what has been added so far.
bool AggiungiArgomentoGuidato(std::string& comando);
// From the folder that the command names, else from the current one; it replaces the whole command.
bool ScegliEseguibile(std::string& comando);
