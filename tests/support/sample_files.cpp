/*
 * Builds small text, DBF, memo and ZIP files in memory as byte strings. The format builders put
 * fixed-width fields together from the number and padding helpers, so each width given is part of
 * the format.
 */
#include "tests/support/sample_files.h"

#include "platform/codepage.h"

namespace support::samples {

using machine::codepage::fromUtf8;

std::string lines(const Texts& texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += fromUtf8(text) + "\r\n";
    return bytes;
}

// Lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes that do not fit are dropped.
std::string littleEndian(std::uint64_t value, int size) {
    std::string bytes;
    for (; size > 0; --size, value >>= 8) bytes += static_cast<char>(value);
    return bytes;
}

// Also cuts a text that is longer than the size.
std::string padded(std::string text, std::size_t size, char filler) {
    text.resize(size, filler);
    return text;
}

std::uint32_t checksum(const std::string& bytes) {
    // All bits are set at the start and inverted at the end, so an empty string gives 0.
    std::uint32_t sum = ~0u;
    for (const char byte : bytes) {
        sum ^= byte;
        for (int bit = 0; bit < 8; ++bit) sum = (sum >> 1) ^ (sum & 1 ? 0xEDB88320 : 0);
    }
    return ~sum;
}

// Every record needs one text more than there are fields, as the deletion mark comes first and
// field i takes text i + 1.
std::string table(const std::vector<Field>& fields, const std::vector<Texts>& records) {
    std::string descriptors, body;
    // Starts at 1 for the deletion mark, which takes a byte of each record. The friends' table
    // comes to 1+20+12+8+8+1+10 = 60.
    int recordSize = 1;
    bool hasMemo = false;
    for (const auto& [name, type, length, decimals] : fields) {
        descriptors += padded(
            padded(padded(name, 11, 0) + type, 16, 0) + littleEndian(length, 1) + littleEndian(decimals, 1),
            32, 0);
        recordSize += length;
        hasMemo |= type == 'M';
    }
    for (const Texts& record : records) {
        body += record[0];
        for (std::size_t i = 0; i < fields.size(); ++i)
            body += padded(fromUtf8(record[i + 1]), fields[i].length);
    }
    // The 33 is the 32-byte header and the '\r' that closes the descriptors. Six fields give 6 *
    // 32 + 33 = 225, the offset of the first record.
    const std::string header = (hasMemo ? "\x83\x19\3\1" : "\3\x19\3\1") + littleEndian(records.size(), 4) +
                               littleEndian(descriptors.size() + 33, 2) + littleEndian(recordSize, 2);
    return padded(header, 32, 0) + descriptors + '\r' + body + '\x1A';
}

std::string friendsTable() {
    return table({{"NOME", 'C', 20},
                  {"TELEFONO", 'C', 12},
                  {"NATO", 'D', 8},
                  {"SALDO", 'N', 8, 2},
                  {"SOCIO", 'L', 1},
                  {"NOTE", 'M', 10}},
                 {{" ", "Rossi Niccolò", "0612345678", "19700228", "  120.50", "T", "         1"},
                  {" ", "Bianchi", "", "", "", "", ""},
                  {"*", "Verdi", "02-99", "20000229", "   -3.00", "F", "         2"},
                  {" ", "Ébano", "113", "20251231", "99999.99", "F", ""}});
}

std::string friendsMemos() {
    // Blocks are 512 bytes long. Block 0 names 3 as the next free one, and the two notes begin at
    // blocks 1 and 2, the numbers in the table's NOTE field.
    return padded(littleEndian(3, 4), 512) + padded(lines({"Prima nota.", "Due righe."}) + "\x1A\x1A", 512) +
           "Altra nota\x1A\x1A";
}

std::string zipOf(const Texts& names) {
    std::string entries, directory;
    for (const std::string& name : names) {
        const std::string size = littleEndian(name.size(), 4);
        // This part is the same in the local and the central header. The 8 bytes of the number 10
        // are the version and zeros for flags, method and time. The last size, in 4 bytes, serves
        // as the name's length and an extra length of zero.
        const std::string common = littleEndian(10, 8) + littleEndian(0x5A61, 2) +
                                   littleEndian(checksum(name), 4) + size + size + size;
        // The entry's offset is the size of entries so far, so this must come before the entry is
        // appended.
        directory += "PK\1\2" + littleEndian(10, 2) + common + std::string(10, '\0') +
                     littleEndian(entries.size(), 4) + name;
        entries += "PK\3\4" + common + name + name;
    }
    const std::string count = littleEndian(names.size(), 2);
    // The offset of the directory takes 4 of the 6 bytes, and the other two are an empty comment's
    // length.
    return entries + directory + "PK\5\6" + littleEndian(0, 4) + count + count +
           littleEndian(directory.size(), 4) + littleEndian(entries.size(), 6);
}

}  // namespace support::samples
