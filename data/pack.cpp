// Turns one readable data file into its stored form: pack SOURCE TARGET.
//
// The source is UTF-8. <2> stands for the byte 2, and so on for every code. A line that begins with # is a
// comment, except for two directives: "#menu" writes the four-byte header of a line file, and "#record 40"
// right-aligns each later line in that many bytes. The target is code page 437 with CR LF.

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/codepage.h"

namespace {

std::string encode(const std::string& line) {
    const std::string text = machine::codepage::fromUtf8(line, '\0');
    if (text.find('\0') != std::string::npos) throw std::runtime_error("a character is not in code page 437");
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto end = text.find_first_not_of("0123456789", i + 1);
        if (text[i] == '<' && end != std::string::npos && end > i + 1 && text[end] == '>') {
            bytes += static_cast<char>(std::stoi(text.substr(i + 1)));
            i = end;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::ifstream source(argv[1]);
    std::string stored;
    std::size_t recordLength = 0;
    int number = 0;
    try {
        for (std::string line; ++number, std::getline(source, line);) {
            if (line == "#menu") stored.append("\0\0\r\n", 4);
            if (line.starts_with("#record ")) recordLength = std::stoul(line.substr(8));
            if (line.starts_with('#')) continue;
            const std::string bytes = encode(line);
            if (recordLength && bytes.size() > recordLength)
                throw std::runtime_error("the record is too long");
            if (recordLength) stored.append(recordLength - bytes.size(), ' ');
            stored += bytes + "\r\n";
        }
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ':' << number << ": " << error.what() << '\n';
        return 1;
    }
    return std::ofstream(argv[2], std::ios::binary) << stored << std::flush ? 0 : 1;
}
