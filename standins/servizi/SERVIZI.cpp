// The services program: it does one job, chosen by its entry code, for a program that waits for it.

#include "dialogs/AVVISI.h"
#include "dialogs/RISPOSTE.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/VIDEO.h"
#include "standins/servizi/AIUTI.h"
#include "standins/servizi/IMPOSTA.h"
#include "standins/servizi/LISTE.h"

namespace {

constexpr int UltimaRigaDellEco = 25;

// An announcement is only spoken: the caller's dialog stays in sight, with the echo area below it.
void RestaSulloSchermo(const machine::Screen& schermo) {
    // Puts back the picture that main copied before AvviaProgramma ran.
    machine::video::screen() = schermo;
    ImpostaRighe(RigheSchermo);
    FinestraEcoAttiva = true;
    RigaEco = UltimaRigaDellEco;
}

// Returns the text of the answer.
std::string Servi(int codice, const std::string& testo) {
    switch (codice) {
        case CodiceServizi::AnnuncioMenu: AnnunciaMenu(testo); break;
        case CodiceServizi::AnnuncioCampo: AnnunciaCampo(testo); break;
        case CodiceServizi::CampoNumerico: AnnunciaNumero(testo); break;
        case CodiceServizi::Richiesta: ServiRichiesta(); break;
        // Three entry codes share one job; the context in the text alone decides which help is
        // read.
        case CodiceServizi::Guida:
        case CodiceServizi::GuidaContesto:
        case CodiceServizi::GuidaVoce: LeggiGuida(testo); break;
        case CodiceServizi::Appunti: ElencaAppunti(); break;
        case CodiceServizi::TabellaCaratteri: MostraTabellaCaratteri(); break;
        case CodiceServizi::Data: AnnunciaData(); break;
        case CodiceServizi::Assistenza: ScegliAssistenza(); break;
        case CodiceServizi::Porte: ScegliPorta(testo); break;
        case CodiceServizi::Orologio: RegolaOrologio(); break;
        case CodiceServizi::Avviso: ImpostaAvviso(); break;
        // Only this job and the modem line have an answer in text. The others leave the switch and
        // return an empty one.
        case CodiceServizi::SceltaCarattere: return ChiediCodiceCarattere();
        case CodiceServizi::LineaModem: return ChiediLineaModem(testo);
        // An unknown code is told to the user and still returns normally, so main goes back to the
        // caller as after any other job.
        default: Annuncia("Servìzio non disponìbile.", Annuncio::Errore);
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    const bool collegato = machine::process::attach(argc, argv);
    // Copied before AvviaProgramma, since RestaSulloSchermo needs the screen as the caller left
    // it. Without a successful attach there is none to copy, and a blank one stands in.
    const machine::Screen schermo = collegato ? machine::video::screen() : machine::Screen{};
    AvviaProgramma("SERVIZI");
    const int codice = ParametroNumerico;
    // Only the three jobs that just speak keep the caller's screen.
    if (codice == CodiceServizi::AnnuncioMenu || codice == CodiceServizi::AnnuncioCampo ||
        codice == CodiceServizi::CampoNumerico)
        RestaSulloSchermo(schermo);
    {
        // The block ends the life of this object before control goes back to the caller.
        const DialogoAccessorio accessorio;
        // The job works on its own copy of the request, because the answer replaces it in the same
        // variable. A job without an answer therefore leaves the text empty.
        ParametroTesto = Servi(codice, std::string(ParametroTesto));
    }
    TornaAlProgramma();
}
