// Lists of files with their paths, and the pair FILESEL.DAT and FILESEL.PUN in which one crosses from program
// to program. Menus show such a list with SorgenteInUso and TipoElenco::FileConPercorso.
#pragma once

#include "dialogs/SUBMENU.h"
#include "filemanager/SUBSELF.h"

// The entry's name is its path. Hits from an archive listing have a line end after their nine bytes too.
void AggiungiFileALista(SorgenteVoci& lista, const VoceElenco& voce, bool conFineRiga = false);
// Entry n, from 1.
VoceElenco FileDellaLista(const SorgenteVoci& lista, int n);
// The selected entries of a file list of that place.
SorgenteVoci ListaDeiSelezionati(const Luogo& luogo, int elenco, std::string_view stato);

// False when the pair could not be written; no earlier one is left in its place.
bool ScriviFileSelezionati(const SorgenteVoci& lista);
// Empty when the pair is missing.
SorgenteVoci LeggiFileSelezionati();
void EliminaListaFileSelezionati();
