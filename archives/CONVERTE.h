// Carrying the records of the current archive over to other fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/FORMADBF.h"

struct ValoreConvertito {
    std::optional<std::string> valore;  // as long as the new field; nothing for a text that is no date
    bool troncato = false;
};
ValoreConvertito ConvertiValore(const CampoArchivio& da, const CampoArchivio& a, std::string_view valore);

// Each field takes the data of the present field named in `origini`, or none for 0. False when the archive
// has been left as it was.
bool RiscriviConNuoviCampi(const Campi& campi, const std::vector<int>& origini);
