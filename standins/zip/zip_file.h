// A ZIP file on one of the machine's drives. libzip never sees a host path: it reads and writes through File.
#pragma once

#include <zip.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace archiver {

std::time_t toTime(machine::FileStamp stamp);
machine::FileStamp toStamp(std::time_t time);

class ZipFile {
public:
    enum class Trouble { none, unreadable, unwritable, diskFull, stopped };

    // A file that is absent or empty opens as an archive with no entries.
    explicit ZipFile(const std::string& path);
    ZipFile(const ZipFile&) = delete;
    ~ZipFile();

    // Null when the file is not a ZIP file.
    zip_t* handle() const { return zip_; }
    // Adds or replaces an entry. The file is read only by save.
    bool add(const std::string& storedName, const std::string& path, const machine::FileInfo& info);
    // The old archive stays whole unless this returns Trouble::none.
    Trouble save();

private:
    class Source;
    std::vector<std::unique_ptr<Source>> sources_;
    Trouble trouble_ = Trouble::none;
    zip_t* zip_ = nullptr;
};

}  // namespace archiver
