#include "dialogs/SHELL.h"

#include <algorithm>
#include <tuple>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBNAVRO.h"
#include "platform/console.h"
#include "speech/NUMLETT.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

const std::string MenuPrincipale = "NAVROMEN";
const std::string GenitoreInAttesa = "SWAP";

std::string FileEseguibile(std::string_view nome) {
    return CartellaEseguibili().append(nome) + ".EXE";
}

int GenitoriInAttesa() {
    return std::ranges::count(Dividi(CatenaProgrammi, ","), GenitoreInAttesa);
}

// Heard even while the user is leaving every dialog, which silences all other speech.
void AnnunciaGuasto(std::string_view testo) {
    const ValoreTemporaneo abbandono(AbbandonaMenu, false);
    Annuncia(testo, Annuncio::Errore);
    // What was typed while the failure was told was meant for the program that failed.
    SvuotaRaffica();
}

void AnnunciaStatoNonSalvato() {
    AnnunciaGuasto("Attenziòne. Non è possìbile cambiare programma: il disco: " +
                   Sinistra(UnitaProgrammi, 1) + " è pieno, oppure non si può scrìvere.");
}

// What the next program needs and this one holds: the keys not yet used, and the synthesizer's port.
void CediLaMacchina() {
    RestituisciTasti();
    ChiudiPortaSintetizzatore();
}

// No program may act on what an earlier one handed over. A waiting parent sees that it got no answer; without
// one the main menu starts afresh.
[[noreturn]] void RinunciaAlPassaggio(bool genitoreInAttesa) {
    AnnunciaStatoNonSalvato();
    if (!genitoreInAttesa) {
        machine::files::remove(PercorsoVariabili());
        if (!machine::files::info(PercorsoVariabili())) PassaAlProgramma(MenuPrincipale);
    }
    TerminaProgramma(1);
}

std::string ProgrammaDopoBatch(const std::string& batch) {
    const std::string_view comando = "SET NAVROPROG=";
    for (const auto& riga : RigheDelFile(batch)) {
        if (Maiuscole(riga).starts_with(comando)) return Maiuscole(Rifila(riga.substr(comando.size())));
    }
    return ProgrammaCorrente;
}

// Puts back the screen, unless the child changed its size.
class SchermoSalvato : Guardia {
public:
    ~SchermoSalvato() {
        machine::Screen& schermo = machine::video::screen();
        if (schermo.rows == salvato_.rows && schermo.columns == salvato_.columns) schermo = salvato_;
    }

private:
    machine::Screen salvato_ = machine::video::screen();
};

// Nothing when the request could not be handed over.
std::optional<machine::process::Outcome> AttendiFiglio(std::string_view nome) {
    if (!SalvaVariabili()) return std::nullopt;
    const SchermoSalvato schermo;
    const VoceTemporanea voce;
    CediLaMacchina();
    const auto esito = machine::process::run({.programFile = FileEseguibile(nome)});
    // The settings on disk know nothing of a menu that is waiting for a key.
    const bool frecceAttive = ModoFrecceMenu == Frecce::Attive;
    CaricaConfigurazione();
    if (frecceAttive && ModoFrecceMenu == Frecce::Confermano) ModoFrecceMenu = Frecce::Attive;
    InizializzaSintesi();
    return esito;
}

}  // namespace

std::string CartellaEseguibili() {
    const std::string cartella = UnitaProgrammi + machine::process::variable("NAVROPATH");
    return cartella.ends_with('\\') ? cartella : cartella + "\\";
}

bool ProgrammaPresente(std::string_view nome) {
    return machine::process::canStart(FileEseguibile(nome));
}

void TerminaProgramma(int codice) {
    CediLaMacchina();
    machine::process::exit(codice);
}

void PassaAlProgramma(std::string_view nome) {
    CediLaMacchina();
    machine::process::replace(FileEseguibile(nome));
    InizializzaSintesi();
    AnnunciaGuasto("Il programma: " + std::string(nome) + ", non è disponìbile.");
}

void ChiamaProgramma(std::string_view nome, std::string_view chiamante) {
    CatenaProgrammi = std::string(chiamante.empty() ? ProgrammaCorrente : chiamante) + "," + CatenaProgrammi;
    EseguiProgramma(nome);
}

void EseguiProgramma(std::string_view nome) {
    ChiudiTuttiFile();
    if (!SalvaVariabili()) RinunciaAlPassaggio(nome == GenitoreInAttesa || InProgrammaFiglio());
    if (nome == GenitoreInAttesa) TerminaProgramma(0);
    PassaAlProgramma(nome);
    if (nome == MenuPrincipale && !InProgrammaFiglio()) TerminaProgramma(1);
    TornaAlProgramma();
}

void TornaAlProgramma(std::string_view nome) {
    while (Contiene(CatenaProgrammi, ',')) {
        const std::string programma = ProgrammaChiamante();
        CatenaProgrammi.erase(0, programma.size() + 1);
        if (nome.empty() || programma == nome || programma == GenitoreInAttesa) EseguiProgramma(programma);
    }
    EseguiProgramma(nome.empty() ? MenuPrincipale : nome);
}

void AvviaDopoNavro() {
    if (!InProgrammaFiglio()) TerminaProgramma(0);
    // The start-up command would see the batch only after the waiting parent has ended.
    const std::string batch = CartellaProgrammi + "DOPONAVR.BAT";
    const std::string programma = ProgrammaDopoBatch(batch);
    const std::string daRiavviare = machine::process::variable("NAVROPROG");
    ChiudiTuttiFile();
    CediLaMacchina();
    EseguiComandoScambio(batch);
    machine::process::setVariable("NAVROPROG", daRiavviare);
    machine::files::remove(batch);
    // The start-up command would see the request to load the speech driver again only once the user has left
    // the suite, and would start it anew. The program that comes next sets up speech from the start.
    machine::files::remove(CartellaProgrammi + "RIAUDIO.TMP");
    PassaAlProgramma(programma);
    TornaAlProgramma();
}

std::string ProgrammaChiamante() {
    return Sinistra(CatenaProgrammi, Posizione(CatenaProgrammi, ",") - 1);
}

bool InProgrammaFiglio() {
    return GenitoriInAttesa() > 0;
}

bool EseguiProgrammaFiglio(std::string_view nome, int codice, std::string_view testo) {
    auto stato = std::tie(CatenaProgrammi, ParametroSecondario, BufferRisposte, RegistraRisposte);
    const std::tuple<std::string, int, std::string, bool> statoDiPrima = stato;
    const int genitori = GenitoriInAttesa();
    const int mioCodice = std::exchange(ParametroNumerico, codice);
    const std::string mioTesto = std::exchange(ParametroTesto, std::string(testo));
    CatenaProgrammi = GenitoreInAttesa + "," + CatenaProgrammi;

    const auto esito = AttendiFiglio(nome);
    RisultatoNumerico = std::exchange(ParametroNumerico, mioCodice);
    RisultatoTesto = std::exchange(ParametroTesto, mioTesto);
    // A child that answers has taken this program's entry off the chain.
    if (GenitoriInAttesa() <= genitori) return true;

    stato = statoDiPrima;
    RisultatoNumerico = 0;
    RisultatoTesto.clear();
    SalvaVariabili();
    if (!esito) {
        AnnunciaStatoNonSalvato();
    } else if (!esito->started()) {
        SegnalaMancatoAvvio(esito->error);
    } else {
        AnnunciaGuasto("Il programma: " + std::string(nome) + ", si è interrótto senza rispóndere.");
    }
    return false;
}

machine::process::Outcome EseguiComandoScambio(std::string_view comando, std::string_view cartella) {
    RestituisciTasti();
    return machine::process::runLine(comando, cartella);
}

void SegnalaMancatoAvvio(machine::DosError errore) {
    const std::string testo = "Errore n°" + TestoNumero(static_cast<int>(errore));
    const ValoreTemporaneo abbandono(AbbandonaMenu, false);
    machine::console::writeLine(testo);
    Annuncia(testo + ". Il programma non è stato avviàto.");
}
