#include "filemanager/GSC.h"

#include "dialogs/AVVISI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/ELENCHI.h"
#include "filemanager/ESTERNI.h"
#include "platform/console.h"
#include "speech/SUBAUDIO.h"

namespace {

using machine::drives::Fault;

std::string TestoErrore(ErroreDisco errore, const std::string& unita) {
    switch (errore) {
        case ErroreDisco::NonFormattato:
            return "Il disco nell'unità: " + unita + ", deve essere formattato.\r" +
                   "Premere il tasto: F 5, per eseguire la formattazione, " +
                   "oppure sostituire il disco e premere un tasto diverso da F 5.";
        case ErroreDisco::Protetto:
            return "Il disco nell'unità: " + unita + ", è protetto contro la scrittura.\r" +
                   "Sostituirlo o rimuovere la protezione, poi premere un tasto.";
        default: return "Disco non pronto nell'unità: " + unita + ".\rInserire il disco e premere un tasto.";
    }
}

std::optional<ErroreDisco> ErroreDelGuasto(Fault guasto) {
    switch (guasto) {
        case Fault::writeProtected: return ErroreDisco::Protetto;
        case Fault::notReady: return ErroreDisco::NonPronto;
        case Fault::unformatted: return ErroreDisco::NonFormattato;
        default: return std::nullopt;
    }
}

}  // namespace

bool GestisciErroreDisco(ErroreDisco errore, char unita, std::string_view formato) {
    SegnaleErrore();
    const std::string testo = TestoErrore(errore, {unita}) + "\rEsc, per rinunciare.";
    const bool formattabile = errore != ErroreDisco::Protetto && UnitaRimovibile(unita);
    CodiceTasto tasto = Tasto::Nessuno;
    do {
        const bool conAiuto = tasto == Tasto::F2 && formattabile && errore != ErroreDisco::NonFormattato;
        tasto = MostraMessaggio(testo + (conAiuto ? "\rF 5: formattazione del disco." : ""), Voce::Normale,
                                Attesa::Tasto);
    } while (tasto == Tasto::F1 || tasto == Tasto::F2);

    const bool riprova =
        tasto == Tasto::F5 && formattabile ? FormattaDisco(unita, formato) : tasto != Tasto::Esc;
    // The user may have put in another disk.
    DimenticaCartellaLetta();
    Interrotto = !riprova;
    return riprova;
}

Rimedio GestisciErroreCritico(char unita) {
    const auto critico = LeggiErroreCritico();
    if (!critico) return Rimedio::NonServe;
    const auto errore = ErroreDelGuasto(critico->fault);
    if (!errore) AnnunciaOperazioneImpossibile();
    return errore && GestisciErroreDisco(*errore, unita) ? Rimedio::Riprova : Rimedio::Rinuncia;
}

Rimedio VerificaDiscoPronto(char unita, std::string_view formato) {
    Interrotto = false;
    Rimedio rimedio = Rimedio::NonServe;
    while (UnitaRimovibile(unita) &&
           DimensioneFile(unita + std::string(":\\*.*")) == ErroreDos::PercorsoNonTrovato) {
        const auto critico = LeggiErroreCritico();
        const bool vergine = critico && critico->fault == Fault::unformatted;
        if (!GestisciErroreDisco(vergine ? ErroreDisco::NonFormattato : ErroreDisco::NonPronto, unita,
                                 formato))
            return Rimedio::Rinuncia;
        rimedio = Rimedio::Riprova;
    }
    return rimedio;
}

bool UnitaRimovibile(char unita) {
    return machine::drives::kind(unita) == machine::drives::Kind::removable;
}

bool FormattaDisco(char unita, std::string_view formato) {
    const std::string format = CercaProgrammaNelPath("FORMAT");
    if (format.empty() || !ScriviStatoSintesi("XFORMAT.COM")) {
        MostraMessaggio("Manca il programma: FORMAT. Impossìbile formattare.", Voce::Messaggi);
        return false;
    }
    const std::string disco{unita};
    std::string comando = CartellaProgrammi + "XFORMAT.COM " + format + "# " + disco + ": /V:\"\" /U /BACKUP";
    if (!formato.empty()) comando.append(" /F:").append(formato);
    do {
        ParlaTesto("Formattazione disco: " + disco + ", in corso. Attendere,\n");
        const auto esito = EseguiComandoScambio(comando + "\r");
        SegnaleErrore();
        machine::console::writeLine();
        if (esito.started() && esito.exitCode == 0) {
            ParlaTesto("Formattazione completata.");
            break;
        }
    } while (MostraMessaggio("Attenzione. Non è stato possìbile formattare il disco: " + disco +
                                 ". Controllarlo ed eventualmente sostituirlo.\r"
                                 "Premere un tasto per ritentare, Esc per abbandonare.",
                             Voce::Corrente, Attesa::Tasto) != Tasto::Esc);
    return true;
}

void AnnunciaOperazioneImpossibile() {
    Annuncia("Operazione non possìbile.", Annuncio::Errore);
    Interrotto = true;
}

void AnnunciaPercorsoInesistente(std::string_view percorso) {
    MostraMessaggio("Il percorso: " + PercorsoParlato("", percorso) + ", non esiste.");
}
