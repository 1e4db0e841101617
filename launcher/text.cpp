/*
 * Cuts, cleans and reads text; the functions that return views copy nothing, so the text given to
 * them must outlive the result, while those that change characters build a new string.
 */
#include "launcher/text.h"

#include <cstdio>

#include "platform/dos_path.h"

namespace launcher {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    // For a text of blanks alone the search gives npos, which min turns into the size, so that the
    // whole text goes; in the next line npos + 1 is 0, which gives an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::string_view trimmedRight(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // "a,,b" gives "a", "" and "b"; "a," gives only "a", since the rest is then empty and ends
        // the loop.
        const auto [piece, rest] = cut(text, separator);
        pieces.push_back(piece);
        text = rest;
    }
    return pieces;
}

std::pair<std::string_view, std::string_view> cut(std::string_view text, char separator) {
    const auto place = text.find(separator);
    if (place == text.npos) return {text, ""};
    return {text.substr(0, place), text.substr(place + 1)};
}

std::string capitals(std::string_view text) {
    std::string result(text);
    for (char& character : result) character = machine::storage::capital(character);
    return result;
}

std::string controlsAsBlanks(std::string_view text) {
    std::string result(text);
    for (char& character : result) {
        if (character < ' ' || character == 127) character = ' ';
    }
    return result;
}

std::string collapseBlanks(std::string_view text) {
    std::string result;
    for (const char character : text) {
        if (character != ' ' || !result.ends_with(' ')) result += character;
    }
    return result;
}

std::optional<std::string> readHostFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return std::nullopt;
    std::string content;
    char bytes[16384];
    while (const std::size_t size = std::fread(bytes, 1, sizeof bytes, file)) content.append(bytes, size);
    // fread gives 0 both at the end and on an error, so ferror must tell them apart before the
    // file is closed. An empty file gives an empty string, not nothing.
    const bool failed = std::ferror(file);
    std::fclose(file);
    return failed ? std::nullopt : std::optional(std::move(content));
}

}  // namespace launcher
