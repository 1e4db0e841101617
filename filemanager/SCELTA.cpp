/*
 * Leads the user from the top menu to a set of files and on to the operations. SceltaFile runs one
 * step at a time, and each step function returns the Passo that comes next, until Fine. Ciclo
 * holds what the steps must remember, while the place, selection and sort order of each side are
 * in shared arrays indexed by Lato. The steps fill that shared selection before they answer
 * Passo::Operazioni, because MenuOperazioniFile takes the files from there. A typed path goes
 * through VerificaPercorso, which may complete it, and then through ApriPercorso.
 */
#include "filemanager/SCELTA.h"

#include "dialogs/AVVISI.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/FILECONF.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/GSC.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/OPERCART.h"
#include "filemanager/OPERCOPI.h"
#include "filemanager/OPERFILE.h"
#include "filemanager/SELDISCO.h"
#include "filemanager/SELFILE1.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SFOGLIA.h"
#include "filemanager/SUBPERIF.h"
#include "filemanager/TRASFERI.h"
#include "filemanager/VARZELDO.h"
#include "speech/TESTO.h"

namespace {

enum class Passo { MenuIniziale, Disco, Cartella, PercorsoDigitato, Operazioni, Fine };
// The numbers are the positions in the top menu, since its choice is cast straight to this type;
// the texts in CostruisciMenuIniziale must keep the same order.
enum class VoceIniziale { Guidata = 1, Diretta, Duplicazione, Formattazione, Ricezione, ComandoDos };

struct Ciclo {
    char unita = 0;  // the one that the top menu speaks of and the disk menu starts on
    // The last path that failed in the direct choice. It is proposed again there, and its disk is
    // where the guided choice starts.
    std::string rifiutato;
    VoceIniziale scelta = VoceIniziale::Guidata;
    // This and the next are good for one use: the step that reads them sets them back to Nessuna.
    AzioneCartella prossimaVoce = AzioneCartella::Nessuna;
    Operazione prossimaOperazione = Operazione::Nessuna;

    // Decides where the user returns after the operations: to the top menu, or to the folder menu.
    bool Diretta() const { return scelta == VoceIniziale::Diretta; }
};

Passo Avvia(Ciclo& ciclo) {
    ciclo.unita = UnitaCorrente();
    if (ParametroNumerico == CodiceGestioneFile::RipresaDaTesti ||
        ParametroNumerico == CodiceGestioneFile::RipresaDaArchivi) {
        // Reset before the state is loaded, so that the request to resume is met once.
        ParametroNumerico = CodiceGestioneFile::Normale;
        if (const auto voce = CaricaStato()) {
            if (LuogoLato[Lato].Disco()) ciclo.unita = LuogoLato[Lato].Disco();
            // After an interruption the saved item is not taken up again, and the user finds the
            // folder menu.
            if (Interrotto) return Passo::Cartella;
            ciclo.prossimaOperazione = static_cast<Operazione>(*voce);
            return Passo::Operazioni;
        }
    }
    // The text may be anything that an earlier program left there.
    const Luogo luogo = DividiPercorso(Maiuscole(ParametroTesto)).luogo;
    // Taken up only if its drive exists. The top menu is shown all the same; the path merely sets
    // where the side and the disk choice begin.
    if (!ParametroTesto.empty() && machine::drives::kind(luogo.Disco()) != machine::drives::Kind::absent) {
        LuogoLato[Lato] = luogo;
        ciclo.unita = luogo.Disco();
    }
    return Passo::MenuIniziale;
}

Menu CostruisciMenuIniziale(const Ciclo& ciclo) {
    const bool perTrasmettere = ParametroNumerico == CodiceGestioneFile::FileDaTrasmettere;
    const std::string oggetto =
        perTrasmettere ? "uno, o più, ≡file da trasméttere" : "uno, o più, ≡file da gestire";
    const std::string sceltaDi = Parte::Dettagli + "Scèlta di " + oggetto;
    Menu menu{.titolo = "tipo di scèlta di " + oggetto,
              .voci = {"Scèlta guidàta" + sceltaDi + ", mediante consultazione delle " +
                           ParolaCartella(true) + " di un disco",
                       "Scèlta dirètta" + sceltaDi +
                           ", mediante scrittura diretta, da parte dell'utente, del disco, della " +
                           ParolaCartella() + " e del nome."},
              .scelta = static_cast<int>(ciclo.scelta),
              .tastiLocali = {
                  {"\\: " + ParolaCartella() + " radice del " + DescriviUnita(std::string{ciclo.unita})}}};
    // For a transmission the menu ends with the two ways of choosing, so the numbers from 3 up
    // cannot come back.
    if (perTrasmettere) return menu;
    menu.voci.insert(
        menu.voci.end(),
        {"Duplicaziòne di uno, o più, dischi",
         "Formattaziòne disco" + Parte::Dettagli +
             "Prepàra un dischetto, mai usato, per il suo primo impiègo",
         "Riceziòne" + Parte::Dettagli +
             "Ricezione di un ≡file da un mòdem, o da alto dispositìvo collegàto alla porta seriàle",
         "Comàndo DOS" + Parte::Dettagli +
             "Esecuzione di un comando del sistèma operativo DOS, impostato dall'utente"});
    return menu;
}

[[noreturn]] void ChiamaServiziDisco(int servizio) {
    ParametroSecondario = servizio;
    ScartaListato();
    ChiamaProgramma("SCARMELO");
}

[[noreturn]] void ChiamaComandiDos() {
    using namespace CodiceComandi;
    // The code that this program was started with would ask that one for another job.
    for (const int codice : {MenuProgrammi, RipristinoTemp, Ricerca, ServiziSelezione, AscoltoSelezione})
        if (ParametroNumerico == codice) ParametroNumerico = CodiceGestioneFile::Normale;
    ScartaListato();
    ChiamaProgramma("QUIRDA");
}

// Keys without a meaning here return the same step, which shows the menu again.
Passo MenuIniziale(Ciclo& ciclo) {
    ImpostaContesto("GESTSCEL");
    Menu menu = CostruisciMenuIniziale(ciclo);
    const CodiceTasto tasto = ScegliVoceMenu(menu);
    if (tasto == Tasto::Esc) return Passo::Fine;
    // The backslash offered as a local key. The choice is set to Guidata so that the later steps
    // go back to the folder menu and not to the top one.
    if (tasto == Tasto::Carattere) {
        ciclo.scelta = VoceIniziale::Guidata;
        LuogoLato[Lato] = {{ciclo.unita}, Radice};
        return Passo::Cartella;
    }
    if (tasto != Tasto::Invio) return Passo::MenuIniziale;
    switch (ciclo.scelta = static_cast<VoceIniziale>(menu.scelta)) {
        case VoceIniziale::Guidata: return Passo::Disco;
        case VoceIniziale::Diretta: return Passo::PercorsoDigitato;
        // No break is needed here or in the other cases that call another program, as those
        // functions do not return.
        case VoceIniziale::Duplicazione: ChiamaServiziDisco(CodiceServiziDisco::ServizioDuplicazione);
        case VoceIniziale::Formattazione: ChiamaServiziDisco(CodiceServiziDisco::ServizioFormattazione);
        case VoceIniziale::Ricezione: RicezioneFile(); break;
        case VoceIniziale::ComandoDos: ChiamaComandiDos();
    }
    return Passo::MenuIniziale;
}

Passo SceltaGuidata(Ciclo& ciclo) {
    if (!ciclo.rifiutato.empty()) ciclo.unita = DiscoDelPercorso(ciclo.rifiutato);
    std::optional<DiscoScelto> disco;
    // Giving up on a disk that is not ready leads back to the choice of disk; leaving that choice
    // ends the whole selection.
    do {
        disco = ScegliDisco(ciclo.unita);
        if (!disco) return Passo::Fine;
        if (DiscoSostituito(disco->unita)) AggiornaElenco();
    } while (VerificaDiscoPronto(disco->unita) == Rimedio::Rinuncia);

    Luogo& luogo = LuogoLato[Lato];
    luogo.unita = disco->unita;
    // `ciclo.unita` still holds the previous drive here, so it must be updated after this test.
    // The same drive keeps the side's folder, a different one starts from its own current folder.
    if (disco->unita != ciclo.unita) luogo = LuogoCorrente(disco->unita);
    // The root also serves when the folder is unknown or no longer there, so the next step always
    // has a place to show.
    if (disco->allaRadice || luogo.cartella.empty() || !CartellaEsistente(luogo)) luogo.cartella = Radice;
    ciclo.unita = disco->unita;
    return Passo::Cartella;
}

// The list menu on the current side's files.
SceltaElenco ElencoDelLato(std::string titolo = {}) {
    // The states are left out, so the list opens with nothing selected unless the caller fills
    // them in.
    return {.elenco = Lato,
            .titolo = std::move(titolo),
            .luogo = LuogoLato[Lato],
            .multipla = true,
            .ordinamento = OrdinamentoLato[Lato]};
}

// Writes to the side that is current now, and must therefore be called before Lato changes.
void RiportaSulLato(const SceltaElenco& elenco) {
    SelezioneLato[Lato] = elenco.stato;
    OrdinamentoLato[Lato] = elenco.ordinamento;
}

// Goes to a path that has been verified. `rinuncia` is the step after a pattern from which nothing is chosen.
Passo ApriPercorso(Ciclo& ciclo, std::string_view percorso, Passo rinuncia) {
    // A place keeps the drive letter apart from a folder that begins with the colon: from C:\TESTI
    // the part from the second character is :\TESTI. If the real path cannot be had, the folder
    // stays as typed.
    auto [luogo, nome] = DividiPercorso(percorso);
    // Without "." and "..", so that two spellings of one folder are seen to be the same.
    if (const auto reale = PercorsoReale(luogo.Intero()))
        luogo.cartella = SenzaBarraFinale(Porzione(*reale, 2));
    LuogoLato[Lato] = luogo;
    // All the files of a folder are not selected at once: the folder menu opens on that item and
    // leaves the decision to the user.
    if (nome == "*.*") {
        ciclo.prossimaVoce = AzioneCartella::TuttiIFile;
        return Passo::Cartella;
    }
    // A plain name needs no list and goes straight to the operations.
    if (!ContieneJolly(nome)) {
        SelezionaFileDato(UnisciPercorso(luogo.Intero(), nome));
        return Passo::Operazioni;
    }
    SceltaElenco elenco = ElencoDelLato();
    const bool scelti = ScegliFileConChiave(elenco, nome);
    RiportaSulLato(elenco);
    return scelti ? Passo::Operazioni : rinuncia;
}

// Nothing comes back on Esc; an empty field confirmed by the user is still an answer.
std::optional<std::string> ChiediPercorso(std::string_view etichetta, std::string storico,
                                          std::string valore) {
    Campo campo{.definizione = DefinizioneCampo(128, "PJ", etichetta),
                .valore = std::move(valore),
                .storico = std::move(storico)};
    if (ImmettiCampo(campo) == Tasto::Esc) return std::nullopt;
    return Maiuscole(TogliSpazi(campo.valore));
}

Passo SceltaDiretta(Ciclo& ciclo) {
    while (auto percorso = ChiediPercorso("Percorso e nome del ≡file", "SCDIRET", ciclo.rifiutato)) {
        // The path may have been completed by the check, so it is the changed text that is opened,
        // or kept as the refused one.
        if (VerificaPercorso(*percorso)) return ApriPercorso(ciclo, *percorso, Passo::MenuIniziale);
        ciclo.rifiutato = *percorso;
    }
    return Passo::MenuIniziale;
}

// Where the folder part of a typed name leads from a place.
Luogo LuogoDigitato(Luogo luogo, std::string cartella) {
    // The drive is dealt with first, then the rest. From C:\TESTI, "VECCHI" leads to
    // C:\TESTI\VECCHI, "\LAVORO" to C:\LAVORO and "A:GIOCHI" to A:\GIOCHI, since another drive
    // starts from its root. The place is a copy, so the caller's side does not move.
    if (CarattereIn(cartella, 2) == ':') {
        if (cartella[0] != luogo.Disco()) luogo = {{cartella[0]}, Radice};
        cartella.erase(0, 2);
    }
    if (cartella.starts_with('\\'))
        luogo.cartella = ":" + cartella;
    else
        luogo.cartella = UnisciPercorso(luogo.cartella, cartella);
    luogo.cartella = SenzaBarraFinale(luogo.cartella);
    return luogo;
}

// Asks until a name proves good or the user presses Esc. A folder that exists is entered even if
// the name after it is refused.
Passo IndicaNome(Ciclo& ciclo) {
    std::string nome;
    while (const auto testo = ChiediPercorso("Nome del ≡file", "NOMEFILE", nome)) {
        const CartellaENome parti = SeparaCartellaNome(*testo);
        const Luogo luogo = LuogoDigitato(LuogoLato[Lato], parti.cartella);
        // A slip of the finger must not leave the side in a folder that is not there.
        const bool esiste = CartellaEsistente(luogo);
        if (esiste) LuogoLato[Lato] = luogo;
        nome = parti.nome;
        if (ControllaNomeFile(nome, "FJ") == ErroreNome::Nessuno) {
            std::string percorso = UnisciPercorso(luogo.Intero(), nome);
            if (VerificaPercorso(percorso)) return ApriPercorso(ciclo, percorso, Passo::Cartella);
        }
        // With a good folder the side has already moved there, so the name alone is proposed:
        // repeating a relative folder would apply it twice. With a missing folder the whole text
        // comes back to be corrected.
        if (!esiste) nome = *testo;
    }
    return Passo::Cartella;
}

Passo ScegliDaElenco(SceltaElenco elenco) {
    const CodiceTasto tasto = MenuElencoFile(elenco);
    TogliEsclusioni(elenco.stato);
    // Must come before the Tab below changes side, or the selection would land on the wrong one.
    RiportaSulLato(elenco);
    if (tasto == Tasto::Invio) return Passo::Operazioni;
    if (tasto == Tasto::Tab) Lato = AltroLato();
    // A character asks to move to another folder; if that cannot be followed, the whole selection
    // ends.
    if (tasto == Tasto::Carattere && !SeguiRichiestaNavigazione(LuogoLato[Lato])) return Passo::Fine;
    return Passo::Cartella;
}

Passo ElencoCompleto() {
    SceltaElenco elenco = ElencoDelLato("≡file, " + LatoParlato("in") + ".");
    elenco.dueLati = ModoPannelli == Pannelli::Due;
    return ScegliDaElenco(elenco);
}

Passo ElencoPerEstensione() {
    const auto estensioni = MenuEstensioni(LuogoLato[Lato].Intero(), Lato);
    if (!estensioni) return Passo::Cartella;
    SceltaElenco elenco = ElencoDelLato("≡file, " + LatoParlato("in") + ", con " + estensioni->frase + ".");
    // The list opens with the states prepared by the extension menu instead of an empty selection.
    elenco.stato = estensioni->stato;
    return ScegliDaElenco(elenco);
}

Passo CercaFile() {
    RichiestaRicerca ricerca{
        .luogo = LuogoLato[Lato], .multipla = true, .ordinamento = OrdinamentoLato[Lato]};
    const std::string trovato = RicercaFile(ricerca);
    // Must be tested before the empty text, because an interrupted search gives an empty text too.
    if (Interrotto) return Passo::Cartella;
    // Empty without an interruption: the files found are handed over through a list, not through
    // this text.
    if (trovato.empty()) {
        CopiaFileTrovati();
        return Passo::Cartella;
    }
    SelezionaFileDato(VoceDaTesto(trovato).nome);
    return Passo::Operazioni;
}

Passo EseguiAzione(Ciclo& ciclo, const SceltaCartella& scelta) {
    switch (scelta.azione) {
        case AzioneCartella::UnicoFile:
        // A folder with a single file needs no case of its own, as selecting the whole list
        // selects just that one.
        case AzioneCartella::TuttiIFile:
            SelezioneLato[Lato] = TutteSelezionate(Lato);
            return Passo::Operazioni;
        case AzioneCartella::IndicaNome: return IndicaNome(ciclo);
        case AzioneCartella::ElencoCompleto: return ElencoCompleto();
        case AzioneCartella::PerEstensione: return ElencoPerEstensione();
        case AzioneCartella::Ricerca: return CercaFile();
        case AzioneCartella::Sottocartelle:
            if (!scelta.selezione.empty()) MenuOperazioniDirectory(scelta.selezione);
            break;
        case AzioneCartella::TutteLeSottocartelle:
            MenuOperazioniDirectory(TutteSelezionate(ElencoCartelle(Lato)));
            break;
        case AzioneCartella::TuttaLaCartella: {
            // The braces of this case limit its life: the folder's own name is proposed while the
            // operation runs and no longer.
            const ValoreTemporaneo proposto(NomeProposto, SeparaCartellaNome(scelta.luogo.cartella).nome);
            OperaSuDirectoryCorrente();
            break;
        }
        case AzioneCartella::Confronto:
            ConfrontaDirectory();
            if (ciclo.Diretta()) return Passo::PercorsoDigitato;
            break;
        case AzioneCartella::DuplicaDisco:
            EseguiProgrammaFiglio("SCARMELO", CodiceServiziDisco::Duplicazione, scelta.luogo.unita);
            // The other program may have changed the disk that the list was read from.
            AggiornaElenco();
            break;
        default: break;
    }
    return Passo::Cartella;
}

Passo MenuDellaCartella(Ciclo& ciclo) {
    if (LuogoLato[Lato].unita.empty()) return Passo::MenuIniziale;
    SceltaCartella scelta{.modo = ModoCartella::Gestione,
                          .elenco = Lato,
                          .dueLati = ModoPannelli == Pannelli::Due,
                          .voceIniziale = std::exchange(ciclo.prossimaVoce, AzioneCartella::Nessuna),
                          .luogo = LuogoLato[Lato]};
    const CodiceTasto tasto = MenuCartella(scelta);
    LuogoLato[Lato] = scelta.luogo;
    // The old states belong to an earlier choice. They are cleared before EseguiAzione, which may
    // fill them again, and before Tab changes side.
    SelezioneLato[Lato].clear();
    if (tasto == Tasto::Invio) return EseguiAzione(ciclo, scelta);
    if (tasto != Tasto::Tab) return Passo::MenuIniziale;
    Lato = AltroLato();
    return Passo::Cartella;
}

Passo Operazioni(Ciclo& ciclo) {
    MenuOperazioniFile(std::exchange(ciclo.prossimaOperazione, Operazione::Nessuna));
    return ciclo.Diretta() ? Passo::MenuIniziale : Passo::Cartella;
}

}  // namespace

void SceltaFile() {
    Ciclo ciclo;
    for (Passo passo = Avvia(ciclo);;) {
        switch (passo) {
            case Passo::MenuIniziale: passo = MenuIniziale(ciclo); break;
            case Passo::Disco: passo = SceltaGuidata(ciclo); break;
            case Passo::Cartella: passo = MenuDellaCartella(ciclo); break;
            case Passo::PercorsoDigitato: passo = SceltaDiretta(ciclo); break;
            case Passo::Operazioni: passo = Operazioni(ciclo); break;
            case Passo::Fine: return;
        }
    }
}

// Changes the path it is given: an existing folder such as C:\TESTI becomes C:\TESTI\*.*. True
// means that the path can be opened; false comes after a message, or after the user has given up
// on the disk.
bool VerificaPercorso(std::string& percorso) {
    for (;;) {
        const Percorso tipo = TipoPercorso(percorso);
        if (tipo == Percorso::Cartella && !ContieneJolly(percorso))
            percorso = UnisciPercorso(percorso, "*.*");
        if (tipo != Percorso::Inesistente) return true;
        // A path not found may be the fault of the disk. NonServe means that the disk has no
        // problem, so the search goes on below; a remedy carried out leads to another try.
        const Rimedio rimedio = VerificaDiscoPronto(DiscoDelPercorso(percorso));
        if (rimedio == Rimedio::Rinuncia) return false;
        if (rimedio == Rimedio::NonServe) break;
    }
    // An empty root has not even the entry "." to match.
    if (machine::files::find(percorso, OgniVoce).error() == machine::DosError::noMoreFiles &&
        percorso.ends_with(Radice + "*.*"))
        return true;
    MostraMessaggio("Il ≡file: ≡≡" + percorso + "≡, non esìste.");
    return false;
}
