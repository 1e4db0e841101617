// The loaded documents as the loader sees them: the numbers of a slot, and the work files that go with it.
#pragma once

#include <string>
#include <vector>

#include "dialogs/CARICATI.h"

// The text reader owns their full meaning.
namespace NumeroTesto {
constexpr int Formato = 1, Riservato = 2, Posizione = 4, ConIndice = 5, Modificato = 6, Lunghezza = 8;
constexpr int InizioBlocco = 9, FineBlocco = 10;
}  // namespace NumeroTesto

enum class TipoDocumenti { Testi = 3, Archivi = 4 };

// A work file of a slot that has moved down, held under a name of no slot's until the list that expects it
// at its new number is on the disk.
struct FileInAttesa {
    std::string attesa, origine, destinazione;
};

struct Caricati : ElencoCaricati {
    TipoDocumenti tipo = TipoDocumenti::Testi;
    std::vector<FileInAttesa> inAttesa;
    // Names that the list on the disk may give to a slot other than the one whose file they hold.
    std::vector<std::string> daSgombrare;

    DocumentoCaricato& Slot(int slot) { return documenti.at(slot - 1); }
    DocumentoCaricato& Corrente() { return Slot(corrente); }
    int Conta() const { return static_cast<int>(documenti.size()); }
};
std::string NomeFileStato(TipoDocumenti tipo);

// "PARAG3.TMP" in the documents folder.
std::string FileDelloSlot(std::string_view prefisso, int slot);
// The slots after it move down, with their work files. These are put in their places by
// CompletaSpostamenti, once the list has been written: at no moment does the list on the disk give a slot
// the work files of another, whenever the program may stop.
void TogliSlotCorrente(Caricati& caricati);
// Takes another slot out the same way; the current one stays current.
void TogliSlot(Caricati& caricati, int slot);
// After the list has been written, or has failed to be, in which case the old one still holds.
void CompletaSpostamenti(Caricati& caricati, bool elencoScritto);
// The copies of an archive taken before its first change follow it to the name that it has been given.
void SeguiNuovoNome(Caricati& caricati, std::string_view vecchio);
// Gives the slot of a copy the reading aids, or the order, of the current one. One that cannot be copied is
// removed, and when even that fails the user hears of it.
void CopiaFileDelloSlot(const Caricati& caricati, int nuovo);

// Puts the files, one after the other, in the place of the destination, which is never left half written.
// A failure is announced.
bool ComponiFile(const std::string& destinazione, const std::vector<std::string>& parti);
void AnnunciaFileMancante(std::string_view nome);
