// The loaded archives, each in its slot with the state of the work on it, and the list that keeps them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/CARICATI.h"
#include "dialogs/VOCEMENU.h"

// Also the first three items of the archive menu.
enum class ModoImpiego { Nessuno = 0, Consultazione = 1, Modifica = 2, Immissione = 3 };

// The slot of a text is carried as it is: its numbers have other meanings.
struct Slot {
    std::string percorso;
    std::string titolo;
    StatoVoci campiNomeLetto;
    StatoVoci campiConsultati;

    int tipoDocumento = DocumentoArchivio;
    int secondoNumero = 0;
    ModoImpiego modoImpiego = ModoImpiego::Nessuno;
    int posizioneCorrente = 0;
    int campoCorrente = 0;
    int archivioModificato = 0;
    int campoScelto = 0;
    int numeroRecord = 0;
    int recordSelezionati = 0;
    int decimoNumero = 0;

    bool DiArchivio() const { return tipoDocumento == DocumentoArchivio; }
};

// From 1: slot 0 is where one waits while the others shift.
inline std::vector<Slot> Caricati(1);
inline int SlotCorrente = 0;
inline int NumeroCaricati() {
    return std::ssize(Caricati) - 1;
}
inline Slot& Corrente() {
    return Caricati[SlotCorrente];
}

// Asks the main loop to go straight into the current slot's way of working.
inline bool RipresaModo = false;

// False when the list is missing, damaged or empty.
bool LeggiStatoArchivi();
// Also leaves the current archive's path in ParametroTesto. A failure is announced.
bool ScriviStatoArchivi();
// The list is written first. Returns, having said why, only when the program cannot be left.
void PassaAlProgramma(std::string_view nome, int codice, std::string_view testo = {});
// For a current slot that is a text. Returns as above.
void PassaAlProgrammaDelDocumento();
// Says so when it is not.
bool ProgrammaDisponibile(std::string_view nome);

// True, with a message, when writing that file, or the memo file that goes with it, would overwrite a loaded
// archive or its memos.
bool RifiutaDestinazione(const std::string& percorso, bool conMemo);

// "dell'archivio", "degli archivi".
std::string ArticoloEDocumento(std::string_view preposizione, int numero = 1);
