// The bytes of a list of loaded documents, as the tests of the text loader lay it on the disk and expect it.
#pragma once

#include <string>
#include <vector>

#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"

namespace loaded {

// A slot: its path, its title and its ten numbers (those not given are 0).
inline std::string slot(const std::string& path, const std::string& title, std::vector<int> numbers) {
    numbers.resize(10);
    std::string line;
    for (const int number : numbers) line += NumeroPerFile(number);
    return TestoDelleRighe({path, title, "", line, ""});
}

inline std::string list(int current, const std::vector<std::string>& slots) {
    std::string bytes = "\5" + Byte16(current) + Byte16(slots.size()) + FineRiga;
    for (const auto& one : slots) bytes += one;
    return bytes;
}

}  // namespace loaded
