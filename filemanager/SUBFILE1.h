// What is known of a single file. The module needs only the library: the archives program links it alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"

// Read-only, hidden, system and archive; none for a file that does not exist.
machine::Attributes AttributiFile(std::string_view nome);
bool FileProtetto(std::string_view nome);

struct MisuraFile {
    std::int64_t dimensione = 0;
    machine::FileStamp dataOra;
};
// All zeros for a file that cannot be opened.
MisuraFile DataOraFile(std::string_view nome);

// From "dd-mm-yy" and "hh:mm:ss". Years below 80 are of this century.
machine::FileStamp ImpaccaDataOra(std::string_view data, std::string_view ora);
