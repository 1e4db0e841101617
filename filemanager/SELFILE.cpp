/*
 * Leads the user from a request to a path, either through disk and folder menus or through a typed
 * field. ScegliFile sets up one Scelta, which the steps share and update: the place reached, the
 * last name and, through the reference to the request, the sort order. Each step returns a Scelto:
 * nothing sends the user back one step, while a string, even an empty one, ends the choice. The
 * folder menu fills list 0, the actions read their names from it, and it is emptied once the
 * result has been built.
 */
#include "filemanager/SELFILE.h"

#include "dialogs/AVVISI.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/GSC.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SELDISCO.h"
#include "filemanager/SELFILE1.h"
#include "filemanager/SERVCART.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int ElencoScelta = 0;

// What ends the choice, "" included; nothing to go back one step.
using Scelto = std::optional<std::string>;
constexpr std::nullopt_t Indietro = std::nullopt;

// `richiesta` is the caller's own structure, so what is written to it is seen after ScegliFile
// returns. When a folder is wanted `tipo` is Tutti, and diCartella alone records the wish.
struct Scelta {
    RichiestaFile& richiesta;
    bool diCartella;
    Filtro tipo;
    Luogo luogo;
    std::string nome;  // the last one typed or chosen
};

// The field's value in capitals and without blanks; nothing after Esc.
std::optional<std::string> Chiedi(Campo campo) {
    if (ImmettiCampo(campo) == Tasto::Esc) return std::nullopt;
    return Maiuscole(TogliSpazi(campo.valore));
}

// Cuts the name at its first dot: C:\DATI\CLIENTI.OLD becomes C:\DATI\CLIENTI.DBF and "*.*"
// becomes "*.DBF". A name without a dot is kept whole.
std::string ConEstensioneDbf(std::string_view percorso) {
    const auto [cartella, nome] = SeparaCartellaNome(percorso);
    return cartella + nome.substr(0, nome.find('.')) + ".DBF";
}

SceltaElenco ElencoPer(const Scelta& scelta, const Luogo& luogo) {
    return {.elenco = ElencoScelta,
            .luogo = luogo,
            .multipla = scelta.richiesta.multipla,
            .ordinamento = scelta.richiesta.ordinamento};
}

// The sort order is handed back even when the list was left without a choice.
Scelto RisultatoElenco(Scelta& scelta, const SceltaElenco& elenco, bool confermato) {
    scelta.richiesta.ordinamento = elenco.ordinamento;
    if (!confermato) return Indietro;
    return elenco.multipla ? PercorsiSelezionati(elenco.luogo, ElencoScelta, elenco.stato)
                           : PercorsoCompleto(elenco.luogo, elenco.nome);
}

// The folder is passed apart from scelta.luogo because Diretta searches the one that was typed,
// without moving the place of the guided choice.
Scelto PerChiave(Scelta& scelta, const Luogo& luogo, std::string_view chiave) {
    SceltaElenco elenco = ElencoPer(scelta, luogo);
    const bool confermato = ScegliFileConChiave(elenco, chiave);
    return RisultatoElenco(scelta, elenco, confermato);
}

// With `perEstensione` the list opens with the items marked as the extension menu left them;
// otherwise it opens on the last name typed or chosen.
Scelto DaElenco(Scelta& scelta, bool perEstensione) {
    SceltaElenco elenco = ElencoPer(scelta, scelta.luogo);
    const bool eseguibili = !perEstensione && scelta.tipo == Filtro::Programmi;
    elenco.titolo = std::string("≡file ") + (eseguibili ? "eseguìbili " : ",") +
                    PercorsoParlato("in", scelta.luogo.Intero());
    if (perEstensione) {
        const auto estensioni = MenuEstensioni(scelta.luogo.Intero(), ElencoScelta);
        if (!estensioni) return Indietro;
        elenco.titolo += ", con " + estensioni->frase;
        elenco.stato = estensioni->stato;
    } else {
        elenco.nome = scelta.nome;
    }
    elenco.titolo += ".";

    const CodiceTasto tasto = MenuElencoFile(elenco);
    // A request to go elsewhere moves scelta.luogo, while the list keeps its own copy of the
    // place, from which the result is built. As such a key is not Invio, the step gives nothing
    // and NelleCartelle opens again at the new place.
    SeguiRichiestaNavigazione(scelta.luogo);
    const Scelto risultato = RisultatoElenco(scelta, elenco, tasto == Tasto::Invio);
    // Without a folder menu there is nothing to go back to.
    return tasto == Tasto::Esc && scelta.richiesta.modo == ModoScelta::ElencoCompleto ? "" : risultato;
}

bool PassaACartellaDigitata(Scelta& scelta, const std::string& cartella) {
    // Three forms are told apart, the later tests overriding the earlier. From C:\TESTI,
    // "LETTERE\" is taken below that folder, "\LETTERE\" from the root of C, and "A:\LETTERE\"
    // just as typed.
    std::string percorso = UnisciPercorso(scelta.luogo.Intero(), cartella);
    if (cartella.starts_with('\\')) percorso = scelta.luogo.unita + ":" + cartella;
    if (CarattereIn(cartella, 2) == ':') percorso = cartella;
    // A path that cannot be resolved is kept as it is, so that the refusal below can name it.
    percorso = PercorsoReale(percorso).value_or(percorso);
    if (TipoPercorso(percorso) != Percorso::Cartella) {
        Annuncia("La " + ParolaCartella() + ": " + PercorsoParlato("", percorso) + ", non esiste.",
                 Annuncio::Errore);
        return false;
    }
    // The place changes only after the folder has been found; after a refusal the user is still
    // where he was.
    scelta.luogo = DividiPercorso(ConBarraFinale(percorso)).luogo;
    return true;
}

Scelto PerNome(Scelta& scelta) {
    // A name that does not pass the check brings the field back with the text just typed.
    for (;;) {
        const auto digitato = Chiedi({.definizione = DefinizioneCampo(128, "PJ", "Nome del ≡file"),
                                      .valore = scelta.nome,
                                      .storico = "NOMEFILE"});
        if (!digitato) return Indietro;
        scelta.nome = *digitato;
        // The folder part moves the place for good: it stays moved even if the name after it is
        // then refused or given up.
        if (Contiene(*digitato, '\\')) {
            const auto [cartella, nome] = SeparaCartellaNome(*digitato);
            scelta.nome = nome;
            if (!PassaACartellaDigitata(scelta, cartella)) return Indietro;
        }
        // Wildcards are looked at before the name check, since they ask for a list of matches and
        // not for one file.
        if (ContieneJolly(scelta.nome)) return PerChiave(scelta, scelta.luogo, scelta.nome);
        if (ControllaNomeFile(scelta.nome, "F") == ErroreNome::Nessuno)
            return PercorsoCompleto(scelta.luogo, scelta.nome);
    }
}

bool RinominaEsistente(const std::string& percorso) {
    const auto [cartella, nome] = SeparaCartellaNome(percorso);
    const auto nuovo = Chiedi(
        {.definizione = DefinizioneCampo(12, "F", "Nuovo nome del ≡file " + nome), .storico = "RINOMFIL"});
    if (!nuovo) return false;
    // The list already read would go on showing the old name, so it is dropped and the folder is
    // read afresh.
    DimenticaCartellaLetta();
    // The old folder is put before the new name, so the file stays in it.
    if (machine::files::rename(percorso, cartella + *nuovo) == machine::DosError::none) return true;
    AnnunciaOperazioneImpossibile();
    return false;
}

// True when the name may be used, for the file that has it or for a new one.
bool RisolviFileEsistente(const std::string& percorso) {
    // Starts at 1 to match the item numbers that ScegliTra returns.
    enum Soluzione { Lavora = 1, Rinomina, Cancella, Informazioni, Cambia };
    // The keys typed after the name were meant for a new file, not for what becomes of this one.
    SegnaleErrore();
    ParlaTesto("il ≡file: ≡≡" + percorso + "≡, è già esistente.");
    // The item last chosen is passed back in, so after the information, or a rename or deletion
    // that did not succeed, the menu opens on it again. Esc counts as Cambia and gives false.
    for (int voce = Lavora; voce != Cambia;) {
        voce = ScegliTra("≡file ≡≡" + percorso + "≡ già esistente.",
                         {"Lavorare col ≡file esistente", "Rinominare il ≡file esistente",
                          "Cancellare il ≡file esistente", "Informazioni sul ≡file", "Cambiare ≡file"},
                         voce)
                   .value_or(Cambia);
        if (voce == Lavora || (voce == Rinomina && RinominaEsistente(percorso)) ||
            (voce == Cancella && CancellaFile(percorso)))
            return true;
        if (voce == Informazioni)
            EseguiProgrammaFiglio("DIRMOLA", CodiceServiziTesto::InformazioniFile, percorso);
    }
    return false;
}

Scelto NuovoFile(Scelta& scelta) {
    const std::string etichetta = ArticoloENome("Il", scelta.tipo) + " da creare" + Parte::Dettagli +
                                  PercorsoParlato("in", scelta.luogo.Intero());
    const auto nome = Chiedi({.definizione = DefinizioneCampo(128, "FP", etichetta), .storico = "CREAFILE"});
    if (!nome) return Indietro;
    const std::string percorso =
        PercorsoCompleto(scelta.luogo, scelta.tipo == Filtro::Archivi ? ConEstensioneDbf(*nome) : *nome);
    // The one number holds a size or an error code. Content leads to the question about the
    // existing file, a missing folder is offered for creation, and an existing file of 0 bytes is
    // accepted without a question.
    const std::int64_t dimensione = DimensioneFile(percorso);
    if (dimensione > 0 && !RisolviFileEsistente(percorso)) return Indietro;
    if (dimensione == ErroreDos::PercorsoNonTrovato &&
        !CreaCartellaConAvvisi(SeparaCartellaNome(percorso).cartella))
        return Indietro;
    // The path is all that is returned; the file itself is not made here.
    return percorso;
}

// `tipo` is passed apart because the search by word puts ConParola in the place of the type asked
// for.
Scelto PerRicerca(Scelta& scelta, Filtro tipo) {
    RichiestaRicerca ricerca{scelta.luogo, tipo, scelta.richiesta.multipla, scelta.richiesta.ordinamento};
    const std::string trovato = RicercaFile(ricerca);
    scelta.richiesta.ordinamento = ricerca.ordinamento;
    // An interrupted search goes back to the folder menu. Otherwise the name found ends the
    // choice, even when it is empty.
    if (Interrotto) return Indietro;
    return VoceDaTesto(trovato).nome;
}

// The folder menu has already filled the list and moved scelta.luogo, and the names and paths here
// depend on both. Actions without a case give nothing, which brings the menu back.
Scelto EseguiAzione(Scelta& scelta, AzioneCartella azione) {
    switch (azione) {
        case AzioneCartella::Conferma: return scelta.diCartella ? Scelto(scelta.luogo.Intero()) : Indietro;
        case AzioneCartella::UnicoFile:
            return PercorsoCompleto(scelta.luogo, NomeVoceElenco(ElencoScelta, 1));
        case AzioneCartella::IndicaNome: return PerNome(scelta);
        case AzioneCartella::ElencoCompleto: return DaElenco(scelta, false);
        case AzioneCartella::PerEstensione: return DaElenco(scelta, true);
        // One mark is made for each item of the list: three files give a string of three marks.
        case AzioneCartella::TuttiIFile:
            return PercorsiSelezionati(scelta.luogo, ElencoScelta,
                                       Ripeti(StatoVoce::Selezionata, ContaVoci(ElencoScelta)));
        case AzioneCartella::CreaFile: return NuovoFile(scelta);
        case AzioneCartella::Ricerca: return PerRicerca(scelta, scelta.tipo);
        case AzioneCartella::RicercaParola: return PerRicerca(scelta, Filtro::ConParola);
        default: return Indietro;
    }
}

ModoCartella ModoMenuCartella(const Scelta& scelta) {
    // Tested first, so a request for the full list gets no folder menu whatever the type.
    if (scelta.richiesta.modo == ModoScelta::ElencoCompleto) return ModoCartella::SenzaMenu;
    if (scelta.diCartella) return ModoCartella::SceltaCartella;
    return scelta.tipo == Filtro::FileDati ? ModoCartella::FileDati : ModoCartella::Generale;
}

Scelto NelleCartelle(Scelta& scelta) {
    for (;;) {
        // `azione` is set beforehand for the mode without a menu: there MenuCartella returns Invio
        // and leaves it as it is, so the full list opens at once.
        SceltaCartella menu{.modo = ModoMenuCartella(scelta),
                            .elenco = ElencoScelta,
                            .filtro = scelta.tipo,
                            .luogo = scelta.luogo,
                            .azione = AzioneCartella::ElencoCompleto};
        const CodiceTasto tasto = MenuCartella(menu);
        // Copied back before the key is looked at, so the folder reached is kept after Esc too.
        scelta.luogo = menu.luogo;
        if (tasto != Tasto::Invio) return Indietro;
        if (const Scelto risultato = EseguiAzione(scelta, menu.azione)) return risultato;
    }
}

// False after Esc.
bool ScegliDiscoDiPartenza(Scelta& scelta) {
    // A path in the request sets the starting place at every call; without one the place reached
    // last is kept.
    if (!scelta.richiesta.percorso.empty())
        scelta.luogo = DividiPercorso(Maiuscole(scelta.richiesta.percorso)).luogo;
    const auto disco = ScegliDisco(scelta.luogo.Disco());
    if (!disco) return false;
    // The folder is kept only on the same drive, when it exists and "\" was not used. Starting
    // from C:\TESTI\, Invio on C stays there, while "\" on C or a choice of D leads to the root.
    if (disco->unita != scelta.luogo.Disco() || disco->allaRadice || !CartellaEsistente(scelta.luogo))
        scelta.luogo = {{disco->unita}, Radice};
    return true;
}

// False, once the user has been told why, when the text is no path.
bool RendiCanonico(Scelta& scelta, std::string& percorso) {
    for (;;) {
        if (const auto reale = PercorsoReale(percorso)) {
            percorso = *reale;
            return true;
        }
        // The path may fail just because the disk is not ready, so that is settled first. Riprova
        // resolves the path again, and NonServe means that the disk is not to blame and the path
        // is announced as missing.
        const Rimedio rimedio = VerificaDiscoPronto(DiscoDelPercorso(percorso));
        if (rimedio == Rimedio::Riprova) continue;
        if (rimedio == Rimedio::NonServe) AnnunciaPercorsoInesistente(percorso);
        // The text typed becomes the starting path of the request, from which Diretta and the disk
        // menu begin when they are next entered.
        if (rimedio == Rimedio::Rinuncia) scelta.richiesta.percorso = percorso;
        // PerRicerca reads this flag as the user's wish to stop; left raised by the disk question
        // it could be taken for a later one.
        Interrotto = false;
        return false;
    }
}

// False when the name had another extension, which is announced and corrected.
bool ImponiEstensioneDbf(std::string& percorso) {
    if (percorso.ends_with(".DBF")) return true;
    // Worked out before the path is changed. CLIENTI and CLIENTI. simply gain the extension and
    // give true; CLIENTI.TXT is announced, becomes CLIENTI.DBF and gives false, so that Diretta
    // shows the corrected name for approval.
    const bool altra = Contiene(SeparaCartellaNome(percorso).nome, '.') && !percorso.ends_with('.');
    percorso = ConEstensioneDbf(percorso);
    if (altra) Annuncia("Errore. L'estensione del ≡file di archivio deve essere: DBF.", Annuncio::Errore);
    return !altra;
}

std::string DefinizionePercorso(const Scelta& scelta) {
    if (scelta.tipo == Filtro::FileDati)
        return DefinizioneCampo(128, "D", "Percorso dei ≡file d" + ParolaTipoFile);
    if (scelta.diCartella) return DefinizioneCampo(128, "D", "Percorso");
    return DefinizioneCampo(128, "PJ", "Percorso e nome " + ArticoloENome("del", scelta.tipo));
}

Scelto Diretta(Scelta& scelta) {
    const bool archivio = scelta.tipo == Filtro::Archivi;
    // `valore` lives through all the rounds, so each refusal brings back the text as it stands,
    // ready to be corrected.
    for (std::string valore = scelta.richiesta.percorso;;) {
        const auto digitato = Chiedi({.definizione = DefinizionePercorso(scelta),
                                      .valore = valore,
                                      .cursore = valore.ends_with('\\') ? Lunghezza(valore) + 1 : 0,
                                      .storico = "SCDIRET"});
        if (!digitato) return Indietro;
        valore = *digitato;
        if (valore.empty()) continue;
        // Data files and folders leave here, before the path is resolved, so nothing in this
        // function has checked that they exist.
        if (scelta.tipo == Filtro::FileDati) return NomeCompleto(valore, NomeFiltro);
        if (scelta.diCartella) return ConBarraFinale(valore);

        // The field has already put "*.*" in the place of a missing name.
        if (archivio && SeparaCartellaNome(valore).nome == "*.*") valore = ConEstensioneDbf(valore);
        if (!RendiCanonico(scelta, valore)) continue;
        if (ContieneJolly(valore)) {
            const auto [luogo, chiave] = DividiPercorso(valore);
            const Scelto scelto = PerChiave(scelta, luogo, chiave);
            // Leaving the list of matches gives up the typed choice as a whole; the field does not
            // come back.
            if (!scelto) return Indietro;
            valore = *scelto;
        }
        if (!archivio || ImponiEstensioneDbf(valore)) return valore;
    }
}

std::string Ricezione() {
    EseguiProgrammaFiglio("DIRMOLA", CodiceServiziTesto::Ricezione);
    // The other program leaves the path in RisultatoTesto. A file that is missing or has 0 bytes
    // counts as nothing received.
    return DimensioneFile(RisultatoTesto) > 0 ? RisultatoTesto : "";
}

std::string ConMenuDeiTipi(Scelta& scelta) {
    // The values are the item numbers of the menu below; DaPorta can be chosen only when its item
    // has been added.
    enum Tipo { PerGuida = 1, PerDigitazione, DaPorta };
    const bool conRicezione = scelta.richiesta.modo == ModoScelta::ConRicezione;
    const std::string oggetto = scelta.diCartella ? "disco e percorso" : "≡file";
    std::vector<std::string> voci{"Scèlta guidàta" + Parte::Dettagli + "Scèlta di un " + oggetto +
                                      " mediante consultazione delle " + ParolaCartella(true) +
                                      " di un disco",
                                  "Scèlta diretta" + Parte::Dettagli + "Scèlta di un " + oggetto +
                                      " mediante digitazione del disco e della " + ParolaCartella() +
                                      " in cui si trova e del suo nome"};
    if (conRicezione)
        voci.push_back("Ricezione, da porta seriale" + Parte::Dettagli +
                       "Ricezione di un ≡file, da un dispositivo collegato alla porta seriale");

    // Esc here ends the choice with "". A way that gives nothing brings this menu back, except
    // that with reception on offer Esc in the disk menu ends everything.
    while (const auto tipo = ScegliTra("tipo di scèlta del " + oggetto, voci)) {
        if (tipo == DaPorta) return Ricezione();
        Scelto risultato;
        if (tipo == PerDigitazione)
            risultato = Diretta(scelta);
        else if (ScegliDiscoDiPartenza(scelta))
            risultato = NelleCartelle(scelta);
        else if (conRicezione)
            break;
        if (risultato) return *risultato;
    }
    return {};
}

std::string Scegli(Scelta& scelta) {
    switch (scelta.richiesta.modo) {
        case ModoScelta::Guidata:
            // Esc in the folder menu goes back to the disks, and Esc there ends the choice.
            while (ScegliDiscoDiPartenza(scelta))
                if (const Scelto risultato = NelleCartelle(scelta)) return *risultato;
            return {};
        // With no step to go back to, nothing becomes "", the caller's sign that the user gave up.
        case ModoScelta::Diretta: return Diretta(scelta).value_or("");
        case ModoScelta::ElencoCompleto:
        case ModoScelta::DallaCartella: return NelleCartelle(scelta).value_or("");
        default: return ConMenuDeiTipi(scelta);
    }
}

}  // namespace

std::string ScegliFile(RichiestaFile& richiesta) {
    const bool diCartella = richiesta.tipo == Filtro::Cartella;
    const auto [luogo, nome] = DividiPercorso(Maiuscole(richiesta.percorso));
    // The wish for a folder is moved to its own flag and the filter becomes Tutti, so the folder
    // menu works on all the files.
    Scelta scelta{richiesta, diCartella, diCartella ? Filtro::Tutti : richiesta.tipo, luogo, nome};
    const std::string risultato = Scegli(scelta);
    // Must come after the choice, which reads names from the list; the result is a string of its
    // own and is not touched.
    RiempiElenco(ElencoScelta, {});
    return risultato;
}
