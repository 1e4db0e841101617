#include "doscommands/PROGRAMM.h"

#include "archives/SALVATMP.h"
#include "dialogs/AVVISI.h"
#include "dialogs/CARICATI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "doscommands/MANUTENZ.h"
#include "doscommands/VOCIPROG.h"
#include "filemanager/SUBSELF.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"

namespace {

const std::string Contesto = "PROGRAMM", Lettore = "TALPIERO";
constexpr CodiceTasto TastoManutenzione = Tasto::F5, TastoBatch = Tasto::F6;

void EseguiVoce(const VoceProgramma& voce) {
    // The batch leads back to the program that wrote it.
    const ValoreTemporaneo ritorno(ProgrammaCorrente, "NAVROMEN");
    ScriviBatchUscita(voce.comando, voce.ausilio);
}

// The new batch file, which entry n now runs; "" when none was made.
std::string TrasformaInBatch(VoceProgramma voce, int n) {
    if (!Conferma(
            "Alla voce: " + voce.testo +
            ", non è associàto un ≡file ≡batch, ma un comando semplice. Vuoi trasformarlo in un ≡file ≡batch"))
        return {};
    const auto percorso = [](int k) { return CartellaProgrammi + "DATI\\~" + Cifre(k) + ".BAT"; };
    int libero = 0;
    while (DimensioneFile(percorso(libero)) > 0) ++libero;
    const std::string batch = percorso(libero);
    if (!ScriviInteroFile(batch, TestoDelleRighe({"@ ECHO OFF", voce.comando}),
                          FileDiLavoro::Cura::SuDisco)) {
        AnnunciaFileNonScritto(batch);
        return {};
    }
    voce.comando = batch;
    if (SostituisciVoceProgramma(n, voce)) return batch;
    machine::files::remove(batch);
    return {};
}

// The loaded documents stay set aside until the reader comes back with CodiceComandi::RipristinoTemp.
void ApriNelLettore(const std::string& batch, const std::string& titolo) {
    if (!ProgrammaPresente(Lettore))
        return Annuncia("Il programma: " + Lettore + ", non è disponìbile.", Annuncio::Errore);
    const DocumentoCaricato testo{
        .percorso = batch, .titolo = titolo, .numeri = {1, 0, ModoScrittura, 0, 0, 0, -1}};
    SalvaCartellaTemp("TEMP");
    if (!ScriviElencoCaricati(PercorsoElencoTesti(), {OrigineElenco::ComandiDos, 1, {testo}})) {
        RipristinaCartellaTemp("TEMP");
        return AnnunciaFileNonScritto(PercorsoElencoTesti());
    }
    ParametroNumerico = CodiceLettore::Apertura;
    ChiamaProgramma(Lettore);
}

void ModificaBatch(const VoceProgramma& voce, int n) {
    const std::string file = Maiuscole(FileDelComando(voce.comando));
    const std::string batch =
        file.ends_with(".BAT") ? PercorsoReale(file).value_or(file) : TrasformaInBatch(voce, n);
    if (!batch.empty()) ApriNelLettore(batch, voce.testo);
}

}  // namespace

void MenuProgrammi() {
    ImpostaContesto(Contesto);
    if (MenuProgrammiVuoto()) {
        if (Conferma("Il menù dei progràmmi non è stato preparàto. Vuoi costruìrlo adèsso", true))
            AggiungiVociProgrammi();
        return;
    }
    const TastiLocali tasti{{
        "5: Manutenzione menù programmi" + Parte::Dettagli +
            "Aggiunta, modifica o cancellazione di voci del menù dei programmi",
        "6: Editazione ≡file ≡batch" + Parte::Dettagli +
            "Modifica del ≡file ≡batch contenente i comandi associati alla voce del menù dei programmi selezionata",
    }};
    do {
        ImpostaContesto(Contesto);  // every confirmed menu item replaces it
        MenuFile menu{.nome = PercorsoProgrammi(), .titolo = "programmi", .tastiLocali = tasti};
        const CodiceTasto tasto = MenuDaFile(menu);
        if (tasto == Tasto::Esc || menu.scelta == 0) return;
        switch (tasto) {
            case Tasto::Invio: EseguiVoce(ScomponiVoceProgramma(menu.riga)); break;
            case TastoManutenzione: ManutenzioneProgrammi(); break;
            case TastoBatch: ModificaBatch(ScomponiVoceProgramma(menu.riga), menu.scelta); break;
        }
    } while (!MenuProgrammiVuoto());
}
