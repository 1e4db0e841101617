// The two sides of the file manager, and the file that keeps them while another program runs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filemanager/SUBSELF.h"

enum class Pannelli { Nessuno = 0, Uno = 1, Due = 2 };

// Side k, 1 or 2, keeps its files in list k and its folders in that list's folder list.
inline namespace ProgressoCopia {
inline Pannelli ModoPannelli = Pannelli::Nessuno;
inline std::array<Luogo, 3> LuogoLato;
inline std::array<Ordinamento, 3> OrdinamentoLato{};
inline std::array<StatoVoci, 3> SelezioneLato;
inline int Lato = 1;
}  // namespace ProgressoCopia

inline int AltroLato() {
    return 3 - Lato;
}
inline int NumVociLato(int lato) {
    return ContaVoci(lato);
}
inline int NumCartelleLato(int lato) {
    return ContaVoci(ElencoCartelle(lato));
}
// The spoken form of a side's drive and folder.
std::string LatoParlato(std::string_view preposizione, int lato = Lato);

// What an operation asks of the menu that offered it.
enum class Seguito { Ricomincia, Termina };

// What has happened to the file of the program that called: a code of CodiceCaricatore, or 0.
inline int SorteFileDato = 0;

// The next folder menu reads its folder again.
void AggiornaElenco();

// These read the folder, and leave nothing else selected. False when it could not be read.
bool ImpostaLato(const Luogo& luogo, int lato = Lato);
void SelezionaFileDato(std::string_view percorso);

StatoVoci TutteSelezionate(int elenco);
// The numbers, from 1, of the selected entries. A mark beyond the end of the list does not count.
std::vector<int> VociSelezionate(int elenco, std::string_view stato);
// Those of the current side's file list.
std::vector<int> FileSelezionati();
std::string PercorsoDelFile(int n);

// The item is the one chosen in the operations menu. A failure is announced.
bool SalvaStato(int voce);
// Nothing when no state was saved. Interrotto tells that a folder could not be read or sorted.
std::optional<int> CaricaStato();
