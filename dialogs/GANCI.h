// The hooks that the library calls. Its own bodies are weak: a program that defines one replaces it when it
// is linked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

// How to say a marked word, given in small letters; "" when the program does not know it.
std::string CorreggiPronuncia(std::string_view parola);
// Called a few times a second while a key is awaited; it must come back quickly.
void GancioAttesaTasto(double secondi);
TastoPremuto GancioFonteTasti();
// Returns the attribute of the character, given that of the one before.
int GancioCarattereLetto(int attributo, char carattere);
// The word as the text services leave it. The library's body asks DIRMOLA.
std::string GancioServiziTesto(std::string_view testo);
// False refuses the value and keeps the field open; the body may change the value and move the cursor.
bool GancioVerificaCampo(std::string& valore, std::string_view tipo, int& cursore);
void GancioCopiaSposta(bool puoChiedere, std::int64_t fatti, std::int64_t totali);

// Item n, from 1: of the array when it has that many, else of VoceMenuVirtuale.
std::string TestoVoceMenu(const std::vector<std::string>& voci, int n, TipoElenco tipo);
std::string VoceMenuVirtuale(int n, TipoElenco tipo);

// "+" or "-" in a multi-selection.
struct RichiestaSelezione {
    bool seleziona = true;
    bool conMaiuscolo = false;
    int voceCorrente = 1;
    TipoElenco tipo = TipoElenco::Normale;
};
void SelezioneVociMenu(const RichiestaSelezione& richiesta, StatoVoci& stato,
                       const std::vector<std::string>& voci);

enum class TipoIntestazione { Titolo, Campo, Intera };
struct Intestazione {
    std::string testo;
    std::string aggiunta;  // with a blank in front
    int riga = 0;          // 0 outside a form
    int colonna = 0;
};
Intestazione AnalizzaIntestazione(std::string_view definizione, TipoIntestazione tipo);
// The library's way of parsing, for a body that only adds to it.
Intestazione IntestazioneSemplice(std::string_view definizione, TipoIntestazione tipo);
