// Files and folders of the machine's drives, under DOS rules.
//
// Paths are DOS paths in code page 437: case-blind, with "\", absolute or relative to the current drive and
// to each drive's current folder. No path reaches outside its drive. "NUL" is a device in every folder.
// A disk that is absent, unformatted or write-protected makes the call fail and leaves a critical error
// (drives.h); the code is then pathNotFound for a search, fileNotFound for a deletion or a change of
// attributes, and DosError::critical for everything else.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace machine {

using Attributes = std::uint8_t;
namespace attribute {
constexpr Attributes none = 0, readOnly = 1, hidden = 2, system = 4, label = 8, folder = 16, archive = 32;
}

// Local time packed as in a directory entry, in steps of two seconds from 1980 to 2107.
struct FileStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    auto operator<=>(const FileStamp&) const = default;
};

// What a file is, whatever name or drive letter reaches it: two entries that lead to one file share it.
struct FileIdentity {
    std::uint64_t device = 0, node = 0;  // 0 for a device or the volume label
    bool operator==(const FileIdentity&) const = default;
};

struct FileInfo {
    std::string name;  // 8.3 in capitals: the host name or its alias
    Attributes attributes = attribute::none;
    FileStamp stamp;
    std::int64_t size = 0;
    FileIdentity identity;  // of the file that a link leads to
    bool isFolder() const { return attributes & attribute::folder; }
};

enum class OpenMode {
    create,  // empties an existing file
    readWrite,
    read,
    readWriteOrCreate,
    createNew,  // whatever has that name already is accessDenied
};

// An open file. Nothing is buffered, and offsets count from 0.
class File {
public:
    // A file that has to be made takes the long host name of `namesake` when both have the same 8.3 name,
    // which is how a copy keeps the name of its source.
    static Result<File> open(std::string_view path, OpenMode mode, std::string_view namesake = {});

    // A new file that is to take the name `path`, which must be free (else accessDenied). Until it is given
    // that name it has none, and it vanishes when closed. Where the host cannot make one: invalidHandle.
    static Result<File> createUnnamed(std::string_view path);
    // Gives it its name, as File::open would. Never replaces: a name that is taken is accessDenied.
    DosError giveName(std::string_view path, std::string_view namesake = {});

    File();
    File(File&&) noexcept;
    File& operator=(File&&) noexcept;
    ~File();

    bool isOpen() const;
    bool isNul() const;
    void close();

    // Fewer bytes than asked mean the end of the file.
    Result<std::size_t> read(std::span<char> into);
    // Fewer bytes than given mean a full disk.
    Result<std::size_t> write(std::string_view bytes);
    void seek(std::int64_t offset);
    std::int64_t position() const;

    std::int64_t size() const;
    // The size and the stamp at one look, where size() and stamp() would look twice.
    struct Measure {
        std::int64_t size = 0;
        FileStamp stamp;
    };
    Measure measure() const;
    DosError truncate(std::int64_t size);
    // Returns once the content is on the disk itself.
    DosError sync();
    FileStamp stamp() const;
    DosError setStamp(FileStamp stamp);

    // For handing the file to another process as its input or output.
    int hostDescriptor() const;
    char drive() const;  // 0 for NUL

private:
    struct State;
    std::unique_ptr<State> state_;
};

namespace files {

// The entries that match the pattern in the last part of `pattern`, in name order. Plain files always match;
// hidden and system files and folders only when `wanted` has their bit ("." and ".." come first below the
// root); attribute::label alone asks for the volume label. No match is noMoreFiles, no folder pathNotFound.
// A symbolic link is never listed as a folder, so no walk of a tree follows one.
Result<std::vector<FileInfo>> find(std::string_view pattern, Attributes wanted);
// As find, but wildcards in the last part of `pattern` are matched, case-blind, against the name that each
// entry has on the host, "*" standing for any run of characters and "?" for one, and ".*" at the end also
// for no extension at all: "*.TMP" finds neither "B.TMPX" nor "note.tmpl", whatever their 8.3 names are.
// Entries are listed under their 8.3 names; "." and ".." never are. A name without wildcards is found as
// by find.
Result<std::vector<FileInfo>> findByHostName(std::string_view pattern, Attributes wanted);
// One file or folder of any kind, named without wildcards. A root is a folder with an empty name.
Result<FileInfo> info(std::string_view path);
// True when the host folder holds something that find cannot list, such as a device or a link to elsewhere.
bool hasUnlistedEntries(std::string_view folder);
// Whether both name one file; for many files against one, compare their FileInfo::identity instead.
bool sameFile(std::string_view path, std::string_view otherPath);

// Speeds up a run of calls on the files of one or two folders: they stay open, and a folder of a fixed drive
// whose listing has been found up to date is taken to change only through these calls. No folder may be
// renamed or removed meanwhile on a fixed drive, except by another program. A host name that another program
// has taken meanwhile is refused when it is given, as it always is; one that it took in other capitals may
// end up beside ours, which then gets another alias.
struct Burst {
    Burst();
    Burst(const Burst&) = delete;
    ~Burst();
};

// Refuses a read-only file; of a link it removes the link only.
DosError remove(std::string_view path);
// Removes every symbolic link that the folder holds, whatever it leads to, and never what it leads to.
DosError removeLinks(std::string_view folder);
// Renames or moves a file or folder within its drive. Never replaces: an existing target is accessDenied.
// `namesake` is as in File::open.
DosError rename(std::string_view from, std::string_view to, std::string_view namesake = {});
// Puts a finished work file of the same drive in the place of `target` in one step, whether that exists or
// not. The target keeps its long name and attributes, and is marked as changed; a read-only one is
// accessDenied. Of a link, the file that it leads to takes the content. A new target is named as by
// File::open.
DosError replace(std::string_view workFile, std::string_view target, std::string_view namesake = {});

// A file is written whole under a work name beside its target, given its date, and only then put in its
// place by replace or rename: no file under its own name is ever half written. A work file that a program
// left when it died holds nothing that is not whole elsewhere, and removeLeftWorkFiles, at the next start
// that finds its disk in the drive, takes it away: that very file, once the program that made it is gone,
// and never another that happens to have such a name. The disk notes each work file before it is made; once
// every work file that a program made on a disk has taken its place or gone, its lines leave the note, and
// the note itself goes when it names nothing. At a clean exit no disk keeps one.
struct WorkFile {
    File file;
    std::string path;
};
// `folder` is empty for the current one.
Result<WorkFile> createWorkFile(std::string_view folder);
bool isWorkFileName(std::string_view name);
// At a start and at a clean exit, while no program runs.
void removeLeftWorkFiles();
// Takes this program's lines out of the notes now, wherever its work files are all settled: for a program
// that gives its process to the next, and so has no end of its own.
void settleOwnNotes();
DosError setAttributes(std::string_view path, Attributes attributes);

// An existing file or folder of that name is accessDenied. `namesake` is as in File::open.
DosError makeFolder(std::string_view path, std::string_view namesake = {});
// A folder that is not empty is accessDenied.
DosError removeFolder(std::string_view path);

// "C:\DOS\A.TXT": absolute, in capitals, without "." and "..", with "*" spread into "?". Need not exist.
Result<std::string> canonicalPath(std::string_view path);

// The name that an entry has on the host (UTF-8), and the 8.3 name under which a host name is listed when
// no neighbour is in its way. They let an archiver carry long names.
Result<std::string> longName(std::string_view path);
std::string shortName(std::string_view longName);
// Gives an entry another host name within its folder; never replaces.
DosError setLongName(std::string_view path, std::string_view longName);

}  // namespace files
}  // namespace machine
