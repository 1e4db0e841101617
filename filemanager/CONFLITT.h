// What the copy engine says and asks when a file of the same name is already at the destination.
#pragma once

#include <string>

#include "filemanager/ELENCHI.h"
#include "filemanager/SCRIFILE.h"

struct ParoleCopia {
    std::string titolo;  // "Còpia"
    std::string nome;    // "còpia"
    std::string tema;    // "copià"
    std::string articolo;

    std::string Verbo() const { return tema + "re"; }
    std::string ConArticolo() const { return articolo + nome; }
    // "Copiàti 3 ≡file su 10."
    std::string Bilancio(int fatti, int conta) const;
    // The same, after the operation was stopped.
    std::string Interruzione(int fatti, int conta) const;
};
ParoleCopia ParoleDi(bool sposta);

struct Conflitto {
    bool sposta = false;
    bool unico = false;  // no other file is to follow
    VoceElenco origine;  // both are named by their paths
    VoceElenco esistente;
};

// In the order of the menu.
enum class Soluzione { Salta = 1, Sovrapponi, SovrapponiTutti, AggiornaTutti, Unisci, Abbandona };
struct Decisione {
    Soluzione soluzione = Soluzione::Abbandona;
    Unione unione = Unione::InCoda;
};

// To overwrite with a file that is newer or, if neither is, longer; else to skip it.
Soluzione Suggerimento(const Conflitto& conflitto);
Decisione ChiediSoluzione(const Conflitto& conflitto);
