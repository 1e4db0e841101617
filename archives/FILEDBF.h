// The record file of the current archive: reading its records, and writing the one in hand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/FORMADBF.h"

// Opens the current slot's file, with its order. A file that is no archive is announced, and the one that was
// open stays so.
bool LeggiIntestazioneDbf();
// After the file has been replaced. When even that fails, no archive is open.
enum class Ordine { Conserva, Ricrea };
bool RiapriArchivio(Ordine ordine);
void ChiudiArchivio();
bool ArchivioAperto();

const StrutturaDbf& Struttura();
int NumeroCampi();
// From 1.
const CampoArchivio& CampoNumero(int campo);
// As the file has it now.
std::string IntestazioneCorrente();
bool ConByteDiFine();

// Gives each record, with its deletion mark, to a visitor that returns whether to go on. False when the
// visitor stopped or a record could not be read, which is announced.
using Visitatore = std::function<bool(int, std::string_view record)>;
bool PerOgniRecord(const Visitatore& conNumero);
bool PerOgniPosizione(const Visitatore& conPosizione);

// The stored forms, one for each field; blank beyond the last record.
using Valori = std::vector<std::string>;
struct RecordLetto {
    Valori valori;
    bool cancellato = false;
    bool illeggibile = false;
};
RecordLetto LeggiRecord(int posizione);
std::string LeggiCampo(int posizione, int campo);

// The record in hand.
inline Valori ValoriRecord;
inline int PosizioneRecord = 0;
inline bool RecordCambiato = false;
inline std::string& ValoreInMano(int campo) {
    return ValoriRecord[campo - 1];
}
bool RecordEsistente();
// A position beyond the last record starts a new one.
void PrendiRecord(int posizione);
// Writes it if it has changed. A failure is announced, and leaves it changed and the file as it was.
bool RegistraRecord();
// One field of an existing record, ahead of the others.
bool RegistraCampo(int campo, std::string_view valore);

void AnnunciaErroreLettura(const std::string& percorso);
