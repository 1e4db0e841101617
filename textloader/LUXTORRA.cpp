// The text loader: keeps the list of loaded documents right after the current one has been renamed, copied,
// deleted or converted, and starts again the program that works on them.

#include <algorithm>

#include "dialogs/DOMANDA.h"
#include "dialogs/GANCI.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "textloader/BLOCCO.h"
#include "textloader/CONVERTI.h"

namespace {

// Where the loader goes when it has finished.
struct Uscita {
    // Handed to TornaAlProgramma, after the code has been put in ParametroNumerico.
    std::string programma;
    int codice;
};

// The values are the numbers of the menu entries, so their order must match VociProsecuzione.
enum class Prosecuzione { Nuovo = 1, Originale, Entrambi, Nessuno, MenuPrincipale };

// The first digit of the entry code.
TipoDocumenti TipoProgramma() {
    // A code such as 41 means archives; any other first digit means texts.
    return Cifre(ParametroNumerico).starts_with('4') ? TipoDocumenti::Archivi : TipoDocumenti::Testi;
}

Uscita Ripresa(TipoDocumenti tipo) {
    if (tipo == TipoDocumenti::Archivi) return {"ARCHIVI", CodiceArchivi::Ripresa};
    return {"TALPIERO", CodiceLettore::Ripresa};
}

// Call it after the last change to the slots. The list is written first, because its success
// decides whether the waiting work files go to their new slots or back to the old ones. Work
// resumes even if the writing failed.
Uscita Termina(Caricati& caricati) {
    const std::string file = NomeFileStato(caricati.tipo);
    const bool scritto = ScriviElencoCaricati(file, caricati);
    if (!scritto) AnnunciaFileNonScritto(file);
    CompletaSpostamenti(caricati, scritto);
    return Ripresa(caricati.tipo);
}

void CopiaNumeri(const DocumentoCaricato& da, DocumentoCaricato& a, std::initializer_list<int> numeri) {
    for (const int n : numeri) a.Numero(n) = da.Numero(n);
}

// The current slot already describes the converted text, so its whole former state is put back and
// the new paragraphs are dropped.
void RipristinaOriginale(Caricati& caricati, const TestoNuovo& nuovo) {
    ScartaParagrafi(nuovo);
    caricati.Corrente() = nuovo.originale;
}

// Work goes on with the new text.
Uscita Concludi(Caricati& caricati, TestoNuovo& nuovo) {
    // No slot yet means that the new text takes the current one. This must be settled first, since
    // the names of the paragraph files are made from the slot.
    if (nuovo.slot == 0) nuovo.slot = caricati.corrente;
    InstallaTestoConvertito(caricati, nuovo);
    InstallaParagrafi(nuovo);
    // A title that the user has set is kept.
    DocumentoCaricato& testo = caricati.Slot(nuovo.slot);
    if (testo.titolo == NomeFileParlato(nuovo.originale.percorso))
        testo.titolo = NomeFileParlato(testo.percorso);
    return Termina(caricati);
}

Uscita DocumentoCancellato(Caricati& caricati) {
    DocumentoCaricato& documento = caricati.Corrente();
    const std::string soggetto = caricati.tipo == TipoDocumenti::Archivi ? "L'archivio: " : "Il testo: ";
    // A yes keeps the slot, empty and in writing mode, under the same path.
    if (Conferma(soggetto + documento.titolo + ", è stato cancellato. Vuoi riscriverlo")) {
        documento.Numero(NumeroTesto::Lunghezza) = 0;
        documento.Numero(NumeroModo) = ModoScrittura;
        return Termina(caricati);
    }
    TogliSlotCorrente(caricati);
    if (caricati.Conta() > 0) return Termina(caricati);
    // With no document left there is no list to write and no work file waiting to move, so the
    // list file itself goes.
    machine::files::remove(NomeFileStato(caricati.tipo));
    return {"VOLPENTA", static_cast<int>(caricati.tipo)};
}

std::vector<std::string> VociProsecuzione(const TestoNuovo& nuovo) {
    const auto versione = [](const std::string& formato, const std::string& quando) {
        return ", " + formato + Parte::Dettagli + "Versione: " + formato + quando;
    };
    return {
        "≡≡" + nuovo.percorso + "≡" +
            (nuovo.convertito ? versione(nuovo.formatoNuovo, ", come risulta dopo la conversione")
                              : Parte::Dettagli + "Testo prodotto dalla duplicazione"),
        "≡≡" + nuovo.originale.percorso + "≡" +
            (nuovo.convertito ? versione(nuovo.formatoOriginale, ", come era prima della conversione")
                              : Parte::Dettagli + "Testo originale, già esistente prima della duplicazione"),
        "Entrambi",
        "Nessuno",
        "Menù principale" + Parte::Dettagli + "Ritorno al menù principale del programma" + Parte::Tasto +
            "115",
    };
}

// When the new text already has a slot, the third place of the menu's state, that of "Entrambi",
// is marked: both are loaded by then, and AggiungiSlot would give the new one a second slot.
Prosecuzione ChiediProsecuzione(const TestoNuovo& nuovo) {
    ParlaTesto("Proseguire con:");
    Menu menu{.titolo = std::string("≡file per prosecuzione dopo ") +
                        (nuovo.convertito ? "conversione" : "duplicazione"),
              .voci = VociProsecuzione(nuovo),
              .stato = nuovo.slot ? "  a" : ""};
    const CodiceTasto esito = ScegliVoceMenu(menu);
    // The request to leave everything is looked at before the key. Any key but Enter falls back on
    // the original.
    if (AbbandonaMenu) return Prosecuzione::MenuPrincipale;
    return esito == Tasto::Invio ? static_cast<Prosecuzione>(menu.scelta) : Prosecuzione::Originale;
}

void ChiamaColNuovoNome(DocumentoCaricato& testo, const TestoNuovo& nuovo) {
    testo.percorso = nuovo.percorso;
    testo.titolo = NomeFileParlato(nuovo.percorso);
    testo.Numero(NumeroTesto::Modificato) = 0;
}

void AggiungiSlot(Caricati& caricati, TestoNuovo& nuovo) {
    // One step puts the old state back in the current slot and takes out what it held, which
    // becomes the new last slot. With three documents and the second current, the new text gets
    // slot 4 and the second holds the original again.
    DocumentoCaricato testo = std::exchange(caricati.Corrente(), nuovo.originale);
    ChiamaColNuovoNome(testo, nuovo);
    testo.Numero(NumeroTesto::Riservato) = 0;
    caricati.documenti.push_back(testo);
    nuovo.slot = caricati.Conta();
    // A copy has the same content, so the aids of the current slot suit it; a converted text gets
    // its own paragraphs in Concludi.
    if (!nuovo.convertito) CopiaFileDelloSlot(caricati, nuovo.slot);
}

// The loaded document other than the current one whose file a copy has just replaced; 0 when none.
int SlotSostituito(const Caricati& caricati, std::string_view copia) {
    // Canonical paths make different spellings of one file match. If the copy's path has none, the
    // loop does not run and the answer is 0; a slot whose path has none is skipped.
    const auto nome = machine::files::canonicalPath(copia);
    for (int slot = 1; nome && slot <= caricati.Conta(); ++slot) {
        const auto percorso = machine::files::canonicalPath(caricati.documenti[slot - 1].percorso);
        if (slot != caricati.corrente && percorso && *percorso == *nome) return slot;
    }
    return 0;
}

// That slot now holds what the current one holds, under its own name and title: what it knew of the content
// that is gone, its reading aids and marks above all, would lead the reader astray.
void DescriviCopia(Caricati& caricati, int slot) {
    DocumentoCaricato& sostituito = caricati.Slot(slot);
    // Starting from the whole current slot brings over every number not reset below; the path and
    // the title are then put back from the replaced slot.
    DocumentoCaricato copia = caricati.Corrente();
    copia.percorso = sostituito.percorso;
    copia.titolo = sostituito.titolo;
    copia.Numero(NumeroTesto::Riservato) = 0;
    copia.Numero(NumeroTesto::Modificato) = 0;
    sostituito = copia;
    CopiaFileDelloSlot(caricati, slot);
}

// The new text has taken the name of another loaded one, whose slot now describes it.
void PassaAlloSlotEsistente(Caricati& caricati, const TestoNuovo& nuovo) {
    using namespace NumeroTesto;
    DocumentoCaricato& altro = caricati.Slot(nuovo.slot);
    // The slot's other numbers stay its own, among them ConIndice, by which
    // InstallaTestoConvertito decides about the index. After a copy these values are already
    // equal.
    CopiaNumeri(caricati.Corrente(), altro,
                {Formato, NumeroTesto::Posizione, NumeroTesto::Lunghezza, InizioBlocco, FineBlocco});
    altro.Numero(Modificato) = 0;
    // Must follow the copying above, which still needs the new text's numbers from the current
    // slot.
    caricati.Corrente() = nuovo.originale;
}

Uscita SceltaTraDueTesti(Caricati& caricati, TestoNuovo& nuovo) {
    if (nuovo.slot) PassaAlloSlotEsistente(caricati, nuovo);
    const Prosecuzione scelta = ChiediProsecuzione(nuovo);
    // This also sets the new slot, so "Entrambi" goes through the first branch below and the new
    // text becomes current.
    if (scelta == Prosecuzione::Entrambi) AggiungiSlot(caricati, nuovo);
    if (scelta == Prosecuzione::Nuovo || scelta == Prosecuzione::Entrambi) {
        if (nuovo.slot) {
            caricati.corrente = nuovo.slot;
        } else {
            // With "Nuovo" and no slot, the new text takes the place of the original in the list;
            // the original's file is not touched.
            ChiamaColNuovoNome(caricati.Corrente(), nuovo);
        }
        return Concludi(caricati, nuovo);
    }

    // A failure must be heard, even on the way out of everything.
    AbbandonaMenu = false;
    // Even when work does not go on with it, the converted text is written under its chosen name.
    // The current slot then returns to the original before the list is saved.
    InstallaTestoConvertito(caricati, nuovo);
    RipristinaOriginale(caricati, nuovo);
    const Uscita ripresa = Termina(caricati);
    if (scelta == Prosecuzione::Originale) return ripresa;

    // Set again now that the list has been written and its failures announced; "Nessuno" leaves it
    // false.
    AbbandonaMenu = scelta == Prosecuzione::MenuPrincipale;
    const auto modificato = [](const DocumentoCaricato& testo) {
        return testo.Numero(NumeroTesto::Modificato) != 0;
    };
    // A single document with unsaved changes sends the user through the reader's closing before
    // the main menu.
    if (std::ranges::any_of(caricati.documenti, modificato)) return {"TALPIERO", CodiceLettore::Chiusura};
    return {"VOLPENTA", CodiceSelezioneTesti::MenuPrincipale};
}

Uscita TestoConvertito(Caricati& caricati) {
    auto nuovo = LeggiConversione(caricati.Corrente());
    // Nothing has been changed yet, so the list on the disk is left as it is.
    if (!nuovo) return Ripresa(caricati.tipo);
    const NomeScelto nome = NomeFileConvertito(caricati, *nuovo);
    if (nome == NomeScelto::Rinuncia) {
        RipristinaOriginale(caricati, *nuovo);
        return Termina(caricati);
    }
    // Must come while the converted text is still in its work file, and before the length in the
    // current slot is copied to another one.
    OffriConversioneCompleta(caricati.Corrente());
    // With the old name kept, the original has been moved aside, so there are not two texts to
    // choose between.
    return nome == NomeScelto::Conservato ? Concludi(caricati, *nuovo) : SceltaTraDueTesti(caricati, *nuovo);
}

Uscita GestioneTestiCaricati(Caricati& caricati) {
    if (caricati.Conta() == 0) {
        AnnunciaFileMancante(NomeFileStato(caricati.tipo));
        return Ripresa(caricati.tipo);
    }
    // Conversion is told by the main code, deletion and copy by the secondary one; what remains is
    // handled as a change of path.
    if (ParametroNumerico == CodiceCaricatore::Conversione) return TestoConvertito(caricati);
    if (ParametroSecondario == CodiceCaricatore::Cancellato) return DocumentoCancellato(caricati);

    TestoNuovo nuovo{.percorso = ParametroTesto, .originale = caricati.Corrente()};
    if (ParametroSecondario == CodiceCaricatore::Copiato) {
        // One file is never loaded twice.
        nuovo.slot = SlotSostituito(caricati, nuovo.percorso);
        if (nuovo.slot) DescriviCopia(caricati, nuovo.slot);
        return SceltaTraDueTesti(caricati, nuovo);
    }
    // A document moved over another loaded one has taken its file: that slot describes what is gone.
    const int sostituito = SlotSostituito(caricati, nuovo.percorso);
    caricati.Corrente().percorso = nuovo.percorso;
    // Must come before a slot is taken out, since that renames the work files and may lower the
    // current number: with 3 current and 1 removed, the document becomes slot 2. Concludi then
    // works with the new number.
    SeguiNuovoNome(caricati, nuovo.originale.percorso);
    if (sostituito) TogliSlot(caricati, sostituito);
    return Concludi(caricati, nuovo);
}

[[noreturn]] void AvvioCaricaTesti() {
    const TipoDocumenti tipo = TipoProgramma();
    // A list that cannot be read becomes an empty one. That is announced later, except when
    // writing a block, where it just means that the destination is not loaded.
    Caricati caricati{LeggiElencoCaricati(NomeFileStato(tipo)).value_or(ElencoCaricati{}), tipo};
    if (ParametroNumerico == CodiceCaricatore::ScritturaBlocco) {
        // Only the destination file is concerned here, so this way leaves without writing the list
        // again.
        ScriviInFileDestinazione(caricati, std::string(ParametroTesto));
        TornaAlProgramma("SWAP");
    }
    const Uscita uscita = GestioneTestiCaricati(caricati);
    ParametroNumerico = uscita.codice;
    TornaAlProgramma(uscita.programma);
}

}  // namespace

// Words are compared whole and in lower case; any other gives an empty string.
std::string CorreggiPronuncia(std::string_view parola) {
    if (parola == "directory") return "direttrice";
    if (parola == "mouse") return "màus";
    if (parola == "write") return "vràit";
    if (parola == "html") return "àcca ti èmme èlle";
    return {};
}

int main(int argc, char** argv) {
    AvviaProgramma("LUXTORRA", argc, argv);
    AvvioCaricaTesti();
}
