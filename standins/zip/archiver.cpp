/*
 * Sorts the words of a command line into options, archive and names, and replaces each @list by
 * its lines. parseRequest leaves the lists unopened; expandLists reads them through appendLines,
 * and one unreadable list voids the whole result. Separate helpers report errors and look for Esc
 * among the waiting keys.
 */
#include "standins/zip/archiver.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace archiver {
namespace {

bool appendLines(const std::string& path, std::vector<std::string>& lines) {
    auto file = File::open(path, OpenMode::read);
    if (!file) return false;
    std::string text(file->size(), '\0');
    if (*file->read(text) != text.size()) return false;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        // The two characters of a CR LF pair have an empty piece between them, dropped below:
        // "A\r\nB" splits into "A", "" and "B" but adds two names.
        end = std::min(text.find_first_of("\r\n\x1A", start), text.size());
        const auto line = command::trimmed(std::string_view(text).substr(start, end - start));
        if (!line.empty()) lines.emplace_back(line);
    }
    return true;
}

}  // namespace

bool Request::wantsHelp() const {
    return archive.empty() || std::ranges::count(options, "?") > 0;
}

Request parseRequest(const std::vector<std::string>& words) {
    Request request;
    for (const auto& word : words) {
        // Tested first, so that "-r A -P" gives the option R, the archive A.ZIP and the name "-P".
        if (!request.archive.empty())
            request.names.push_back(command::unquoted(word));
        else if (word.starts_with('-') || word.starts_with('/'))
            request.options.push_back(command::capitals(word.substr(1)));
        else
            request.archive = command::capitals(command::unquoted(word));
    }
    if (!request.archive.empty() && command::namePart(request.archive).find('.') == std::string::npos)
        request.archive += ".ZIP";
    return request;
}

std::optional<std::vector<std::string>> expandLists(const std::vector<std::string>& words,
                                                    const std::function<bool(const std::string&)>& isName) {
    // Only a lack of words means "*.*". A list without names gives an empty result.
    if (words.empty()) return std::vector<std::string>{"*.*"};
    std::vector<std::string> names;
    for (const auto& word : words) {
        if (!word.starts_with('@') || isName(word))
            names.push_back(word);
        else if (!appendLines(word.substr(1), names))
            return std::nullopt;
    }
    return names;
}

int fail(int code, const std::string& message) {
    console::writeError(message);
    return code;
}

bool escapePressed() {
    constexpr char escape = 27;
    if (!keyboard::peek()) return false;
    std::vector<InputEvent> others;
    while (const auto event = keyboard::read()) {
        if (event->kind == InputEvent::Kind::key && event->character == escape) return true;
        others.push_back(*event);
    }
    // Last read goes back first, which restores the order of typing.
    std::for_each(others.rbegin(), others.rend(), keyboard::putBack);
    return false;
}

}  // namespace archiver
