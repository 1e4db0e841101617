// The 8.3 names under which host names are known. Private to the drives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine::storage {

// The same on every computer and in every version: aliases and serial numbers end up in the user's files.
std::uint64_t stableHash(std::string_view bytes, std::uint64_t seed = 0);

// The host name in code page 437 and capitals when it is a valid 8.3 name, else empty.
std::string fittingName(std::string_view hostName);

// The name to try first (attempt 0), and those to try in turn while neighbours hold them. An alias is the
// first letters and a number, which a voice reads as a word and a number: "Relazione finale.text" is
// something like RELA4821.TEX.
std::string dosNameFor(std::string_view hostName, int attempt = 0);

}  // namespace machine::storage
