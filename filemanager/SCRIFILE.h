// Putting one file in its place, for the copy engine: writing, renaming and joining, so that a failure at
// any point loses nothing that the user has not agreed to lose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/COMUNE.h"
#include "platform/files.h"

struct Scrittura {
    Esito esito = Esito::Fatto;
    bool discoPieno = false;
    std::string percorso;  // that of a copy given a long name
};
// Leaves no target that is unfinished: the copy is written beside it and then put in its place. With
// `suDisco` it returns only once the copy is on the disk itself. With `nomeLungo` the copy is a new file of
// the target's folder under that long name.
Scrittura ScriviCopia(machine::File& file, const std::string& origine, const std::string& destinazione,
                      machine::OpenMode modo, bool suDisco, std::string_view nomeLungo = {});

// Within a drive. With `sostituisce` the file takes the place of another in one step.
machine::DosError CambiaNome(std::string_view origine, std::string_view destinazione, bool sostituisce);

// In the order of the join menu.
enum class Unione { InCoda = 1, InCodaConSalto, InTesta, InTestaConSalto };
// After a failure the target is as it was.
Esito UnisciFile(const std::string& origine, const std::string& destinazione, Unione unione);
// Puts in safety the old content of a target whose join was cut short. False when it is still parked.
bool SalvaParcheggio();

// Whether two entries that exist have the same 8.3 name only because their long names share an alias.
bool SoloStessoAlias(std::string_view origine, std::string_view destinazione);
struct PostoProprio {
    std::string percorso;  // empty when there is none and none could be made
    bool nuovo = false;
    std::string nomeLungo;  // for a file that is not there: the name that its copy is to take
};
// The entry beside `destinazione` that has the long name of `origine`; for a folder an empty one is made if
// need be.
PostoProprio CercaPostoProprio(std::string_view origine, std::string_view destinazione);

// Gives a file or folder of the temporary folder a name that is never cleared away, and tells the user where
// `cosa` now is. False when it keeps the old one.
bool MettiInSalvo(const std::string& percorso, std::string_view cosa);
