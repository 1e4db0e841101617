// Conditions on the fields of a record, and the dialogue in which the user sets them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/FORMADBF.h"

enum class TipoCondizione {
    Uguale,
    Minore,
    Maggiore,
    Compreso,
    Contenente,
    NonContenente,
    LunghezzaUguale,
    LunghezzaMinore,
    LunghezzaMaggiore,
    LunghezzaCompresa,
    Vuoto,
    Pieno,
    Vero,
    Falso,
};

class Condizione {
public:
    // The values are as the user typed them.
    Condizione(const CampoArchivio& campo, TipoCondizione tipo, std::string_view valore1 = {},
               std::string_view valore2 = {});
    bool Soddisfatta(std::string_view record) const;

private:
    CampoArchivio campo_;
    TipoCondizione tipo_;
    std::string valore1_, valore2_;
    int numero1_, numero2_;
};

// On the fields of the current archive, for a purpose such as "il contèggio". Nothing after Esc.
std::optional<std::vector<Condizione>> ChiediCondizioni(const std::string& scopo);
