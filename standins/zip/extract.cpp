// PKUNZIP: lists an archive, or extracts entries named by their 8.3 paths.

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/codepage.h"
#include "platform/console.h"
#include "standins/common/names.h"
#include "standins/common/pending_file.h"
#include "standins/zip/archiver.h"
#include "standins/zip/catalogue.h"
#include "standins/zip/zip_file.h"

namespace archiver {
namespace {

using namespace machine::command;

constexpr std::string_view help =
    "Estrae i file contenuti in un file ZIP, o li elenca.\r\n"
    "\r\n"
    "PKUNZIP [-d] [-o] [-v] filezip [nomefile] [@lista] [cartella\\]\r\n"
    "\r\n"
    "  -d  Ricrea le sottocartelle.\r\n"
    "  -o  Sostituisce i file esistenti.\r\n"
    "  -v  Elenca soltanto.\r\n";

struct Options {
    bool list = false;
    bool keepFolders = false;
    bool overwrite = false;
};

// Each word is read as a set of letters, so "DO" turns on both folders and overwriting, as "D" and
// "O" apart would. E passes and changes nothing. Another letter, in a word that does not start
// with V, makes the whole command line invalid.
std::optional<Options> parseOptions(const std::vector<std::string>& words) {
    Options options;
    for (const auto& word : words) {
        // The letters after -v choose an order, and the order is always by name.
        if (word.starts_with('V'))
            options.list = true;
        else if (word.find_first_not_of("DEO") != std::string::npos)
            return std::nullopt;
        options.keepFolders |= word.find('D') != std::string::npos;
        options.overwrite |= word.find('O') != std::string::npos;
    }
    return options;
}

// The file manager reads this by column: size 1 to 9, date from 31, time from 41, path from 63.
int list(const std::vector<const Entry*>& entries) {
    const std::string rule = "---------                     --------  -----                 ----\r\n";
    std::string text = "     Byte                     Data      Ora                   Nome\r\n" + rule;
    std::uint64_t total = 0;
    for (const Entry* entry : entries) {
        const auto when = tools::unpack(entry->stamp);
        char columns[128];
        // The widths add up to the columns named above: 9 for the size, 21 blanks up to column 30,
        // 8 for the date, 2 blanks, 5 for the time, 17 blanks up to column 62. The cap keeps a
        // larger size within nine digits, while the total still counts the true size.
        std::snprintf(columns, sizeof columns, "%9u%21s%02d-%02d-%02d  %02d:%02d%17s",
                      static_cast<unsigned>(std::min<std::uint64_t>(entry->size, 999'999'999)), "", when.day,
                      when.month, when.year % 100, when.hour, when.minute, "");
        text += columns + entry->path + "\r\n";
        total += entry->size;
    }
    text += rule + "Voci: " + std::to_string(entries.size()) + ", byte: " + std::to_string(total) + ".\r\n";
    return console::write(text) ? code::done : fail(code::fullWhileExtracting, "Il disco è pieno.");
}

// A name stands for that one file; a pattern reaches into the subfolders too.
std::vector<const Entry*> entriesOf(const Catalogue& catalogue, const std::string& word) {
    // The word is brought to the form of the catalogue's paths: capitals, "/" between folders,
    // none at the start. "\docs\a.txt" gives the folder "DOCS/" and the name "A.TXT".
    std::string folder = capitals(word);
    std::ranges::replace(folder, '/', '\\');
    const std::string name = namePart(folder);
    folder = folderPart(folder);
    if (folder.starts_with('\\')) folder.erase(0, 1);
    std::ranges::replace(folder, '\\', '/');

    const bool isPattern = hasWildcards(name);
    const std::string start = isPattern ? folder : folder + name;
    std::vector<const Entry*> found;
    // The entries must be sorted by path: those that begin with start then lie side by side, and
    // the walk ends at the first that does not. For a plain name the prefix is not enough, since
    // READ would also reach README. The pointers hold only while the catalogue's vector is left
    // unchanged.
    for (auto entry = std::ranges::lower_bound(catalogue.entries, start, {}, &Entry::path);
         entry != catalogue.entries.end() && entry->path.starts_with(start); ++entry)
        if (isPattern ? tools::matches(entry->name.alias, name) : entry->path == start)
            found.push_back(&*entry);
    return found;
}

// No entry has a drive or ends with "\", so the destination cannot be mistaken for one.
std::string takeDestination(std::vector<std::string>& words) {
    // "C:\OUT" and "OUT\" count as destinations, "OUT" does not. The word leaves the list, or it
    // would later be looked up as an entry.
    if (words.empty()) return {};
    std::string last = words.back();
    if (last.starts_with('@') || (last.find(':') != 1 && !last.ends_with('\\'))) return {};
    words.pop_back();
    return last;
}

// Parents come first: for "C:\A\B" with neither folder there, "C:\A" is made on the way back from
// the recursion, then "C:\A\B". An error in a parent is passed up and nothing deeper is tried.
DosError makePath(const std::string& path) {
    if (namePart(path).empty() || files::info(path)->isFolder()) return DosError::none;
    const DosError error = makePath(tools::withoutFinalSlash(folderPart(path)));
    return error == DosError::none ? files::makeFolder(path) : error;
}

// Finds the entries of the drive by their long names. An alias alone does not tell: it may belong to another
// file, which is not to be touched.
class LongNames {
public:
    // The alias that the long name would give is tried first, which can save reading the folder.
    // When that alias belongs to another file, the table of the folder is asked. Names are
    // compared in capitals.
    std::optional<std::string> find(const std::string& folder, const std::string& longName) {
        const std::string wanted = capitals(longName),
                          likely = tools::joinPath(folder, files::shortName(longName));
        if (capitals(*files::longName(likely)) == wanted) return likely;
        const auto& paths = pathsIn(folder);
        const auto known = paths.find(wanted);
        // The table can be older than the folder, because extraction removes and replaces files,
        // so the path found in it must still bear the wanted name.
        if (known == paths.end() || capitals(*files::longName(known->second)) != wanted) return std::nullopt;
        return known->second;
    }

    // Makes the folder when it is not there. A long name that the host refuses gives way to the alias.
    std::optional<std::string> enter(const std::string& parent, const Name& name) {
        // The folder is made under a spare name and then renamed, so a refused name leaves only a
        // folder to remove before the alias is tried. A file that already bears the name ends the
        // attempt.
        for (const auto& longName : {name.longName, codepage::toUtf8(name.alias)}) {
            if (const auto path = find(parent, longName))
                return files::info(*path)->isFolder() ? path : std::nullopt;
            const std::string work = tools::freeWorkName(parent);
            if (files::makeFolder(work) != DosError::none) break;
            if (files::setLongName(work, longName) == DosError::none) {
                // The table of the parent was read before this folder existed. If it were kept,
                // find could miss the folder whenever its alias is not the likely one.
                folders_.erase(parent);
                return find(parent, longName);
            }
            files::removeFolder(work);
        }
        return std::nullopt;
    }

private:
    using Paths = std::map<std::string, std::string>;

    // Read once: the files that are extracted later are not in it.
    const Paths& pathsIn(const std::string& folder) {
        constexpr Attributes everything = attribute::hidden | attribute::system | attribute::folder;
        // One call both looks the folder up and reserves its place, so isNew is true only when the
        // table has still to be filled. Names that begin with "." are passed over, and with them
        // the folder's own "." and "..".
        const auto [known, isNew] = folders_.try_emplace(folder);
        if (isNew)
            for (const auto& entry : *files::find(tools::joinPath(folder, "*.*"), everything))
                if (const auto path = tools::joinPath(folder, entry.name); !entry.name.starts_with('.'))
                    known->second.emplace(capitals(*files::longName(path)), path);
        return known->second;
    }

    std::map<std::string, Paths> folders_;
};

class Extractor {
public:
    Extractor(zip_t* zip, std::string destination, Options options)
        : zip_(zip), destination_(std::move(destination)), options_(options) {}

    // Without -d the entry's folders are ignored and its file goes straight into the destination.
    // With -d each step starts from the path that the step before found or made.
    int extract(const Entry& entry) {
        std::string folder = destination_;
        if (options_.keepFolders)
            for (const Name& name : entry.folders) {
                const auto inner = drive_.enter(folder, name);
                if (!inner)
                    return fail(code::someLeftOut, "Impossibile creare la cartella di " + entry.path + ".");
                folder = *inner;
            }
        return entry.isFolder() ? code::done : extractFile(entry, folder);
    }

private:
    int extractFile(const Entry& entry, const std::string& folder) {
        const auto old = drive_.find(folder, entry.name.longName);
        const std::string path = old.value_or(tools::joinPath(folder, entry.name.alias));
        // The name is noted before the test, so a second entry of that name in the same folder is
        // left out even with -o. Without -d, A/README and B/README both lead to README, and the
        // second would otherwise replace the first.
        const bool isFirst = written_.insert(tools::joinPath(folder, capitals(entry.name.longName))).second;
        if (!isFirst || (old && !options_.overwrite))
            return fail(code::someLeftOut, path + " esiste già: " + entry.path + " non viene estratto.");

        tools::PendingFile target;
        if ((old ? target.open(path) : target.openUnnamed(folder)) != DosError::none)
            return cannotWrite(path);
        if (const int result = inflate(entry, target.file()); result != code::done) return result;
        // Set after the last write, which would change the time again.
        target.file().setStamp(entry.stamp);
        // Taking a program's place would give the entry its right to run.
        const bool replaces = old && !(process::canStart(path) && files::remove(path) == DosError::none);
        // With no old file, or once a program has been removed, the content takes the long name,
        // or the alias when the long name is refused.
        const bool committed =
            replaces ? target.commit() == DosError::none
                     : target.commitAs(entry.name.longName) == DosError::none ||
                           target.commitAs(codepage::toUtf8(entry.name.alias)) == DosError::none;
        return committed ? code::done : cannotWrite(path);
    }

    int inflate(const Entry& entry, File& target) {
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> source(zip_fopen_index(zip_, entry.index, 0),
                                                                       zip_fclose);
        if (!source && zip_error_code_zip(zip_get_error(zip_)) == ZIP_ER_NOPASSWD)
            return fail(code::someLeftOut, entry.path + " è protetto da una parola chiave.");
        for (std::uint64_t size = 0; source;) {
            if (escapePressed()) return fail(code::stopped, "Decompressione interrotta.");
            const auto count = zip_fread(source.get(), block_.data(), block_.size());
            // The end is good only at the size the catalogue gives: 300,000 bytes come as 262,144
            // and 37,856, then 0 with the sum complete. An early end, a read error or a byte too
            // many leaves the loop as damage, before the excess is written. An empty entry is done
            // at the first read.
            if (count == 0 && size == entry.size) return code::done;
            if (count <= 0 || (size += count) > entry.size) break;
            const auto written = target.write({block_.data(), static_cast<std::size_t>(count)});
            if (!written) return cannotWrite(entry.path);
            if (std::cmp_less(*written, count)) return fail(code::fullWhileExtracting, "Il disco è pieno.");
        }
        return fail(code::damaged, entry.path + " è danneggiato.");
    }

    static int cannotWrite(const std::string& path) {
        return fail(code::someLeftOut, "Impossibile scrivere " + path + ".");
    }

    // Borrowed from the ZipFile in extract, which must outlive this object.
    zip_t* zip_;
    std::string destination_;
    Options options_;
    LongNames drive_;
    std::set<std::string> written_;  // without -d, two entries can have one name
    std::string block_ = std::string(256 * 1024, '\0');
};

// Goes on after trouble with one entry, to save what can be saved.
int extractAll(Extractor extractor, const std::vector<const Entry*>& entries) {
    // The highest code is the one returned. From fullWhileExtracting upwards a code ends the loop;
    // lower ones let the next entry be tried.
    int worst = code::done;
    for (const Entry* entry : entries) {
        worst = std::max(worst, extractor.extract(*entry));
        if (worst >= code::fullWhileExtracting) break;
    }
    if (worst == code::done) console::writeLine("Voci estratte: " + std::to_string(entries.size()) + ".");
    return worst;
}

}  // namespace

int extract(const Request& request) {
    if (request.wantsHelp()) return console::write(help) ? code::done : code::fullWhileExtracting;
    const auto options = parseOptions(request.options);
    if (!options) return fail(code::badUsage, "Argomenti non validi. Per aiuto: PKUNZIP /?");
    const auto info = files::info(request.archive);
    if (!info || info->isFolder()) return fail(code::noArchive, "File non trovato: " + request.archive + ".");
    const ZipFile zip(request.archive);
    // ZipFile opens an empty file as an archive with no entries, so the size has to be tested
    // here.
    if (!zip.handle() || info->size == 0)
        return fail(code::damaged, request.archive + " non è un file ZIP, o è danneggiato.");
    const Catalogue catalogue = readCatalogue(zip.handle());

    auto words = request.names;
    const std::string destination = tools::withoutFinalSlash(takeDestination(words));
    const auto names =
        expandLists(words, [&](const std::string& word) { return !entriesOf(catalogue, word).empty(); });
    if (!names) return fail(code::cannotRead, "Impossibile leggere la lista dei file.");
    int result = code::done;
    // Names can overlap, as "*.TXT" and "A.TXT" do, and the set keeps an entry once. Its pointers
    // lead into one vector, so they follow the catalogue's order by path, and so does the listing.
    std::set<const Entry*> chosen;
    for (const auto& name : *names) {
        const auto entries = entriesOf(catalogue, name);
        chosen.insert(entries.begin(), entries.end());
        if (options->list) continue;
        // Refused entries are reported only when the whole archive is asked for. A name without a
        // match is noted in the result, and the other names are still extracted.
        if (name == "*.*" && catalogue.refused > 0)
            result = fail(code::someLeftOut,
                          "Voci pericolose, non estratte: " + std::to_string(catalogue.refused) + ".");
        else if (name != "*.*" && entries.empty())
            result = fail(code::someLeftOut, "Voce non trovata: " + name + ".");
    }
    const std::vector entries(chosen.begin(), chosen.end());
    if (options->list) return list(entries);
    if (makePath(destination) != DosError::none)
        return fail(code::cannotWrite, "Impossibile creare " + destination + ".");
    return std::max(result, extractAll({zip.handle(), destination, *options}, entries));
}

}  // namespace archiver
