// Drives and disks: the floppy drives, changes of disk, labels, and what is told about a disk on request.
#pragma once

#include <optional>
#include <string>

#include "filemanager/SUBSELF.h"
#include "platform/drives.h"
#include "speech/CODTASTI.h"

int NumeroDischetti();
char LetteraDischetto();
// " da 3 pollici e mezzo,", by the drive type of the set-up memory.
std::string FormatoDischetto(int tipo);
// True once after each change of a removable disk.
bool DiscoSostituito(char unita);

// F4 space used, F5 space free, F6 label, F7 current folder. False when nothing was told: for any other key,
// and after a give-up.
bool AnnunciaInfoDisco(char unita, CodiceTasto tasto);

inline const std::string NessunaEtichetta = "Nessuna etichetta";
// NessunaEtichetta for a disk without one; "" after a give-up.
std::string EtichettaDisco(char unita);
// Nothing, with Interrotto set, after a give-up. The serial number is 0 when it cannot be read.
std::optional<machine::drives::Media> EtichettaESeriale(char unita);
// A failure is announced.
bool ScriviEtichettaESeriale(char unita, const machine::drives::Media& disco);

// "6.22".
std::string VersioneDos();
// Hands the folder to the disk-services program.
void EsameContenuto(const Luogo& luogo);
