// The file search, RicercaFile: what to look for, and the choice among what was found.

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "doscommands/CERCA.h"
#include "doscommands/TROVATI.h"
#include "filemanager/NOMIFILE.h"
#include "speech/TESTO.h"

namespace {

const std::string OgniFile = "*.*";
constexpr CodiceTasto TastoAnche = Tasto::F5;

CodiceTasto ChiediParola(const std::string& dove, TastiLocali tasti, std::string& parola) {
    Campo campo{.definizione = DefinizioneCampo(0, "", "Parola da cercare " + dove),
                .storico = std::string(StoricoParole),
                .tastiLocali = std::move(tasti)};
    const CodiceTasto tasto = ImmettiCampo(campo);
    parola = Rifila(campo.valore);
    return tasto;
}

// The field would check the pattern only on Enter, but it is used after other keys too; so it is checked
// here. Where Esc gives up, so does an empty pattern, which the check would take for every file.
CodiceTasto ChiediModello(const std::string& dove, TastiLocali tasti, bool ancheConEsc,
                          std::string& modello) {
    Campo campo{.definizione = DefinizioneCampo(LunghezzaNomeFisso, "", "≡File da cercare " + dove),
                .storico = "CFFILE",
                .tastiLocali = std::move(tasti)};
    for (;; campo.cursore = 0) {
        const CodiceTasto tasto = ImmettiCampo(campo);
        const bool rinuncia = tasto == Tasto::Esc || Rifila(campo.valore).empty();
        if (AbbandonaMenu || (rinuncia && !ancheConEsc)) return Tasto::Esc;
        if (ControllaNomeFile(campo.valore, "FJ") != ErroreNome::Nessuno) {
            // Where Esc is no giving up, it still leaves the field: the search keeps the pattern it had.
            if (tasto == Tasto::Esc) return tasto;
            continue;
        }
        modello = campo.valore;
        return tasto;
    }
}

// Only the first question can be given up.
std::optional<Criterio> ChiediCriterio(const RichiestaRicerca& richiesta, const std::string& dove) {
    if (richiesta.tipo == Filtro::Archivi) return Criterio{"*.DBF"};
    if (richiesta.tipo == Filtro::Compressi) return Criterio{"*.ZIP"};

    const auto anche = [&](const std::string& voce) {
        return richiesta.luogo.InArchivio() ? TastiLocali{} : TastiLocali{{voce}};
    };
    Criterio criterio{OgniFile};
    if (richiesta.tipo == Filtro::ConParola) {
        const CodiceTasto tasto =
            ChiediParola(dove, anche("5: Impostazione anche del nome dei ≡file, in cui deve stare la parola"),
                         criterio.parola);
        if (tasto == Tasto::Esc || criterio.parola.empty()) return std::nullopt;
        if (tasto == TastoAnche)
            ChiediModello(dove + ", contenenti: " + criterio.parola, {}, true, criterio.modello);
    } else {
        const CodiceTasto tasto =
            ChiediModello(dove, anche("5: Impostazione anche di una parola, da cercare nei ≡file"), false,
                          criterio.modello);
        if (tasto == Tasto::Esc) return std::nullopt;
        if (tasto == TastoAnche)
            ChiediParola(dove + ", nei ≡file di tipo: " + criterio.modello, {}, criterio.parola);
    }
    if (AbbandonaMenu) return std::nullopt;
    return criterio;
}

bool ConfermaUnico(const std::string& percorso) {
    const auto [cartella, nome] = SeparaCartellaNome(percorso);
    // A path inside an archive has no drive, and at its top no folder either.
    const std::string dove = cartella.empty() ? "radice" : PercorsoParlato("", SenzaBarraFinale(cartella));
    return Conferma("Il ≡file: ≡≡" + nome + "≡, è nella " + ParolaCartella() + ": " + dove +
                    ". Vuoi scèglierlo?");
}

std::string TitoloTrovati(const Criterio& criterio, const std::string& dove) {
    const auto& [modello, parola] = criterio;
    // Around an empty extension the two marks would meet, and have the rest read as a file name.
    const bool perEstensione = modello.starts_with("*.") && modello != "*.";
    const std::string quali = modello == OgniFile ? "≡File"
                              : perEstensione     ? "≡File con estensione: ≡" + modello.substr(2) + "≡"
                                                  : "≡File di tipo: ≡" + modello + "≡";
    return quali + (parola.empty() ? "" : ", contenenti: " + parola) + ", presenti " + dove;
}

}  // namespace

std::string RicercaFile(RichiestaRicerca& richiesta) {
    const std::string radice = ConBarraFinale(richiesta.luogo.Intero());
    const std::string dove = PercorsoParlato("in", radice);
    const auto criterio = ChiediCriterio(richiesta, dove);
    Interrotto = true;
    if (!criterio) return {};

    DiAttendere();
    SorgenteVoci trovati;
    if (richiesta.luogo.InArchivio()) {
        CercaFileInArchivioCompresso(radice, criterio->modello, trovati);
    } else {
        CercaFileNellaDirettrice(radice, *criterio, trovati);
    }

    if (trovati.Conta() > 1)
        return MenuFileTrovati(std::move(trovati), TitoloTrovati(*criterio, dove), richiesta);
    if (trovati.Conta() == 0)
        MostraMessaggio(richiesta.tipo == Filtro::Archivi
                            ? "Nessun archìvio presènte " + dove + "."
                            : "Nessun ≡file corrispònde a: ≡≡" + criterio->modello + "≡.");
    Interrotto = trovati.Conta() == 0 || !ConfermaUnico(trovati.Voce(1));
    return Interrotto ? "" : trovati.Voce(1, LunghezzaCoda);
}
