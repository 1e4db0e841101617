#include "filemanager/MESSAGGI.h"

#include "dialogs/AVVISI.h"
#include "dialogs/LOCALI.h"
#include "dialogs/MENU.h"
#include "speech/SUBSCHER.h"

CodiceTasto MessaggioConTasti(std::string_view testo, std::string_view aiuto, const TastiLocali& tasti) {
    const FinestraDialogo finestra;
    MostraRiquadroTasti(tasti);
    for (;;) {
        const CodiceTasto tasto = MostraMessaggio(testo, Voce::Corrente, Attesa::TastoSenzaChiudere);
        if (tasto == Tasto::F1) {
            if (!aiuto.empty()) Annuncia(aiuto);
        } else if (tasti.Vuoti()) {
            return tasto;
        } else if (tasto == Tasto::F2 || tasto == Tasto::Alt(Tasto::F2)) {
            Menu lista{.titolo = "Tasti funzionali",
                       .voci = tasti.voci,
                       .modo = ModoMenu::Lista,
                       .tipo = TipoElenco::Tasti};
            ScegliVoceMenu(lista);
        } else if (tasto == Tasto::Maiuscolo(Tasto::F2)) {
            const CodiceTasto scelto = MenuFunzioniLocali(tasti, Dialogo::Altro, aiuto, {tasto}).codice;
            if (scelto != tasto) return scelto;
        } else {
            return tasto == Tasto::MouseRilasciato ? TastoDaRiquadro(tasti, tasto).codice : tasto;
        }
    }
}
