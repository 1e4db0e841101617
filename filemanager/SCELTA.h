// The file manager's main loop: from the top menu, through disks and folders, to the operations menus.
#pragma once

#include <string>

// Returns when the user leaves.
void SceltaFile();

// Whether a typed path names something; a folder gets "\*.*". A refusal is announced.
bool VerificaPercorso(std::string& percorso);
