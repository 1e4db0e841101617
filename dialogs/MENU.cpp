#include "dialogs/MENU.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "dialogs/MENUAPER.h"
#include "dialogs/RISPOSTE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int BitLarghezza = 0x7F;
constexpr int VociConStato = 30;  // a longer menu has a state only when it needs one
constexpr CodiceTasto Riapertura = Tasto::ControlMaiuscolo(Tasto::F3);

bool VoceDiUscita(const VoceMenu& voce) {
    return voce.tasto == Cifre(Tasto::Esc);
}

void AllungaStato(Menu& menu, int voci) {
    if (Lunghezza(menu.stato) < voci) menu.stato.resize(voci, StatoVoce::Normale);
}

void LeggiTitolo(MenuAperto& aperto) {
    const Intestazione titolo = AnalizzaIntestazione(aperto.menu.titolo, TipoIntestazione::Titolo);
    aperto.rigaModulo = titolo.riga;
    aperto.titolo = titolo.testo;
    if (const auto fine = titolo.testo.find('\0'); fine != std::string::npos) {
        aperto.intestazione = titolo.testo.substr(0, fine);
        aperto.titolo.erase(0, fine + 1);
    }
}

// Finds the visible items and, unless the caller knows them, their width, order and own keys.
void Misura(MenuAperto& aperto) {
    Menu& menu = aperto.menu;
    const int conta = ContaVoci(menu);
    if (conta <= VociConStato || aperto.Multiplo()) AllungaStato(menu, conta);

    int larghezza = menu.larghezza & BitLarghezza;
    const bool daMisurare = larghezza == 0;
    aperto.ordinate = daMisurare || (menu.larghezza & VociOrdinate);
    std::string precedente;
    for (int n = 1; n <= conta; ++n) {
        if (VoceNascosta(menu.stato, n)) continue;
        VoceMenu voce = aperto.Voce(n);
        if (voce.testo.empty()) {
            AllungaStato(menu, n);
            menu.stato[n - 1] = StatoVoce::Nascosta;
            continue;
        }
        aperto.visibili.push_back(n);
        if (!daMisurare) continue;
        larghezza = std::max(larghezza, LunghezzaVisibile(TestoMostrato(voce)));
        aperto.conTastiPropri = aperto.conTastiPropri || !voce.tasto.empty();
        // As the search by letters sees the item, or it would look in the wrong half.
        std::string cercata = Maiuscole(TogliAccenti(voce.testo));
        std::erase(cercata, Marca);
        aperto.ordinate = aperto.ordinate && cercata >= precedente &&
                          (menu.tipo != TipoElenco::Caratteri || cercata == voce.testo);
        precedente = std::move(cercata);
    }
    if (daMisurare && aperto.Visibili() < 2) aperto.ordinate = false;
    aperto.larghezzaVoci = std::min(larghezza, ColonneSchermo - 3);
}

bool Vuoto(const MenuAperto& aperto) {
    if (aperto.visibili.empty()) return true;
    return !aperto.Lista() && aperto.Visibili() == 1 && VoceDiUscita(aperto.Voce(aperto.visibili.front()));
}

// Takes a recorded item number or state. False, with nothing changed, when it does not suit this menu.
bool ApplicaRisposta(MenuAperto& aperto, const std::string& risposta) {
    Menu& menu = aperto.menu;
    const auto visibile = [&](int n) { return std::ranges::binary_search(aperto.visibili, n); };
    const int numero = ValoreIntero(risposta);
    if (numero != 0) {
        if (visibile(numero)) menu.scelta = numero;
        return visibile(numero);
    }
    const int prima = Posizione(risposta, {&StatoVoce::Selezionata, 1});
    if (StatoVociValido(risposta).empty() || Lunghezza(risposta) > ContaVoci(menu)) return false;
    if (prima == 0 && !aperto.Multiplo()) return false;

    StatoVoci stato(ContaVoci(menu), StatoVoce::Nascosta);
    for (const int n : aperto.visibili) stato[n - 1] = StatoVoce::Normale;
    for (int n = 1; n <= Lunghezza(risposta); ++n) {
        if (risposta[n - 1] != StatoVoce::Selezionata) continue;
        if (!visibile(n)) return false;
        stato[n - 1] = StatoVoce::Selezionata;
    }
    menu.stato = stato;
    menu.scelta = prima != 0 ? prima : aperto.visibili.front();
    return true;
}

// The result, when the recorded answer settles the menu without opening it.
Uscita Riproduci(MenuAperto& aperto, const RispostaRegistrata& risposta) {
    const bool adatta = ApplicaRisposta(aperto, risposta.testo);
    if (risposta.uscita) {
        const TastoPremuto tasto = risposta.TastoDiUscita();
        // A list that was read to its end: pressing Down there would start it over.
        if (aperto.Lista() && tasto.codice == Tasto::Sotto) return tasto;
        aperto.prossimoTasto = tasto;
    } else if (!adatta) {
        BufferRisposte.clear();
    } else if (risposta.conclusa) {
        return TastoPremuto{Tasto::Invio};
    }
    return std::nullopt;
}

void ImpostaFineLettura(MenuAperto& aperto) {
    Menu& menu = aperto.menu;
    if (menu.fineLettura <= 0) return LeggiFinoInFondo(aperto);
    aperto.fineLettura = VoceVisibilePrecedente(std::exchange(menu.fineLettura, 0), menu.stato);
    if (LivelloParlato == Parlato::Spento) VaiAllaVoce(aperto, aperto.fineLettura);
}

// Keys typed before the menu could be heard whose meaning does not depend on where the menu stands.
bool ValeSenzaAscoltare(CodiceTasto codice) {
    return codice == Tasto::Carattere || codice == Tasto::PaginaSopra || codice == Tasto::PaginaSotto;
}

// A character typed ahead starts the search at once, and the first or last item can be reached before the
// search; any other key was meant for what came before, and the user hears that it went nowhere, with the
// rest of what was typed in the same breath. The release of a click is no key of the user's.
void RaccogliTastoAnticipato(MenuAperto& aperto) {
    AttendiFineSegnali();
    const auto grezzo = LeggiTasto();
    if (!grezzo) return;
    const TastoPremuto tasto = InterpretaTasto(*grezzo, TastiComando::Nessuno);
    if (TastoDelMouse(tasto.codice)) return SvuotaTastiera();
    if (!ValeSenzaAscoltare(tasto.codice)) return SegnaleErrore();
    if (aperto.meditati && !aperto.meditati->Accetta(*grezzo)) return;
    aperto.prossimoTasto = tasto;
    aperto.zitta = true;
}

void Apri(MenuAperto& aperto) {
    Menu& menu = aperto.menu;
    const int righeIntestazione = MostraIntestazione(aperto);
    if (aperto.intestazione) ParlaPerTipo(*aperto.intestazione);
    DisegnaMenu(aperto, righeIntestazione);
    if (menu.larghezza & TitoloSubito) ParlaSempre(aperto.titolo);
    menu.larghezza = (aperto.intestazione ? menu.larghezza & TitoloSubito : 0) | aperto.larghezzaVoci |
                     (aperto.ordinate ? VociOrdinate : 0);

    VaiAllaVoce(aperto, menu.scelta);
    if (aperto.Lista()) ImpostaFineLettura(aperto);
    TestoAutomatico = !aperto.Lista();
    if (LivelloAssistenza < Assistenza::Minima) AnnunciaMenu(aperto);
    SegnaleConferma();
    if (aperto.Multiplo() && !(aperto.zitta && LivelloAssistenza == Assistenza::Minima))
        AnnunciaSelezione(aperto);
    if (!aperto.prossimoTasto) RaccogliTastoAnticipato(aperto);
}

void PresentaVoce(MenuAperto& aperto) {
    aperto.menu.scelta = aperto.Numero();
    TestoAutomatico = !aperto.Lista();
    MostraVoceCorrente(aperto);
    if (!std::exchange(aperto.zitta, false)) {
        ParlaVoce(aperto, aperto.Numero());
        if (aperto.leggeDettagli && !ParlatoInterrotto()) ParlaDettagli(aperto);
    }
    if (!aperto.prossimoTasto) AttendiLetturaTitolo(std::exchange(aperto.scadenzaTitolo, 0));
    CursoreSullaVoce(aperto);
}

// Right and Left may confirm and leave, but only while the menu itself waits.
template <class Lettore>
TastoPremuto ConFrecceAttive(Lettore leggi) {
    if (ModoFrecceMenu != Frecce::NellaVoce) ModoFrecceMenu = Frecce::Attive;
    const TastoPremuto tasto = leggi();
    if (ModoFrecceMenu != Frecce::NellaVoce) ModoFrecceMenu = Frecce::Confermano;
    return tasto;
}

// Lets the user read inside the item until a key is for the menu.
TastoPremuto AttendiTastoNellaVoce(MenuAperto& aperto, std::optional<TastoGrezzo> giaLetto) {
    const std::string testo = aperto.Voce(aperto.Numero()).testo;
    for (int posizione = 0;; giaLetto.reset()) {
        TastoPremuto tasto = ConFrecceAttive([&] {
            if (!aperto.meditati) return giaLetto ? InterpretaTasto(*giaLetto) : InterpretaTasto();
            if (giaLetto && aperto.meditati->Accetta(*giaLetto)) return InterpretaTasto(*giaLetto);
            return aperto.meditati->Interpreta();
        });
        const MotoInRiga moto = NavigaInRiga(testo, posizione, tasto);
        if (moto == MotoInRiga::Fatto) continue;
        if (moto == MotoInRiga::DopoLaFine) Annuncia("Fine");
        if (moto == MotoInRiga::DopoLaFine && tasto.codice == Tasto::Fine) {
            posizione = Lunghezza(testo);
            continue;
        }
        return tasto;
    }
}

// One step of continuous reading, after an item has been spoken and no key was pressed.
Uscita ProsegueLettura(MenuAperto& aperto) {
    if (aperto.Numero() < aperto.fineLettura) aperto.ultimoTasto = Tasto::Sotto;
    if (aperto.Ultima()) return TastoPremuto{aperto.ultimoTasto};
    if (aperto.Numero() < aperto.fineLettura) {
        ++aperto.posto;
    } else {
        aperto.fineLettura = 0;
        aperto.zitta = true;
    }
    return std::nullopt;
}

Uscita Passo(MenuAperto& aperto) {
    PresentaVoce(aperto);
    const bool inLettura = aperto.fineLettura != 0 && LivelloParlato != Parlato::Spento;
    const auto grezzo = inLettura && !aperto.prossimoTasto ? LeggiTasto() : std::nullopt;
    if (inLettura && !aperto.prossimoTasto && !grezzo && !AbbandonaMenu) return ProsegueLettura(aperto);

    aperto.fineLettura = 0;
    const auto prossimo = std::exchange(aperto.prossimoTasto, std::nullopt);
    const TastoPremuto tasto = prossimo ? InterpretaTasto(*prossimo) : AttendiTastoNellaVoce(aperto, grezzo);
    if (tasto.codice == Riapertura) return tasto;
    aperto.ultimoTasto = tasto.codice;
    const DialogoAccessorio accessorio;
    return ServiTasto(aperto, tasto);
}

// Returns Esc for the item that stands for it.
CodiceTasto ConfermaScelta(MenuAperto& aperto) {
    Menu& menu = aperto.menu;
    const int selezionate = ContaSelezionate(aperto);
    if (selezionate == 1) menu.scelta = Posizione(menu.stato, {&StatoVoce::Selezionata, 1});
    if (AssistenzaMassima()) AnnunciaScelta(aperto);
    if (selezionate > 0 || menu.modo == ModoMenu::SelezioneAncheVuota) return Tasto::Invio;

    const VoceMenu voce = aperto.Voce(menu.scelta);
    ImpostaContesto(voce.guida);
    if (menu.scelta <= Lunghezza(menu.stato)) menu.stato[menu.scelta - 1] = StatoVoce::Selezionata;
    return VoceDiUscita(voce) ? Tasto::Esc : Tasto::Invio;
}

TastoPremuto Dialoga(MenuAperto& aperto) {
    const ValoreTemporaneo automatico{TestoAutomatico, TestoAutomatico};
    const FinestraDialogo finestra{aperto.rigaModulo == 0};
    if (aperto.rigaModulo == 0) AnnunciaMaiuscole = false;
    std::optional<VoceTemporanea> voce;
    if (aperto.menu.tipo == TipoElenco::EtichettaValore || aperto.menu.tipo == TipoElenco::Tasti)
        voce.emplace();

    Apri(aperto);
    // A reading that has nowhere to go would close the list before it could be used.
    if (aperto.Numero() >= aperto.fineLettura) aperto.fineLettura = 0;
    Uscita uscita;
    while (!uscita) uscita = Passo(aperto);

    aperto.menu.scelta = aperto.Numero();
    if (aperto.segnaleDiUscita) SegnalePasso();
    if (uscita->codice == Tasto::Invio && !aperto.Lista()) uscita->codice = ConfermaScelta(aperto);
    aperto.riquadro.reset();
    return *uscita;
}

TastoPremuto SenzaVoci(MenuAperto& aperto) {
    Menu& menu = aperto.menu;
    if (aperto.intestazione) MostraMessaggio(*aperto.intestazione);
    if (menu.larghezza & TitoloSubito) MostraMessaggio(aperto.titolo);
    if (!aperto.intestazione) menu.larghezza &= ~TitoloSubito;
    menu.scelta = 0;
    return {Tasto::Invio};
}

TastoPremuto Offri(Menu& menu) {
    if (AbbandonaMenu) return {Tasto::Esc};
    if (menu.modo == ModoMenu::SenzaDialogo) return {Tasto::Invio};
    MenuAperto aperto{.menu = menu};
    if (menu.conferma) aperto.meditati.emplace();
    if (const auto primo = std::exchange(menu.primoTasto, std::nullopt)) aperto.prossimoTasto = {*primo};
    StatoVoci statoIniziale = menu.stato;
    LeggiTitolo(aperto);
    Misura(aperto);
    if (Vuoto(aperto)) return SenzaVoci(aperto);
    if (menu.modo == ModoMenu::Selezionate) {
        GestisciFinestraEco(OperazioneEco::Azzera);
        ElencaVociConStato(menu, menu.titolo, StatoVoce::Selezionata);
        return {Tasto::Invio};
    }

    aperto.zitta = menu.scelta < 0;
    menu.scelta = std::abs(menu.scelta);
    if (const auto risposta = PrendiRisposta(FormaUscita::Codice)) {
        if (const Uscita uscita = Riproduci(aperto, *risposta)) return *uscita;
        if (!StatoVociValido(risposta->testo).empty()) statoIniziale = menu.stato;
    }
    const int sceltaIniziale = menu.scelta;

    const TastoPremuto uscita = Dialoga(aperto);
    if (uscita.codice == Tasto::Esc) {
        menu.scelta = sceltaIniziale;
        menu.stato = std::move(statoIniziale);
    }
    if (uscita.codice != Riapertura)
        RegistraRisposta(aperto.Multiplo() ? menu.stato : Cifre(menu.scelta), uscita, FormaUscita::Codice);
    return uscita;
}

}  // namespace

void VaiAllaVoce(MenuAperto& aperto, int n) {
    const int posto = std::ranges::lower_bound(aperto.visibili, n) - aperto.visibili.begin();
    aperto.posto = std::min(posto, aperto.Visibili() - 1);
}

void LeggiFinoInFondo(MenuAperto& aperto) {
    const bool parla = TipoSintetizzatore != Sintetizzatore::Nessuno && LivelloParlato != Parlato::Spento;
    aperto.fineLettura = aperto.visibili.back() + (parla ? 1 : 0);
}

CodiceTasto ScegliVoceMenu(Menu& menu) {
    const int larghezza = menu.larghezza & ~TitoloSubito;
    for (;; menu.larghezza = larghezza) {
        const TastoPremuto uscita = Offri(menu);
        if (uscita.codice != Riapertura) return ConsegnaUscita(uscita, menu.testoTasto);
    }
}

std::optional<int> ScegliTra(std::string_view titolo, std::vector<std::string> voci, int scelta) {
    Menu menu{.titolo = std::string(titolo), .voci = std::move(voci), .scelta = scelta};
    if (ScegliVoceMenu(menu) != Tasto::Invio || menu.scelta == 0) return std::nullopt;
    return menu.scelta;
}
