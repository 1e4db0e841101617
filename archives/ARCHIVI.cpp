// The archives program: records in dBASE files, consulted and changed by voice.

#include "archives/IMPIEGO.h"
#include "archives/STATO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"

namespace {

// With a parameter of zero the archive work is skipped and control goes straight back.
[[noreturn]] void AvvioArchivi() {
    if (ParametroNumerico != 0) {
        ImpostaContesto("ARCHIVI");
        if (LeggiStatoArchivi()) {
            ImpiegoArchivio();
        } else {
            Annuncia("La lista degli archivi caricati manca, oppure è danneggiata.", Annuncio::Errore);
        }
        // Set after success and failure alike, so the value the program was started with does not
        // survive into the return.
        ParametroNumerico = CodiceArchivi::Fine;
    }
    ImpostaVoce(Voce::Normale);
    TornaAlProgramma();
}

}  // namespace

int main(int argc, char** argv) {
    AvviaProgramma("ARCHIVI", argc, argv);
    AvvioArchivi();
}
