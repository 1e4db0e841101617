// PKZIP: adds files to an archive under their long names.

#include <map>
#include <set>

#include "platform/console.h"
#include "standins/common/names.h"
#include "standins/zip/archiver.h"
#include "standins/zip/zip_file.h"

namespace archiver {
namespace {

using namespace machine::command;

constexpr std::string_view help =
    "Comprime dei file in un file ZIP, nuovo o esistente.\r\n"
    "\r\n"
    "PKZIP [-r] [-P] filezip [nomefile] [@lista]\r\n"
    "\r\n"
    "  -r  Prende anche il contenuto delle sottocartelle.\r\n"
    "  -P  Conserva i percorsi.\r\n";

constexpr Attributes everyFile = attribute::hidden | attribute::system;

struct Options {
    bool recurse = false;
    bool keepPaths = false;
};

// Three are taken and change nothing. Compression (-e) is always the best. The work file (-b) always lies
// beside the archive, which it replaces in one step. An archive (-&) has to fit on one disk.
std::optional<Options> parseOptions(const std::vector<std::string>& words) {
    Options options;
    for (const auto& word : words) {
        if (word.starts_with('E') || word.starts_with('B') || word.starts_with('&')) continue;
        if (word.find_first_not_of("ARP") != std::string::npos) return std::nullopt;
        options.recurse |= word.find('R') != std::string::npos;
        options.keepPaths |= word.find('P') != std::string::npos;
    }
    return options;
}

// A "\" is an ordinary character on the host, but would part folders when the archive is read.
std::string storedName(const std::string& path) {
    const std::string name = *files::longName(path);
    return name.empty() || name.find('\\') != std::string::npos ? files::shortName(name) : name;
}

// The folder as it was written, in long names and without drive. One with ".." is taken from the root.
std::string storedFolder(std::string folder) {
    if (folder.find("..") != std::string::npos) folder = folderPart(*files::canonicalPath(folder + "*.*"));
    std::string stored;
    for (auto end = folder.find('\\'); end != std::string::npos; end = folder.find('\\', end + 1)) {
        const std::string path = folder.substr(0, end), name = namePart(path);
        if (!name.empty() && name != ".") stored += storedName(path) + '/';
    }
    return stored;
}

class Collector {
public:
    Collector(ZipFile& zip, std::string archive, Options options)
        : zip_(zip), archive_(std::move(archive)), options_(options) {
        for (zip_int64_t i = zip_get_num_entries(zip.handle(), 0); i-- > 0;)
            if (const char* name = zip_get_name(zip.handle(), i, 0)) earlier_[capitals(name)].insert(name);
    }

    void take(const std::string& name) {
        const bool wholeFolder = !hasWildcards(name) && files::info(name)->isFolder();
        const std::string pattern = wholeFolder ? tools::joinPath(name, "*.*") : name;
        const std::string folder = folderPart(pattern);
        if (!walk(folder, namePart(pattern), options_.keepPaths ? storedFolder(folder) : "") &&
            !hasWildcards(pattern))
            leaveOut("File non trovato: " + name + ".");
    }

    std::size_t count() const { return added_.size(); }
    bool complete() const { return complete_; }

private:
    // True when some file fits the pattern.
    bool walk(const std::string& folder, const std::string& pattern, const std::string& stored) {
        const auto entries = files::find(folder + pattern, everyFile);
        if (!entries && entries.error() != DosError::noMoreFiles) {
            leaveOut("Impossibile leggere " + folder + pattern + ".");
            return false;
        }
        // With an entry of its own, a folder travels even when it is empty.
        if (options_.recurse && !stored.empty() && pattern == "*.*") {
            const std::string path = tools::withoutFinalSlash(folder);
            add(stored, path, *files::info(path));
        }
        for (const auto& entry : *entries)
            if (const std::string path = folder + entry.name; !files::sameFile(path, archive_))
                add(stored + storedName(path), path, entry);

        bool found = !entries->empty();
        if (!options_.recurse) return found;
        for (const auto& entry : *files::find(folder + "*.*", everyFile | attribute::folder)) {
            if (!entry.isFolder() || entry.name.starts_with('.')) continue;
            const std::string path = folder + entry.name;
            found |= walk(path + '\\', pattern, options_.keepPaths ? stored + storedName(path) + '/' : "");
        }
        return found;
    }

    void add(std::string name, const std::string& path, const FileInfo& info) {
        // An earlier entry that differs only in case is the same file, unless another file has taken it.
        if (const auto& spellings = earlier_[capitals(name)];
            spellings.size() == 1 && !hasTwin(path, name, *spellings.begin()))
            name = *spellings.begin();
        const auto [entry, isNew] = added_.emplace(name, path);
        if (!isNew) {
            if (!info.isFolder() && !files::sameFile(entry->second, path))
                leaveOut("Un altro file ha già il nome di " + path + ".");
        } else if (!zip_.add(name, path, info)) {
            leaveOut("Impossibile aggiungere " + path + ".");
        }
    }

    // Whether the other spelling of a name belongs to a neighbour of this file.
    bool hasTwin(const std::string& path, const std::string& name, const std::string& spelling) const {
        if (spelling == name) return false;
        const auto other = folderPart(path) + files::shortName(spelling.substr(spelling.rfind('/') + 1));
        return added_.contains(spelling) || (files::info(other) && !files::sameFile(other, path));
    }

    void leaveOut(const std::string& message) {
        console::writeError(message);
        complete_ = false;
    }

    ZipFile& zip_;
    std::string archive_;
    Options options_;
    std::map<std::string, std::set<std::string>> earlier_;  // the old entries, by their name in capitals
    std::map<std::string, std::string> added_;              // from the stored name to the file
    bool complete_ = true;
};

int save(ZipFile& zip, const std::string& archive) {
    switch (zip.save()) {
        case ZipFile::Trouble::none: return code::done;
        case ZipFile::Trouble::diskFull:
            return fail(code::fullWhileCompressing,
                        "Il disco è pieno: un file ZIP deve stare su un disco solo.");
        case ZipFile::Trouble::stopped: return fail(code::stopped, "Compressione interrotta.");
        case ZipFile::Trouble::unwritable:
            return fail(code::cannotWrite, "Impossibile scrivere " + archive + ".");
        default: return fail(code::cannotRead, "Impossibile leggere uno dei file da comprimere.");
    }
}

}  // namespace

int compress(const Request& request) {
    if (request.wantsHelp()) return console::write(help) ? code::done : code::cannotWrite;
    const auto options = parseOptions(request.options);
    if (!options || hasWildcards(request.archive))
        return fail(code::badUsage, "Argomenti non validi. Per aiuto: PKZIP /?");
    const auto names = expandLists(request.names, [](const std::string& word) {
        return files::find(word, everyFile | attribute::folder).error() == DosError::none;
    });
    if (!names) return fail(code::cannotRead, "Impossibile leggere la lista dei file.");

    ZipFile zip(request.archive);
    if (!zip.handle())
        return fail(code::badArchiveToUpdate, request.archive + " non è un file ZIP, o è danneggiato.");
    Collector collector(zip, request.archive, *options);
    for (const auto& name : *names) collector.take(name);
    if (collector.count() == 0) return fail(code::nothingToDo, "Nessun file da comprimere.");
    if (const int result = save(zip, request.archive); result != code::done) return result;
    console::writeLine("Voci messe in " + request.archive + ": " + std::to_string(collector.count()) + ".");
    return collector.complete() ? code::done : code::cannotRead;
}

}  // namespace archiver
