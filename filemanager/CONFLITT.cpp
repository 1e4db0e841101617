#include "filemanager/CONFLITT.h"

#include <optional>

#include "dialogs/MENU.h"
#include "dialogs/SUBFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// The conflict as the texts speak of it.
struct Vista {
    const Conflitto& conflitto;
    const ParoleCopia parole = ParoleDi(conflitto.sposta);
    const std::string verbo = parole.Verbo();
    const std::string origine = "≡≡" + conflitto.origine.nome + "≡";
    const std::string esistente = "≡≡" + conflitto.esistente.nome + "≡";
};

std::string FraseConfronto(const Vista& v) {
    const VoceElenco &nuovo = v.conflitto.origine, &vecchio = v.conflitto.esistente;
    std::string differenze;
    if (nuovo.dataOra != vecchio.dataOra)
        differenze = nuovo.dataOra > vecchio.dataOra ? " più recente" : " più vecchio";
    if (nuovo.dimensione != vecchio.dimensione) {
        if (!differenze.empty()) differenze += ", e:";
        differenze += nuovo.dimensione > vecchio.dimensione ? " più lungo" : " più corto";
    }
    return "Il ≡file da " + v.verbo + (differenze.empty() ? " sembra uguàle" : " è:" + differenze);
}

void ElencaInformazioni(const Vista& v) {
    Menu lista{
        .titolo = "Informazioni sui ≡file in conflìtto per " + v.parole.ConArticolo(),
        .voci = {"≡File da " + v.verbo + ": " + v.origine + ", " + DescriviFile(v.conflitto.origine.Coda()),
                 "≡File già presènte nella destinazione: " + v.esistente + ", " +
                     DescriviFile(v.conflitto.esistente.Coda()),
                 FraseConfronto(v)},
        .modo = ModoMenu::Lista};
    ScegliVoceMenu(lista);
}

// The item chosen; nothing after Esc.
std::optional<int> ScegliConInformazioni(const Vista& v, Menu& menu) {
    menu.tastiLocali = {{"5: Informaziòni sui ≡file" + Parte::Dettagli + "Per il ≡file da " + v.verbo +
                         ", e per quello già esistente, lettura di: lunghezza, data e ora"}};
    for (;;) {
        menu.larghezza = 0;
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        if (tasto == Tasto::Esc) return std::nullopt;
        if (tasto == Tasto::Invio) return menu.scelta;
        if (tasto == Tasto::F5) ElencaInformazioni(v);
    }
}

Menu MenuSoluzioni(const Vista& v) {
    const std::string& dettagli = Parte::Dettagli;
    return {
        .titolo = "soluziòni per " + v.parole.nome + " sul ≡file: " + v.esistente + " già esistente.",
        .voci =
            {"Non " + v.parole.tema + "rlo" + dettagli + "Rinuncia a " + v.verbo +
                 " questo ≡file, conservando la versione di " + v.esistente + " già esistènte",
             "Sovrappòrlo" + dettagli + "Sostituìsce al ≡file: " + v.esistente +
                 ", già esistènte, che andrà perduto, il ≡file da " + v.verbo,
             InizialeMaiuscola(v.verbo) + " tutto" + dettagli +
                 "Sostituìsce questo ≡file, e tutti gli eventuali altri già esistenti che saranno incontràti, "
                 "senza chièdere altre conférme" +
                 Parte::Guida + "COPIATUT",
             "Aggiornàre tutto" + dettagli +
                 "Sostituìsce questo ≡file, e tutti gli eventuàli altri già esistènti che sarànno incontràti, "
                 "senza chièdere altre conférme, solo se i ≡file da " +
                 v.verbo + " sono più recenti degli altri" + Parte::Guida + "AGGIOTUT",
             "Unìrlo" + dettagli + "Aggiùnge il ≡file da " + v.verbo + " al ≡file: " + v.esistente +
                 ", già esistènte, potèndo scègliere se accodàrlo alla fine o inserìrlo all'inìzio",
             "Abbandonàre " + v.parole.ConArticolo() + Parte::Tasto + Cifre(Tasto::Esc)},
        .stato = v.conflitto.unico ? "  aa  " : "",
        .scelta = static_cast<int>(Suggerimento(v.conflitto)),
        .conferma = true};
}

Menu MenuUnione(const Vista& v) {
    const std::string aggiungere = Parte::Dettagli + "Aggiùngere il ≡file: " + v.origine;
    const std::string altro = " ≡file: " + v.esistente + " già esistènte.";
    const std::string inCoda = aggiungere + ", in coda al" + altro,
                      inTesta = aggiungere + ", all'inìzio del" + altro;
    return {
        .titolo = "Uniòne del ≡file: " + v.origine + ", con il" + altro,
        .voci = {
            "Accodàrlo" + inCoda,
            "Accodàrlo, con càmbio pàgina" + inCoda +
                " Un caràttere di càmbio pàgina sarà inserìto tra la parte già esistènte e quella accodàta",
            "Inserìrlo all'inìzio" + inTesta,
            "Inserìrlo all'inìzio, con càmbio pàgina" + inTesta +
                " Un caràttere di càmbio pàgina sarà interpòsto tra la parte inserìta e quella già esistènte."}};
}

}  // namespace

ParoleCopia ParoleDi(bool sposta) {
    if (sposta) return {"Spostaménto", "spostaménto", "spostà", "lo "};
    return {"Còpia", "còpia", "copià", "la "};
}

std::string ParoleCopia::Bilancio(int fatti, int conta) const {
    return InizialeMaiuscola(tema) + "ti" + TestoNumero(fatti) + " ≡file su" + TestoNumero(conta) + ".";
}

std::string ParoleCopia::Interruzione(int fatti, int conta) const {
    return titolo + (articolo == "la " ? " interròtta. " : " interròtto. ") + Bilancio(fatti, conta);
}

Soluzione Suggerimento(const Conflitto& conflitto) {
    return PiuRecente(conflitto.origine, conflitto.esistente) ? Soluzione::Sovrapponi : Soluzione::Salta;
}

Decisione ChiediSoluzione(const Conflitto& conflitto) {
    const Vista vista{conflitto};
    SegnaleErrore();
    ParlaTesto("Il ≡file: " + vista.esistente + ", è già esistènte.");
    ParlaTesto(FraseConfronto(vista) + ".");

    Menu soluzioni = MenuSoluzioni(vista);
    while (const auto voce = ScegliConInformazioni(vista, soluzioni)) {
        const auto soluzione = static_cast<Soluzione>(*voce);
        if (soluzione != Soluzione::Unisci) return {soluzione};
        Menu unioni = MenuUnione(vista);
        if (const auto unione = ScegliConInformazioni(vista, unioni))
            return {soluzione, static_cast<Unione>(*unione)};
    }
    return {};
}
