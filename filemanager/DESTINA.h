// Where files go: the choice of the other side, and the staging folder through which they reach another
// diskette in the same drive.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "filemanager/SELFILE1.h"

// How the destination was chosen. The place itself is that of the other side.
struct Arrivo {
    bool nuovoDisco = false;  // its folder is chosen only after the change of diskette
    bool allaRadice = false;
    AzioneCartella azione = AzioneCartella::Nessuna;

    bool SuFileEsistente() const {
        return azione == AzioneCartella::UnicoFile || azione == AzioneCartella::ElencoCompleto ||
               azione == AzioneCartella::Ricerca;
    }
};

// Every routine here leaves Interrotto set when it gives false or nothing.

// With `ancheFile` the user may name a file as well as a folder. The words complete "la destinaziòne".
std::optional<Arrivo> ScegliDestinazione(bool ancheFile, std::string_view parole);
bool ApriLatoDestinazione(Arrivo& arrivo, bool ancheFile);
// The name of the file, for an action that is SuFileEsistente. A search takes the other side to its folder.
std::optional<std::string> ScegliFileDiArrivo(AzioneCartella azione, Filtro tipo);

// Has the work write into the destination or, for a new diskette, into the staging folder, whose content is
// then moved there. The work reports a failure in Interrotto. With `sposta` the staged files are the only
// ones left: any that do not reach the diskette are put in a safe folder, which is announced.
bool PortaADestinazione(const Arrivo& arrivo, bool sposta, const std::function<void(Luogo&)>& lavoro);
void AnnunciaFineCopia(bool sposta);

// The steps of that road, for a caller that takes another.
std::optional<Luogo> PreparaDestinazione(const Arrivo& arrivo, bool sposta);
// Asks for the new diskette until the source one is out of the other side's drive.
bool CambioDisco();
// The other way: asks for the source diskette until it is back in the drive.
bool RimettiDiscoDiOrigine();
void EliminaCartellaDiTransito();

// Tells the user where to find what a move or a join, cut short, has left in the temporary folder.
void SalvaLavoriInterrotti();
