/*
 * Wraps menus and fields in short dialogs whose results callers can use directly, and gives long
 * operations a cheap look at the keyboard and a rounded percentage.
 */
#include "archives/DIALOGHI.h"

#include "dialogs/AVVISI.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/TESTO.h"

namespace {

constexpr int PassiTraDueSguardi = 8192;

}  // namespace

void MostraLista(const std::string& titolo, std::vector<std::string> righe, TipoElenco tipo) {
    Menu lista{.titolo = titolo, .voci = std::move(righe), .modo = ModoMenu::Lista, .tipo = tipo};
    ScegliVoceMenu(lista);
    if (lista.scelta == 0) Annuncia("Non contiène dati.");
}

std::optional<StatoVoci> ScegliAlcuni(const std::string& titolo, std::vector<std::string> voci,
                                      StatoVoci stato) {
    Menu menu{
        .titolo = titolo, .voci = std::move(voci), .stato = std::move(stato), .modo = ModoMenu::Selezione};
    // Enter with nothing marked counts as giving up, so a caller that gets a result has at least
    // one marked item.
    if (ScegliVoceMenu(menu) != Tasto::Invio || !Contiene(menu.stato, StatoVoce::Selezionata))
        return std::nullopt;
    return menu.stato;
}

bool Rifiuta(const std::string& messaggio) {
    SegnaleErrore();
    MostraMessaggio(messaggio);
    return false;
}

CodiceTasto ChiediNumero(const std::string& definizione, const std::string& storico, int& numero,
                         const TastiLocali& tasti) {
    Campo campo{.definizione = definizione,
                .valore = numero == 0 ? "" : Cifre(numero),
                .storico = storico,
                .tastiLocali = tasti};
    const CodiceTasto tasto = ImmettiCampo(campo);
    if (tasto == Tasto::Invio) numero = ValoreIntero(campo.valore);
    return tasto;
}

// Offers the gaps between the names. It needs at least one name when a new place is asked for, as
// the first and last are read for the labels.
int ScegliPosto(const std::string& titolo, const std::vector<std::string>& nomi, int attuale) {
    const int quanti = std::ssize(nomi);
    std::vector<std::string> voci;
    std::vector<int> posti;
    for (int dopo = 0; dopo <= quanti; ++dopo) {
        // The gaps on either side of the moving item would leave it where it is. With A, B, C and
        // A moving, the gap between B and C gives place 2 and the end gives 3; a new item at the
        // end gets 4.
        if (attuale > 0 && (dopo == attuale - 1 || dopo == attuale)) continue;
        voci.push_back(dopo == 0        ? "Prima di: " + nomi.front()
                       : dopo == quanti ? "Dopo di: " + nomi.back()
                                        : "Tra: " + nomi[dopo - 1] + ", e: " + nomi[dopo]);
        // What moves forward leaves its own place first.
        posti.push_back(attuale > 0 && dopo > attuale ? dopo : dopo + 1);
    }
    const int scelta = voci.empty() ? 0 : ScegliTra(titolo, voci).value_or(0);
    return scelta > 0 ? posti[scelta - 1] : 0;
}

CodiceTasto TastoInAttesa(std::int64_t passo) {
    // The remainder is compared with 1 so that the first step already looks, then step 8193 and so
    // on.
    const auto premuto = passo % PassiTraDueSguardi == 1 ? LeggiTasto() : std::nullopt;
    return premuto ? InterpretaTasto(*premuto, TastiComando::Nessuno).codice : Tasto::Nessuno;
}

std::string Percentuale(std::int64_t fatti, std::int64_t totali) {
    // Rounds to the nearest whole number without fractions: 2 of 3 gives (400 + 3) / 6 = 67. The
    // total must not be 0.
    return TestoNumero((fatti * 200 + totali) / (totali * 2)) + " per cento";
}
