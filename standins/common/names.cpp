/*
 * Lays a name and a pattern out in the same eleven places, so that wildcards are compared or
 * filled in place by place. Both matches and applyPattern rest on fixedForm for this, which also
 * makes them blind to case. The other functions stand alone: two deal with the slashes of paths,
 * and two turn a packed stamp into calendar fields and back.
 */
#include "standins/common/names.h"

#include <algorithm>

#include "platform/command_line.h"

namespace tools {
namespace {

using machine::command::capitals;

constexpr std::size_t stemLength = 8, extensionLength = 3;

std::string field(std::string_view text, std::size_t length) {
    const auto star = text.find('*');
    std::string result = capitals(text.substr(0, star));
    result.resize(length, star == std::string_view::npos ? ' ' : '?');
    return result;
}

// Eight places and three, padded with blanks, "*" spread into "?".
std::string fixedForm(std::string_view name) {
    // Without a point this is the size of the name, and the second std::min then keeps substr from
    // starting beyond the end, which would throw.
    const auto point = std::min(name.find('.'), name.size());
    return field(name.substr(0, point), stemLength) +
           field(name.substr(std::min(point + 1, name.size())), extensionLength);
}

}  // namespace

bool matches(std::string_view name, std::string_view pattern) {
    // A "?" also fits a padding blank, so "A?.TXT" takes A.TXT. A bare "*" leaves the extension
    // blank, and so fits only names without one.
    return std::ranges::equal(fixedForm(name), fixedForm(pattern),
                              [](char c, char wanted) { return wanted == '?' || wanted == c; });
}

std::string applyPattern(std::string_view name, std::string_view pattern) {
    if (!machine::command::hasWildcards(pattern)) return std::string(pattern);
    const std::string source = fixedForm(name);
    std::string stem, extension;
    std::size_t place = 0;
    for (char c : fixedForm(pattern)) {
        // With AB.TXT, "X?Z.*" gives XBZ.TXT: the B comes from the second place. A "?" over a
        // blank yields a blank, which the next line leaves out.
        if (c == '?') c = source[place];
        if (c != ' ') (place < stemLength ? stem : extension) += c;
        ++place;
    }
    return extension.empty() ? stem : stem + '.' + extension;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    return std::string(folder) + (machine::command::namePart(folder).empty() ? "" : "\\") + std::string(name);
}

std::string withoutFinalSlash(std::string_view path) {
    if (path.size() > 1 && path.ends_with('\\') && !path.ends_with(":\\")) path.remove_suffix(1);
    return std::string(path);
}

Calendar unpack(machine::FileStamp stamp) {
    // The time 25540 is 12 << 11, 30 << 5 and 4 together: 12:30:08, as seconds are counted in
    // twos.
    return {1980 + (stamp.date >> 9), stamp.date >> 5 & 15, stamp.date & 31,
            stamp.time >> 11,         stamp.time >> 5 & 63, (stamp.time & 31) * 2};
}

machine::FileStamp pack(Calendar time) {
    // Only the year is checked, whose seven bits reach from 1980 to 2107. Any other field out of
    // its range would spill into its neighbour's bits.
    if (time.year < 1980) time = {1980, 1, 1, 0, 0, 0};
    if (time.year > 2107) time = {2107, 12, 31, 23, 59, 58};
    return {static_cast<std::uint16_t>((time.year - 1980) << 9 | time.month << 5 | time.day),
            static_cast<std::uint16_t>(time.hour << 11 | time.minute << 5 | time.second / 2)};
}

}  // namespace tools
