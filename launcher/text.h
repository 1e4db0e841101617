// The small text routines that options, script and transcript share.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace launcher {

std::string_view trimmed(std::string_view text);
// Of blanks only.
std::string_view trimmedRight(std::string_view text);
// The pieces between separators; nothing follows a final separator.
std::vector<std::string_view> split(std::string_view text, char separator);
// What precedes the first separator and what follows it.
std::pair<std::string_view, std::string_view> cut(std::string_view text, char separator);
std::string capitals(std::string_view text);
std::string controlsAsBlanks(std::string_view text);
std::string collapseBlanks(std::string_view text);

// Nothing unless the whole text is the number.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// Nothing when the host file cannot be read.
std::optional<std::string> readHostFile(const std::string& path);

}  // namespace launcher
