/*
 * Fills drive C: from the installed files and keeps a second launcher out of the same home.
 * `addShippedFiles` checks both folders, then `addMissing` walks the two trees together and hands
 * each missing file to `copyWritable`. The work file has one fixed name per folder, so the
 * `HomeLock` must be held before any copying starts.
 */
#include "launcher/home.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "launcher/output_file.h"
#include "launcher/text.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Through a work file, so that a start cut short leaves no half file to be taken for the user's own.
void copyWritable(const fs::path& source, const fs::path& target) {
    // In the target's own folder, so that the rename stays within one file system.
    const fs::path work = target.parent_path() / "NAVRO.$$$";
    // A start cut short may have left one, and `copy_file` refuses to overwrite.
    fs::remove(work);
    fs::copy_file(source, work);
    // The copy takes over the source's permissions, and shipped files may be read-only.
    fs::permissions(work, fs::perms::owner_write, fs::perm_options::add);
    fs::rename(work, target);
}

void addMissing(const fs::path& source, const fs::path& target) {
    std::map<std::string, fs::path> present;
    for (const auto& entry : fs::directory_iterator(target)) {
        // Keyed in capitals, so that the user's "Readme.txt" counts as the shipped "README.TXT"
        // and no twin appears beside it.
        present.emplace(capitals(entry.path().filename().string()), entry.path());
    }
    for (const auto& entry : fs::directory_iterator(source)) {
        const fs::path name = entry.path().filename();
        const auto found = present.find(capitals(name.string()));
        if (found != present.end()) {
            // A link may lead out of the drive.
            const bool realFolder = fs::is_directory(fs::symlink_status(found->second));
            if (entry.is_directory() && realFolder) addMissing(entry.path(), found->second);
        } else if (entry.is_directory()) {
            // If the start is cut short after this, the next one finds the folder, enters it and
            // completes it.
            fs::create_directory(target / name);
            addMissing(entry.path(), target / name);
        } else {
            copyWritable(entry.path(), target / name);
        }
    }
}

}  // namespace

Installation Installation::under(const std::string& prefix) {
    return {prefix + "/libexec/navro", prefix + "/share/navro/C"};
}

Installation Installation::own() {
    // /usr/bin/navro gives the prefix /usr, and so /usr/libexec/navro and /usr/share/navro/C.
    return under(fs::read_symlink("/proc/self/exe").parent_path().parent_path());
}

void addShippedFiles(const std::string& shippedFiles, const std::string& drive) {
    if (access(shippedFiles.c_str(), R_OK) != 0) {
        throw std::runtime_error("L'installazione è incompleta: manca la cartella " + shippedFiles + ".");
    }
    try {
        fs::create_directories(drive);
        // A drive that cannot be written to is reported even when it lacks nothing.
        if (access(drive.c_str(), W_OK) == 0) return addMissing(shippedFiles, drive);
    } catch (const fs::filesystem_error&) {
        // Its text is in English; ours follows.
    }
    throw std::runtime_error("Impossibile scrivere nella cartella " + drive + ".");
}

HomeLock::HomeLock(const std::string& home) {
    // If the folder could not be made, the `open` below fails and reports it.
    std::error_code ignored;
    fs::create_directories(home, ignored);
    descriptor_ = open((home + "/navro.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor_ < 0) throw std::runtime_error("Impossibile scrivere nella cartella " + home + ".");
    if (!lockFile(descriptor_)) {
        // The destructor does not run when the constructor throws.
        close(descriptor_);
        throw std::runtime_error("NAVRO è già in esecuzione sulla cartella " + home + ".");
    }
}

HomeLock::~HomeLock() {
    // The file stays behind. Its presence alone keeps nobody out; only a failed `lockFile` does.
    close(descriptor_);
}

}  // namespace launcher
