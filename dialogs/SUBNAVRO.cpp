#include "dialogs/SUBNAVRO.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/SUBSYS.h"
#include "dialogs/VOCEMENU.h"
#include "platform/console.h"
#include "platform/process.h"
#include "speech/CONFIG.h"
#include "speech/FILEDOS.h"
#include "speech/NUMLETT.h"
#include "speech/SINTESI.h"
#include "speech/SUBSCHER.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

constexpr std::size_t RigheVariabili = 8;
constexpr int ColonnaCartella = 13;

// A CR LF inside a text would end its line. So each CR ... LF with nothing but this byte in between gets one
// more of them in the file and loses it when read; every other text is stored as it is.
constexpr char Distanziatore = '\xFF';

std::string CambiaDistanziatori(std::string testo, bool aggiungi) {
    for (auto ritorno = testo.find('\r'); ritorno != std::string::npos;
         ritorno = testo.find('\r', ritorno + 1)) {
        const auto oltre = testo.find_first_not_of(Distanziatore, ritorno + 1);
        if (oltre == std::string::npos || testo[oltre] != '\n') continue;
        if (aggiungi) {
            testo.insert(oltre, 1, Distanziatore);
        } else {
            testo.erase(ritorno + 1, 1);
        }
    }
    return testo;
}

void LeggiVariabili() {
    auto righe = RigheDelFile(PercorsoVariabili());
    if (righe.size() < RigheVariabili) return;
    for (const int n : {0, 1, 5, 7}) {
        if (!RigaNumerica(righe[n])) return;
    }
    for (auto& riga : righe) riga = CambiaDistanziatori(riga, false);
    ParametroNumerico = ValoreIntero(righe[0]);
    ParametroSecondario = ValoreIntero(righe[1]);
    CatenaProgrammi = righe[2];
    ParametroTesto = righe[3];
    BufferRisposte = righe[4];
    RegistraRisposte = ValoreIntero(righe[5]) != 0;
    ProssimoSegnaleOrario = righe[6];
    AbbandonaMenu = ValoreIntero(righe[7]) != 0;
}

// What a program holds before any hand-over.
void DimenticaPassaggio() {
    ParametroNumerico = ParametroSecondario = 0;
    ParametroTesto.clear();
    RisultatoNumerico = 0;
    RisultatoTesto.clear();
    CatenaProgrammi.clear();
    BufferRisposte.clear();
    RegistraRisposte = false;
    ProssimoSegnaleOrario.clear();
    AbbandonaMenu = false;
}

// A full disk has no room for a work file, but the old file's own room usually does: the user can then still
// reach the programs that make space. A half-written state is emptied, which counts as none.
bool RiscriviSulPosto(const std::string& nome, std::string_view contenuto) {
    auto file = machine::File::open(nome, machine::OpenMode::readWrite);
    if (!file) return false;
    const bool scritto = ScriviFileDaPosizione(*file, 0, contenuto);
    return TroncaFile(*file, scritto ? contenuto.size() : 0) && scritto;
}

void ApplicaColonne() {
    ImpostaColonne(ColonneSchermo);
    const machine::Screen& schermo = machine::video::screen();
    if (schermo.columns != ColonneSchermo) machine::video::setMode(ColonneSchermo, schermo.rows);
}

// False when the main menu program could not save them.
bool UsaValoriPredefiniti() {
    ConfigurazionePredefinita();
    ApplicaColonne();
    return ProgrammaCorrente != "NAVROMEN" ||
           (CreaPercorso(CartellaProgrammi + "DATI") > 0 && SalvaConfigurazione());
}

std::string UnitaConDuePunti() {
    return {UnitaCorrente(), ':'};
}

}  // namespace

void AvviaProgramma(std::string_view nome, int argc, char** argv) {
    machine::process::attach(argc, argv);
    AvviaProgramma(nome);
}

void AvviaProgramma(std::string_view nome) {
    ProgrammaCorrente = nome;
    // What the files do not say is as a first start has it, never as the program before left it.
    DimenticaPassaggio();
    ConfigurazionePredefinita();
    AzzeraLettoreTasti();
    ChiudiTuttiFile();
    if (machine::process::variable("NAVROPATH").empty()) {
        machine::console::writeLine("Questo programma non può essere eseguito direttamente.");
        machine::console::writeLine("Eseguire il comando: NAVRO");
        machine::process::exit(1);
    }
    const std::string unita = machine::process::variable("NAVRODRIVE");
    UnitaProgrammi = unita.size() == 2 ? unita : UnitaConDuePunti();
    CartellaProgrammi = UnitaProgrammi + "\\NAVRO\\";
    CartellaDocumenti = CartellaProgrammi + "TEMP\\";

    const bool configurato = CaricaConfigurazione() || UsaValoriPredefiniti();
    ImpostaColoreTesto(Colore::Normale);
    CartellaTemp = CartellaTemporanea();
    GestisciFinestraEco(OperazioneEco::Azzera);
    InizializzaSintesi();
    AzzeraTabellaTesti();
    if (!configurato) ErroreInatteso("Impossibile scrivere " + FileConfigurazione());
}

bool CaricaConfigurazione() {
    const bool letta = LeggiConfigurazione();
    if (letta) ApplicaColonne();
    LeggiVariabili();
    return letta;
}

std::string PercorsoVariabili() {
    return CartellaProgrammi + "DATI\\VARIAB.DAT";
}

bool SalvaVariabili() {
    std::vector<std::string> righe = {NumeroPerFile(ParametroNumerico),
                                      NumeroPerFile(ParametroSecondario),
                                      CatenaProgrammi,
                                      ParametroTesto,
                                      BufferRisposte,
                                      NumeroPerFile(RegistraRisposte),
                                      ProssimoSegnaleOrario,
                                      NumeroPerFile(AbbandonaMenu)};
    for (auto& riga : righe) riga = CambiaDistanziatori(riga, true);
    const std::string contenuto = TestoDelleRighe(righe);
    return ScriviFileProprio(PercorsoVariabili(), contenuto) ||
           RiscriviSulPosto(PercorsoVariabili(), contenuto);
}

std::string CartellaTemporanea() {
    std::string cartella = TogliSpazi(machine::process::variable("TEMP"));
    if (cartella.empty()) cartella = TogliSpazi(machine::process::variable("TMP"));
    if (cartella.empty()) return CartellaProgrammi;
    if (!cartella.ends_with('\\')) cartella += '\\';
    return cartella.starts_with('\\') ? UnitaConDuePunti() + cartella : cartella;
}

std::string PortaDispositivo(int dispositivo) {
    const auto righe = RigheDelFile(CartellaProgrammi + "PORTE.DAT");
    std::string porta = dispositivo >= 1 && dispositivo <= std::ssize(righe) ? righe[dispositivo - 1] : "";
    if (porta.empty()) porta = "1";
    if (dispositivo == DispositivoStampante) return "LPT" + porta;
    return "COM" + porta + (porta.size() == 1 ? ":9600" : "");
}

std::string PercorsoProgramma(std::string_view nome) {
    for (const auto& riga : LeggiFileRighe(CartellaProgrammi + "DATI\\PERCORSI.DAT").righe) {
        if (!riga.starts_with(nome)) continue;
        const std::string cartella = SenzaSpaziFinali(Porzione(riga, ColonnaCartella));
        return cartella.empty() || cartella.ends_with('\\') ? cartella : cartella + "\\";
    }
    return "";
}
