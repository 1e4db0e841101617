#include "dialogs/LOCALI.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/DIALOGO.h"
#include "dialogs/FORMATO.h"
#include "dialogs/RISPOSTE.h"
#include "dialogs/SUBMENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr CodiceTasto MaiuscoloF2 = Tasto::Maiuscolo(Tasto::F2), AltF2 = Tasto::Alt(Tasto::F2),
                      AltF3 = Tasto::Alt(Tasto::F3);

CodiceTasto SenzaMaiuscolo(CodiceTasto codice) {
    const bool funzione = codice >= Tasto::Maiuscolo(Tasto::F3) && codice <= Tasto::Maiuscolo(Tasto::F12);
    return funzione ? codice - Tasto::Maiuscolo(0) : codice;
}

// The key of an entry as it is pressed; the colon is sought from position 2, since it may be the key.
std::string SpecificaDellaVoce(std::string_view voce) {
    if (Contiene(voce, Parte::Tasto)) return ScomponiVoceMenu(voce).tasto;
    const int valore = ValoreTasto(voce);
    if (valore > 0) return Cifre(valore <= Tasto::F12 ? Tasto::Maiuscolo(valore) : valore);
    return Sinistra(voce, Posizione(voce, ":", 2) - 1);
}

// The entries as menu items, each with its key as its own.
std::vector<std::string> VociDeiTasti(const TastiLocali& tasti) {
    std::vector<std::string> voci;
    for (const std::string& voce : tasti.voci) {
        const int duePunti = Posizione(voce, ":", 2);
        if (Contiene(voce, Parte::Tasto)) {
            voci.push_back(voce);
        } else if (duePunti >= 1 && duePunti <= 5) {
            voci.push_back(SenzaSpaziIniziali(Porzione(voce, duePunti + 1)) + Parte::Tasto +
                           SpecificaDellaVoce(voce));
        }
    }
    return voci;
}

// The keys that open a list of keys close it too; having no description, they are not shown.
TastiLocali TastiDiChiusura() {
    return {{Parte::Tasto + Cifre(MaiuscoloF2), Parte::Tasto + Cifre(AltF2), Parte::Tasto + Cifre(AltF3)}};
}

bool ChiudeSoltanto(CodiceTasto codice) {
    return codice == Tasto::Esc || codice == MaiuscoloF2 || codice == AltF2 || codice == AltF3;
}

// The key, as it was pressed, that a list of keys was left with; nothing when the list was just closed.
Uscita TastoDaLista(CodiceTasto esito, const std::string& testo) {
    if (esito == Tasto::Invio || esito == Tasto::Sotto || ChiudeSoltanto(esito)) return std::nullopt;
    return ComePremuto({esito, testo});
}

Uscita MostraListaTasti(const std::string& titolo, std::vector<std::string> voci) {
    Menu lista{.titolo = titolo,
               .voci = std::move(voci),
               .modo = ModoMenu::Lista,
               .tipo = TipoElenco::Tasti,
               .tastiLocali = TastiDiChiusura()};
    const CodiceTasto esito = ScegliVoceMenu(lista);
    return TastoDaLista(esito, lista.testoTasto);
}

const char* ParoleDelDialogo(Dialogo dialogo) {
    switch (dialogo) {
        case Dialogo::Domanda: return "della domànda: ";
        case Dialogo::Menu: return "del menù: ";
        case Dialogo::Campo: return "del campo: ";
        case Dialogo::Altro: return "della: ";
        default: return "";
    }
}

Uscita ListaDelModulo(const std::string& titolo, const TastiLocali& tasti, std::string_view fileMenu) {
    if (fileMenu.empty()) return MostraListaTasti(titolo, VociDeiTasti(tasti));
    MenuFile lista{.nome = std::string(fileMenu),
                   .titolo = titolo,
                   .modo = ModoMenu::Lista,
                   .tipo = TipoElenco::Tasti,
                   .tastiLocali = tasti};
    const CodiceTasto esito = MenuDaFile(lista);
    return TastoDaLista(esito, lista.testoTasto);
}

Uscita FunzioneDelModulo(std::string_view nome, const TastiLocali& tasti, std::string_view fileMenu) {
    if (fileMenu.empty()) {
        const Uscita scelta = UscitaDaFunzioniLocali(tasti, Dialogo::Generico, nome, {MaiuscoloF2});
        return scelta && scelta->testo == "Maius" ? Uscita{{Tasto::Maiuscolo(scelta->codice)}} : scelta;
    }
    MenuFile menu{.nome = std::string(fileMenu), .titolo = std::string(nome)};
    if (MenuDaFile(menu) == Tasto::Esc) return std::nullopt;
    const std::string specifica = ScomponiVoceMenu(menu.riga).tasto;
    if (specifica.empty() || ValoreTasto(specifica) == MaiuscoloF2) return std::nullopt;
    return DecodificaTasto(specifica, false);
}

}  // namespace

bool TastoDellaSpecifica(const TastoPremuto& tasto, std::string_view specifica) {
    const int valore = ValoreTasto(specifica);
    if (valore > 0) return tasto.codice == valore;
    return tasto.codice < 0 && !specifica.empty() && tasto.testo == specifica;
}

bool TastoElencato(const TastoPremuto& tasto, const TastiLocali& tasti) {
    if (tasto.codice >= Tasto::Invio && tasto.codice <= Tasto::F12) return false;
    return std::ranges::any_of(tasti.voci, [&](const std::string& voce) {
        return TastoDellaSpecifica(tasto, SpecificaDellaVoce(voce));
    });
}

std::optional<CodiceTasto> TastoLocaleValido(const TastoPremuto& tasto, const TastiLocali& tasti) {
    if (tasto.codice == Tasto::Nessuno) return std::nullopt;
    if (tasto.codice != Tasto::Invio && !tasti.tutti && !TastoElencato(tasto, tasti)) return std::nullopt;
    return SenzaMaiuscolo(tasto.codice);
}

TastoPremuto ComePremuto(const TastoPremuto& esito) {
    if (esito.codice < Tasto::F3 || esito.codice > Tasto::F12) return esito;
    return {Tasto::Maiuscolo(esito.codice)};
}

bool TastoNavigazione(CodiceTasto codice) {
    return codice == Tasto::Esc || (codice >= Tasto::Inizio && codice < Tasto::Inserimento) ||
           codice == Tasto::Maiuscolo(Tasto::Invio) || codice == Tasto::Control(Tasto::Inizio) ||
           codice == Tasto::Control(Tasto::Fine);
}

TastoPremuto MenuFunzioniLocali(const TastiLocali& tasti, Dialogo dialogo, std::string_view titolo,
                                const TastoPremuto& chiamante) {
    const bool silenzioso = dialogo == Dialogo::Silenzioso;
    std::vector<std::string> voci = VociDeiTasti(tasti);
    if (voci.empty()) {
        if (!silenzioso) Annuncia("Funziòni locàli non disponìbili.");
        return {Tasto::Esc};
    }
    if (AssistenzaMassima()) {
        SegnaleConferma();
        if (silenzioso) ParlaTesto(NomeTasto(chiamante));
    }

    const DialogoAccessorio accessorio;
    const std::string nome =
        std::string("funziòni locàli ") + ParoleDelDialogo(dialogo) + std::string(titolo);
    const CodiceTasto premuto = chiamante.codice;
    if (premuto == Tasto::F2 || premuto == Tasto::F3 || premuto == AltF2 || premuto == AltF3) {
        const Uscita tasto = MostraListaTasti((silenzioso ? "" : "Tasti per ") + nome, std::move(voci));
        return tasto ? TastoPremuto{SenzaMaiuscolo(tasto->codice), tasto->testo} : TastoPremuto{Tasto::Esc};
    }

    Menu menu{.titolo = nome, .voci = voci, .tastiLocali = TastiDiChiusura()};
    // With Esc as its own key, choosing an item could not be told from leaving the menu.
    const std::string conEsc = Parte::Tasto + Cifre(Tasto::Esc);
    for (std::string& voce : menu.voci)
        if (voce.ends_with(conEsc)) voce.resize(voce.size() - conEsc.size());
    if (ScegliVoceMenu(menu) != Tasto::Invio || menu.scelta == 0)
        return {silenzioso ? Tasto::Esc : MaiuscoloF2};
    return DecodificaTasto(ScomponiVoceMenu(voci[menu.scelta - 1]).tasto, !silenzioso);
}

TastoPremuto ListaTastiFissi() {
    const DialogoAccessorio accessorio;
    const ComandoBloccato blocco{Tasto::Control(Tasto::F2)};
    MenuFile lista{.nome = "TASTFIX",
                   .titolo = "Tasti a funziòne fissa",
                   .modo = ModoMenu::Lista,
                   .tipo = TipoElenco::Tasti};
    const CodiceTasto esito = MenuDaFile(lista);
    return {esito, lista.testoTasto};
}

std::optional<TastoPremuto> ListaTastiLocali(std::string_view nome, const TastiLocali& tasti,
                                             std::string_view fileMenu, CodiceTasto premuto) {
    const DialogoAccessorio accessorio;
    switch (premuto) {
        case Tasto::F2: return ListaDelModulo("tasti per " + std::string(nome), tasti, fileMenu);
        case AltF2: return ListaDelModulo("tasti funzionàli per " + std::string(nome), tasti, fileMenu);
        case MaiuscoloF2: return FunzioneDelModulo(nome, tasti, fileMenu);
        default: return std::nullopt;
    }
}
