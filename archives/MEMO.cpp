/*
 * Shows the memo of the current field in a separate reader program and takes back what the user
 * wrote. GestisciCampoMemo loads the text, PassaAlLettore exchanges it through a temporary file,
 * and a changed text goes to RegistraMemo or, when emptied, to SvuotaMemo. The field itself holds
 * just the number of the block where the text starts.
 */
#include "archives/MEMO.h"

#include "archives/COPIE.h"
#include "archives/FILEDBF.h"
#include "archives/FILEMEMO.h"
#include "archives/SALVATMP.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "speech/TESTO.h"

namespace {

constexpr int ModoSolaLettura = 1;

// The text as the reader leaves it; nothing when the reader has not done its job.
std::optional<std::string> PassaAlLettore(const std::string& testo, const std::string& titolo, int modo) {
    DocumentoCaricato documento{.percorso = CartellaTemp + "MEMO.TMP", .titolo = titolo};
    documento.Numero(NumeroTipo) = DocumentoTesto;
    documento.Numero(NumeroModo) = modo;

    SalvaCartellaTemp("TEMP");
    const bool pronto =
        ScriviInteroFile(documento.percorso, testo) &&
        ScriviElencoCaricati(PercorsoElencoTesti(),
                             {.origine = OrigineElenco::Memo, .corrente = 1, .documenti = {documento}});
    if (!pronto) AnnunciaFileNonScritto(documento.percorso);
    // The reader is not started unless both the text and the list naming it were written. A
    // failure gives back no text, which the caller treats as no change.
    const bool eseguito = pronto && EseguiProgrammaFiglio("TALPIERO", CodiceLettore::Memo);
    RipristinaCartellaTemp("TEMP");

    const auto risultato = eseguito ? LeggiInteroFile(documento.percorso) : std::nullopt;
    machine::files::remove(documento.percorso);
    return risultato;
}

// The number is set against the right edge: "12" in a field of 10 becomes eight spaces and "12",
// and an empty text becomes all spaces. The record counts as changed when the padded value differs
// from the one in hand.
void ImpostaBlocco(int campo, const std::string& blocco) {
    const std::string valore = AllineaDestra(blocco, CampoNumero(campo).lunghezza);
    if (std::exchange(ValoreInMano(campo), valore) != valore) RecordCambiato = true;
}

// The record lets go of the blocks before they can be given to another text.
void SvuotaMemo(int campo, const std::string& file, const TestoMemo& memo) {
    ImpostaBlocco(campo, "");
    // For a record already in the archive the blocks are freed once the blank field has been
    // written; if that fails they stay taken, since the stored record still points to them.
    if (!RecordEsistente() || RegistraCampo(campo, ValoreInMano(campo))) LiberaTestoMemo(file, memo);
}

void RegistraMemo(int campo, const std::string& file, const TestoMemo& memo, const std::string& testo) {
    do {
        if (const auto blocco = ScriviTestoMemo(file, memo, testo))
            return ImpostaBlocco(campo, Cifre(*blocco));
        AbbandonaMenu = false;
        AnnunciaFileNonScritto(file);
    } while (Conferma("Il testo del mèmo non è stato registràto. Vuoi riprovàre"));
}

}  // namespace

void GestisciCampoMemo() {
    const int campo = Corrente().campoCorrente, blocco = BloccoMemo(ValoreInMano(campo));
    const bool inConsultazione = Corrente().modoImpiego == ModoImpiego::Consultazione;
    // Without a block there is nothing to consult, but in the other modes the empty text goes on,
    // so that a memo can be started.
    if (blocco == 0 && inConsultazione) return;

    const std::string file = PercorsoMemo(Corrente().percorso);
    const auto memo = LeggiTestoMemo(file, blocco);
    if (!memo) return AnnunciaErroreLettura(file);
    // Only the whole of a text may take its place.
    const bool soloLettura = inConsultazione || !memo->intero;
    auto testo =
        PassaAlLettore(memo->testo, CampoNumero(campo).nome + ", dell'archivio: " + Corrente().titolo,
                       soloLettura ? ModoSolaLettura : ModoScrittura);
    if (soloLettura || !testo) return;

    // An end mark inside the text would hide the rest of it.
    std::erase(*testo, FineDati);
    // Compared after the end marks are gone, so a text that differs by those alone counts as
    // unchanged.
    if (*testo == memo->testo) return;
    Corrente().archivioModificato = 1;
    NotaInScrittura(SlotCorrente);
    testo->empty() ? SvuotaMemo(campo, file, *memo) : RegistraMemo(campo, file, *memo, *testo);
    AnnotaScrittura();
}
