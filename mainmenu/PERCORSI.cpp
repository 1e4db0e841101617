/*
 * Keeps a text table with one line for a program, its name padded to a fixed width and then its
 * folder, and lets the user fill it by a search or edit it line by line. ConfiguraPercorsi loops
 * over the list and hands a chosen line, or a program still without a folder, to ModificaPercorso,
 * which checks the folder and saves through SalvaPercorsoProgramma. Line numbers count from 1, and
 * 0 stands for no line. The table is not held in memory between operations, and the idle check
 * goes through it once with a position of its own.
 */
#include "mainmenu/PERCORSI.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "dialogs/SUBNAVRO.h"
#include "mainmenu/RICERCA.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"

namespace {

// Eleven holds the longest known names, such as PKUNZIP.EXE. Lines already in the file depend on
// this width, since ScomponiRiga cuts them at fixed columns.
constexpr int LarghezzaNome = 11;
constexpr std::string_view GuidaPercorsi = "PERCPROG";
constexpr CodiceTasto TastoNonDefiniti = Tasto::F5, TastoRicerca = Tasto::F9;

const std::vector<std::string> ProgrammiNoti = {
    "ARJ.EXE",     "DBASE.COM",   "DOSAMP.EXE", "EDIT.COM",  "FIND.EXE",    "PARLA.BAT",
    "PLANY.EXE",   "PKUNZIP.EXE", "PKZIP.EXE",  "PMIDI.EXE", "QL2FAX.BAT",  "RAR.EXE",
    "RECOGN.EXE",  "RUN.COM",     "SCAN.EXE",   "SJII.SYS",  "TISCORE.EXE", "WIN.COM",
    "WINWORD.EXE", "WRITE.EXE",   "WS.EXE",     "WS2.EXE",   "XPARLA.COM"};

// The line that the idle check looks at next, from 0; nothing once it is over.
std::optional<std::size_t> rigaDaControllare = 0;

struct ProgrammaEsterno {
    std::string nome;
    std::string cartella;
};

// As a menu item, the folder is the name's details.
std::string RigaDellaTabella(const std::string& nome, const std::string& cartella) {
    return AllineaSinistra(nome, LarghezzaNome) + Parte::Dettagli + Maiuscole(cartella);
}

// The name takes columns 1 to 11 and the separator column 12, so the folder starts at 13, which is
// LarghezzaNome + 2. An empty folder is skipped by the idle check and makes ModificaPercorso treat
// the program as new.
ProgrammaEsterno ScomponiRiga(std::string_view riga) {
    return {SenzaSpaziFinali(Sinistra(riga, LarghezzaNome)),
            SenzaSpaziFinali(Porzione(riga, LarghezzaNome + 2))};
}

void ScriviTabella(const FileRighe& tabella) {
    if (!ScriviFileRighe(FilePercorsi(), tabella)) AnnunciaFileNonScritto(FilePercorsi());
}

std::string PercorsoCanonico(const std::string& percorso) {
    const auto canonico = machine::files::canonicalPath(percorso);
    EsitoFile = canonico ? Esito::Fatto : Esito::GiaEsistente;
    return canonico ? *canonico : percorso;
}

// Otherwise says what is wrong.
bool ProgrammaNellaCartella(const std::string& nome, const std::string& cartella) {
    // A negative size is an error code, which tells a missing folder from a missing program; an
    // empty file still counts as present here.
    const auto dimensione = DimensioneFile(cartella + nome);
    if (dimensione >= 0) return true;
    SegnaleErrore();
    const std::string parlato = PercorsoParlato("", cartella);
    MostraMessaggio(dimensione == ErroreDos::PercorsoNonTrovato
                        ? "Il percòrso: " + parlato + ", non esìste."
                        : "Nel percòrso: " + parlato + ", non esìste il programma: ≡≡" + nome + "≡.");
    return false;
}

// False when the user would rather keep it.
bool EliminaPercorso(const std::string& nome, int riga, const TastiLocali& tasti) {
    Domanda domanda{.testo = "Vuoi eliminàre il percòrso di: ≡≡" + nome, .tastiLocali = tasti};
    if (FaiDomanda(domanda) != Tasto::Invio || domanda.risposta != Risposta::Si) return false;
    if (!SostituisciRiga(FilePercorsi(), riga, std::nullopt)) AnnunciaFileNonScritto(FilePercorsi());
    return true;
}

// Takes the line chosen in the list, and returns the one on which the list is to reopen.
int ModificaPercorso(const ProgrammaEsterno& programma, int riga) {
    // The choice in the list has changed the context.
    ImpostaContesto(GuidaPercorsi);
    const std::string& nome = programma.nome;
    const bool nuovo = programma.cartella.empty();
    Campo campo{.definizione = "128 DPercòrso di: ≡≡" + nome + "≡",
                .valore = programma.cartella,
                .storico = "CONFPERC",
                .tastiLocali = {{"9: Ricerca automàtica del programma: ≡≡" + nome + "≡"}}};
    // A reference into the field, so a folder that was found or completed but then refused is what
    // the user sees at the next round.
    std::string& cartella = campo.valore;
    for (;; campo.cursore = 0) {
        const CodiceTasto esito = ImmettiCampo(campo);
        if (esito == Tasto::Esc) return riga;
        cartella = Rifila(cartella);
        if (esito == TastoRicerca) {
            cartella = CercaPercorsoProgramma(nome, cartella, true);
        } else if (cartella.empty() && (nuovo || EliminaPercorso(nome, riga, campo.tastiLocali))) {
            return riga;
        }
        // Still empty after a search without result or a deletion that was declined, so the field
        // is asked again.
        if (cartella.empty()) continue;
        cartella = PercorsoCanonico(cartella);
        // The name is joined straight onto the folder from here on, so the final backslash must be
        // there: C:\DOS becomes C:\DOS\.
        if (!cartella.ends_with('\\')) cartella += '\\';
        // A new program is saved with 0, since riga is then only the line where the list stood and
        // may belong to another program.
        if (ProgrammaNellaCartella(nome, cartella))
            return SalvaPercorsoProgramma(nome, cartella, nuovo ? 0 : riga);
    }
}

std::optional<std::string> ScegliProgrammaNonDefinito() {
    Menu menu{.titolo = "programmi non definìti", .tipo = TipoElenco::NomeFile};
    for (const auto& nome : ProgrammiNoti) {
        if (PercorsoProgramma(nome).empty()) menu.voci.push_back(nome);
    }
    if (menu.voci.empty()) {
        MostraMessaggio("I programmi sono tutti definìti");
        return std::nullopt;
    }
    if (ScegliVoceMenu(menu) != Tasto::Invio) return std::nullopt;
    return menu.voci[menu.scelta - 1];
}

}  // namespace

std::string FilePercorsi() {
    return CartellaProgrammi + "DATI\\PERCORSI.DAT";
}

void RicercaGlobaleProgrammi() {
    const Ricerca ricerca = CercaSuDischiFissi(ProgrammiNoti);
    if (ricerca.interrotta && DimensioneFile(FilePercorsi()) > 0) return;
    FileRighe tabella;
    const auto& trovati = ricerca.risultati;
    for (const auto& nome : ProgrammiNoti) {
        // Results come oldest first, so looking from the end finds the latest copy. A program that
        // was not found gets no line, and a line for a name outside ProgrammiNoti is lost, since
        // the table is rebuilt from nothing.
        const auto ultimo =
            std::ranges::find(trovati.rbegin(), trovati.rend(), nome, &ProgrammaTrovato::nome);
        if (ultimo != trovati.rend()) tabella.righe.push_back(RigaDellaTabella(nome, ultimo->cartella));
    }
    ScriviTabella(tabella);
}

int SalvaPercorsoProgramma(const std::string& nome, const std::string& cartella, int riga) {
    FileRighe tabella = LeggiFileRighe(FilePercorsi());
    auto& righe = tabella.righe;
    const int quante = std::ssize(righe);
    // Counts from 1 and gives quante + 1 when no line matches, which marks a missing program and
    // is also the place for a line at the end.
    const auto primaRiga = [&](auto condizione) {
        return static_cast<int>(std::ranges::find_if(righe, condizione) - righe.begin()) + 1;
    };
    // The known programs are not quite in name order, so all lines are looked at before one is added.
    if (riga < 1 || riga > quante)
        riga = primaRiga([&](const auto& altra) { return altra.starts_with(nome); });
    if (riga > quante) {
        // With EDIT.COM and WIN.COM in the table, PKZIP.EXE first gets 3, as no line starts with
        // it; WIN.COM is then the first greater line, so the new one goes in at 2.
        riga = primaRiga([&](const auto& altra) { return nome < altra; });
        righe.emplace(righe.begin() + riga - 1);
    }
    righe[riga - 1] = RigaDellaTabella(nome, cartella);
    ScriviTabella(tabella);
    return std::min(riga, quante);
}

void ConfiguraPercorsi() {
    for (int riga = 0;;) {
        MenuFile menu{
            .nome = FilePercorsi(),
            .titolo = "progràmmi estèrni",
            .scelta = riga,
            .tipo = TipoElenco::NomeFile,
            .tastiLocali = {
                {"5: Menù progràmmi non definìti" + Parte::Dettagli +
                     "Accèsso ad un menù che elènca i progràmmi di cui non è stato definìto il percòrso",
                 "9: Ricerca automàtica globàle"}}};
        const CodiceTasto esito = MenuDaFile(menu);
        if (esito == Tasto::Esc) return;
        riga = menu.scelta;
        const bool vuota = riga == 0;
        if (esito == TastoNonDefiniti || vuota) {
            const auto nome = ScegliProgrammaNonDefinito();
            if (nome) riga = ModificaPercorso({*nome}, riga);
            // Without this return an empty table would bring the same menu back at once, and Esc
            // could not leave it.
            if (!nome && vuota) return;
        } else if (esito == TastoRicerca) {
            RicercaGlobaleProgrammi();
            riga = 0;
        } else {
            riga = ModificaPercorso(ScomponiRiga(menu.riga), riga);
        }
    }
}

// One line at each call, so that no key has to wait. The table is read afresh, as it may have been edited.
void GancioAttesaTasto(double) {
    if (!rigaDaControllare) return;
    const auto righe = LeggiFileRighe(FilePercorsi()).righe;
    if (*rigaDaControllare >= righe.size()) return rigaDaControllare.reset();
    // The position advances before the check, so a missing program is announced once and the next
    // call goes on with the following line.
    const auto [nome, cartella] = ScomponiRiga(righe[(*rigaDaControllare)++]);
    if (cartella.empty() || DimensioneFile(cartella + nome) > 0) return;
    SegnaleErrore();
    MostraMessaggio("Attenzione. Non esiste il ≡file: " + NomeFileParlato(cartella + nome) +
                        ".\rControllare la configurazione dei percorsi programmi.",
                    Voce::Normale);
}
