// Copying and moving files, disk space, and the phrases in which files, folders and drives are spoken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "speech/FILEDOS.h"

namespace Destinazione {
constexpr std::int64_t InCoda = -1, Crea = -2, CreaSeAssente = -3;
}

// Each side is a name, or a file that the caller has open and keeps. Positions count from 1.
struct Copia {
    std::string origine;
    machine::File* fileOrigine = nullptr;
    std::int64_t daPosizione = 1;
    std::string destinazione;
    machine::File* fileDestinazione = nullptr;
    std::int64_t aPosizione = Destinazione::Crea;
    std::int64_t quanti = FinoAllaFine;
    bool suDisco = false;  // the source is about to go: return only once the copy is on the disk itself
};
// Whether the path names the null device, which takes any file and keeps none.
bool DispositivoNullo(std::string_view percorso);
// What it means for a copy that its target could not be opened.
Esito EsitoApertura(machine::DosError errore);
// A whole file takes its date and long name along. Both also set EsitoFile.
Esito CopiaFile(const Copia& copia);
// A failure is announced and keeps the source. Within a drive only an empty target is replaced.
Esito SpostaFile(std::string_view origine, std::string_view destinazione);
// The announcement of a file that could not be written.
void AnnunciaFileNonScritto(std::string_view destinazione);

// -1 for a drive that does not answer.
struct Spazio {
    std::int64_t totale = -1;
    std::int64_t libero = -1;
    int bytePerCluster = 0;
};
Spazio SpazioDisco(char unita);
std::int64_t SpazioLiberoDisco(char unita);

// Records count from 1; a count of 0 means up to the end of the file.
Esito TraslaRecord(machine::File& file, int primo, int quanti, int spostamento, int lunghezzaRecord);
// False when one is needed and cannot be written.
bool AggiungiSaltoPagina(std::string_view nome);

// The nine last bytes of a listing entry: attribute, time, date, size.
constexpr int LunghezzaCoda = 9;
struct DataEOra {
    std::string data;  // yyyymmdd
    std::string ora;   // hhmmss
};
DataEOra DecodificaDataOra(machine::FileStamp impaccata);

void DiAttendere();
std::string ParolaCartella(bool plurale = false);
std::string DescriviUnita(std::string_view unita);
std::string NomeFileParlato(std::string_view percorso);
std::string PercorsoParlato(std::string_view preposizione, std::string_view percorso);
std::string DescriviFile(std::string_view coda);
