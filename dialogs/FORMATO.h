// Numbers, times, keys and typed characters, put the way a synthesizer reads them well.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

// "≡1.234,5≡".
std::string FormattaNumero(double numero);
std::string NumeroInParole(std::string_view numero);
std::string RaggruppaCifre(std::string_view testo);
std::string InserisciPauseCifre(std::string_view cifre);

struct Ora {
    int ore = 0, minuti = 0;
};
Ora ScomponiOra(std::string_view ora);
std::string OraInParole(std::string_view ora);
std::string NomeMese(int mese);

std::string NomeTasto(const TastoPremuto& tasto, bool letteraSemplice = false);
std::string NomeLetteraConCaso(char carattere);
// The high tick of a capital from A to Z; nothing for any other character.
void SegnalaMaiuscola(char carattere);

// A number other than 0 is spoken first.
void ParlaPerTipo(std::string_view testo, TipoElenco tipo = TipoElenco::Normale, int numero = 0);
void ParlaEtichettaValore(std::string_view testo, TipoElenco tipo = TipoElenco::EtichettaValore);

enum class EcoTastiera { Nessuno, Caratteri, Parole, CaratteriEParole };
struct Digitazione {
    char carattere = ' ';
    std::string_view testo;  // before the character goes in
    int cursore = 1;
    EcoTastiera eco = EcoTastiera::Nessuno;
    bool silenziosa = false;
    bool servizioParola = false;  // a completed word goes through the text-service hook
};
struct Digitato {
    std::string testo;  // what to put in
    int inizio = 1;     // and where
};
Digitato EcoDigitazione(const Digitazione& digitazione);

int LunghezzaVisibile(std::string_view testo);
// Between the items of a list read aloud: true when a key asks to stop. The key is put back.
bool ControllaInterruzione();
