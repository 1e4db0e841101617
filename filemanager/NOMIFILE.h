// File names: their fixed form of twelve characters, wildcard patterns, and the check of a typed name.
// The module also holds the programs' body of GancioVerificaCampo.
#pragma once

#include <string>
#include <string_view>

constexpr int LunghezzaNomeFisso = 12;
inline const std::string ChiaveUniversale = "????????.???";

// "LETTERA  TXT". As DOS does, both cut the name to eight characters and the extension to three.
std::string NomeInFormatoFisso(std::string_view nome);
// "A???????.T?T" from "a*.t?t"; an empty pattern stays empty.
std::string ChiaveInFormatoFisso(std::string_view chiave);
// "LETTERA.TXT"; whatever follows the twelfth character is ignored.
std::string NomeDaFormatoFisso(std::string_view fisso);
// The three characters, blanks included.
std::string EstensioneFissa(std::string_view fisso);
// Of a name in readable form.
std::string NomeSenzaEstensione(std::string_view nome);

bool ContieneJolly(std::string_view nome);
// The name may be in fixed or readable form.
bool NomeCorrispondeChiave(std::string_view nome, std::string_view chiaveFissa);
// The new name, readable, that REN would give: each "?" of the pattern keeps the old name's character. Both
// may be in fixed or readable form.
std::string ApplicaChiave(std::string_view chiave, std::string_view nome);

// The type of a field for a path whose last part may hold wildcards but, unlike "PJ", may not be left out.
inline const std::string CampoNuovoNome = "RJ";

enum class ErroreNome { Nessuno, TroppiPunti, NomeLungo, EstensioneLunga, Vuoto, Carattere, DuePunti };
// Tidies the name, asking what each blank stands for, and announces the first fault. The type is that of a
// field: "F" a file, "FJ" a file with wildcards, "D" a folder path.
ErroreNome ControllaNomeFile(std::string& nome, std::string_view tipo);
