// The entries of an archive as the machine sees them: under 8.3 names, and without the unsafe ones.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

#include "platform/files.h"

namespace archiver {

struct Name {
    std::string alias;     // 8.3, and the only one in its folder of the archive
    std::string longName;  // UTF-8
};

struct Entry {
    zip_uint64_t index = 0;
    std::vector<Name> folders;
    Name name;         // empty for the entry of a folder
    std::string path;  // the aliases, with "/" after each folder
    std::uint64_t size = 0;
    machine::FileStamp stamp;

    bool isFolder() const { return name.alias.empty(); }
};

struct Catalogue {
    std::vector<Entry> entries;  // in the order of their paths, so that each folder is one run
    int refused = 0;             // links, devices, absolute paths, paths with ".."
};

Catalogue readCatalogue(zip_t* zip);

}  // namespace archiver
