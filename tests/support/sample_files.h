// Small sound files in the formats of other programs. Texts are given in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support::samples {

using Texts = std::vector<std::string>;

std::string lines(const Texts& texts);
std::string littleEndian(std::uint64_t value, int size);
std::string padded(std::string text, std::size_t size, char filler = ' ');
std::uint32_t checksum(const std::string& bytes);

struct Field {
    std::string name;
    char type;
    int length, decimals = 0;
};
// A DBF file. A record's first text is its deletion mark.
std::string table(const std::vector<Field>& fields, const std::vector<Texts>& records);
// Four records with a field of each type, and their memo file.
std::string friendsTable();
std::string friendsMemos();

// Each entry is stored uncompressed, and holds its own name.
std::string zipOf(const Texts& names);

}  // namespace support::samples
