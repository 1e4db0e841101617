// The DOS rules for files and folders, and the walls of a drive.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>

#include "tests/drives/fixture.h"

namespace machine {
namespace {

using Files = DriveFixture;

TEST_F(Files, OpenModesAndTheirErrors) {
    hostWrite(c / "d/a.txt", "abc");
    // The folder is judged before the name: NUL opens in D, but not in a folder that does not
    // exist. A wildcard is a file not found when reading and a bad path when creating.
    const struct {
        const char* path;
        OpenMode mode;
        DosError error;
    } cases[] = {
        {"d\\no", OpenMode::read, fileNotFound},
        {"d\\no", OpenMode::readWrite, fileNotFound},
        {"no\\a", OpenMode::read, pathNotFound},
        {"no\\a", OpenMode::create, pathNotFound},
        {"d\\a.txt\\b", OpenMode::read, pathNotFound},
        {"d", OpenMode::read, accessDenied},
        {"d", OpenMode::create, accessDenied},
        {"d\\*.txt", OpenMode::read, fileNotFound},
        {"d\\*.txt", OpenMode::create, pathNotFound},
        {"d\\no\\", OpenMode::create, pathNotFound},
        {"d\\nul", OpenMode::create, none},
        {"no\\nul", OpenMode::create, pathNotFound},
        {"d\\b", OpenMode::readWriteOrCreate, none},
        {"d\\a.txt", OpenMode::readWriteOrCreate, none},
    };
    // A successful open reports none as its error, so one comparison serves for both outcomes.
    for (const auto& [path, mode, error] : cases) EXPECT_EQ(File::open(path, mode).error(), error) << path;
    // Of all the cases only d\b made a file, in capitals. NUL left nothing behind, and a.txt kept
    // the name that the host gave it.
    EXPECT_EQ(hostNames(c / "d"), (Names{"B", "a.txt"}));
    EXPECT_EQ(File::open("d\\a.txt", OpenMode::read)->write("x").error(), accessDenied);
    EXPECT_EQ(read("d\\a.txt"), "abc");
    EXPECT_EQ(write("D\\A.TXT", "z"), none);
    EXPECT_EQ(read("d\\a.txt"), "z");
}

TEST_F(Files, PositionsSizesAndStamps) {
    // Stamps are in local time, so the zone is fixed here for the comparison with the host's clock
    // below.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    File file = *File::open("A", OpenMode::create);
    // A date packs the years since 1980, the month and the day; a time packs hours, minutes and
    // seconds halved. This is 14 July 2025, 23:59:58, with 29 standing for 58 seconds.
    constexpr FileStamp summer{(2025 - 1980) << 9 | 7 << 5 | 14, 23 << 11 | 59 << 5 | 29};
    // The stamp is set before the writes and must still be the one found after the close, although
    // writing would normally renew the time.
    EXPECT_EQ(file.setStamp(summer), none);
    EXPECT_EQ(*file.write("abcdef"), 6u);
    // Writing X at 2 turns abcdef into abXdef and leaves the position at 3; cutting to 4 bytes
    // gives abXd.
    file.seek(2);
    EXPECT_EQ(*file.write("X"), 1u);
    EXPECT_EQ(file.position(), 3);
    EXPECT_EQ(file.truncate(4), none);
    EXPECT_EQ(read("A"), "abXd");
    // This size does not fit in 32 bits, so a narrower type anywhere on the way would show in the
    // size read back.
    EXPECT_EQ(file.truncate(5'000'000'000), none);
    file.close();
    EXPECT_EQ(file.write("x").error(), invalidHandle);
    EXPECT_EQ(files::info("A")->size, 5'000'000'000);
    EXPECT_EQ(files::info("A")->stamp, summer);
    struct stat host;
    stat((c / "A").c_str(), &host);
    EXPECT_EQ(host.st_mtime, 1752530398) << "21:59:58 universal time";

    // A DOS date cannot be earlier than 1980, so a host time of 1970 is shown as 1 January 1980 at
    // midnight: year 0, month 1, day 1.
    const timespec in1970[] = {{1000, 0}, {1000, 0}};
    utimensat(AT_FDCWD, (c / "A").c_str(), in1970, 0);
    EXPECT_EQ(files::info("A")->stamp, (FileStamp{1 << 5 | 1, 0}));
}

TEST_F(Files, AttributesLastAndReadOnlyBindsEvenRoot) {
    ASSERT_EQ(write("A", "old"), none);
    ASSERT_EQ(write("WORK"), none);
    EXPECT_EQ(files::info("A")->attributes, attribute::archive);
    // The host does not hold root back by permissions, so the read-only attribute has to be
    // checked before the host is asked. It refuses removing, rewriting, opening for writing and
    // being replaced.
    constexpr Attributes locked = attribute::readOnly | attribute::hidden | attribute::system;
    ASSERT_EQ(files::setAttributes("A", locked), none);
    EXPECT_EQ(files::info("A")->attributes, locked);
    EXPECT_EQ(files::remove("A"), accessDenied);
    EXPECT_EQ(write("A"), accessDenied);
    EXPECT_EQ(File::open("A", OpenMode::readWrite).error(), accessDenied);
    EXPECT_EQ(files::replace("WORK", "A"), accessDenied);
    EXPECT_EQ(read("A"), "old");

    ASSERT_EQ(files::setAttributes("A", attribute::none), none);
    // Opening for writing is not yet a change: the archive attribute comes back only with the
    // first write.
    File file = *File::open("A", OpenMode::readWrite);
    EXPECT_EQ(files::info("A")->attributes, attribute::none);
    EXPECT_TRUE(file.write("new"));
    EXPECT_EQ(files::info("A")->attributes, attribute::archive);
    EXPECT_EQ(files::remove("A"), none);

    ASSERT_EQ(files::makeFolder("D"), none);
    ASSERT_EQ(files::setAttributes("D", locked), none);
    EXPECT_EQ(files::info("D")->attributes, locked | attribute::folder);
    // On a folder, read-only does not stop new files from being made inside it.
    EXPECT_EQ(write("D\\A"), none);
}

TEST_F(Files, RenameNeverReplaces) {
    hostWrite(c / "a", "a");
    hostWrite(c / "b", "b");
    hostWrite(c / "B2", "b");
    fs::create_directories(c / "d/sub");
    fs::create_directories(c / "empty");
    // D needs a disk, so that the move to it is refused for being on another drive and not for a
    // missing one.
    insert('D');
    // A target that exists is refused whatever it is. The empty folder matters most, since a plain
    // host rename would silently replace it. B2 also has to be recognised when asked for as b2.
    const struct {
        const char *from, *to;
        DosError error;
    } cases[] = {{"a", "b", accessDenied},     {"a", "b2", accessDenied},    {"d", "empty", accessDenied},
                 {"a", "nul", accessDenied},   {"d", "d\\x", accessDenied},  {"no", "x", fileNotFound},
                 {"a", "no\\x", pathNotFound}, {"a", "D:\\a", notSameDrive}, {"\\", "x", accessDenied}};
    for (const auto& [from, to, error] : cases)
        EXPECT_EQ(files::rename(from, to), error) << from << ' ' << to;
    EXPECT_EQ(read("a") + read("b"), "ab");

    // The current folder lies inside the one that is renamed, so it must follow it: D\SUB becomes
    // EMPTY\E\SUB.
    ASSERT_EQ(drives::changeFolder("d\\sub"), none);
    EXPECT_EQ(files::rename("\\d", "\\empty\\e"), none);
    EXPECT_EQ(*drives::currentFolder('C'), "EMPTY\\E\\SUB");
}

TEST_F(Files, ReplaceKeepsTheTargetsNameAndAttributes) {
    hostWrite(c / "Diario segreto.txt", "old");
    // Narrow host permissions show whether the replacement brings its own or takes over those of
    // the old file.
    fs::permissions(c / "Diario segreto.txt", fs::perms(0600));
    const std::string alias = files::shortName("Diario segreto.txt");
    ASSERT_EQ(files::setAttributes(alias, attribute::hidden), none);
    ASSERT_EQ(write("WORK", "new"), none);
    // The content comes from WORK, but the long host name, the permissions and the hidden
    // attribute stay those of the target. WORK itself is gone afterwards.
    EXPECT_EQ(files::replace("WORK", alias), none);
    EXPECT_EQ(hostNames(c), Names{"Diario segreto.txt"});
    EXPECT_EQ(read(alias), "new");
    // The new content is a change to be backed up, whatever the old one was.
    EXPECT_EQ(files::info(alias)->attributes, attribute::hidden | attribute::archive);
    EXPECT_EQ(fs::status(c / "Diario segreto.txt").permissions(), fs::perms(0600));

    // Without a target to replace, this is a simple rename, and the file gives up its long name.
    EXPECT_EQ(files::replace(alias, "NUOVO"), none);
    EXPECT_EQ(hostNames(c), Names{"NUOVO"});

    // Of a link, the file that it leads to: the link stays.
    hostWrite(c / "SUB/REAL", "old");
    fs::create_symlink("SUB/REAL", c / "LINK");
    ASSERT_EQ(write("WORK", "new"), none);
    EXPECT_EQ(files::replace("WORK", "LINK"), none);
    EXPECT_TRUE(fs::is_symlink(c / "LINK"));
    EXPECT_EQ(read("SUB\\REAL"), "new");
    EXPECT_EQ(hostNames(c), (Names{"LINK", "NUOVO", "SUB"}));
}

TEST_F(Files, AnUnnamedFileAppearsWholeOrNotAtAll) {
    // The name is given here only to be checked, and so that the file is made in the right place;
    // nothing appears in the folder until giveName.
    auto file = File::createUnnamed("NEW");
    ASSERT_TRUE(file);
    ASSERT_EQ(*file->write("abc"), 3u);
    EXPECT_EQ(hostNames(c), Names{});
    // An unnamed file does not reserve its name, so a second one may be made for it. Once the name
    // is really taken, the creation is already refused.
    EXPECT_EQ(File::createUnnamed("NEW").error(), none);
    EXPECT_EQ(file->giveName("NEW"), none);
    EXPECT_EQ(read("NEW"), "abc");
    EXPECT_EQ(File::createUnnamed("NEW").error(), accessDenied);

    auto late = File::createUnnamed("LATE");
    // The name was free at the creation but is taken before it is given, so giveName must refuse
    // and leave the other file as it is.
    hostWrite(c / "LATE", "theirs");
    EXPECT_EQ(late->giveName("LATE"), accessDenied);
    // This one is destroyed at the end of the line without ever getting a name, and leaves nothing
    // in the folder.
    EXPECT_EQ(*File::createUnnamed("GONE")->write("never named"), 11u);
    late->close();
    EXPECT_EQ(hostNames(c), (Names{"LATE", "NEW"}));
    EXPECT_EQ(read("LATE"), "theirs");
}

// During a burst a listing found current answers for the names that it lacks. A name that another program
// takes meanwhile is refused when it is given, and from then on the folder is asked again.
TEST_F(Files, ABurstTrustsAListingUntilTheHostRefusesAName) {
    hostWrite(c / "d/old.txt", "old");
    const files::Burst burst;
    // This lookup makes the folder's listing known before the other program's file turns up. That
    // is why the creation below still succeeds.
    EXPECT_EQ(files::info("D\\NEW.TXT").error(), fileNotFound);
    hostWrite(c / "d/NEW.TXT", "theirs");
    auto copy = File::createUnnamed("D\\NEW.TXT");
    ASSERT_TRUE(copy);
    ASSERT_EQ(*copy->write("ours"), 4u);
    EXPECT_EQ(copy->giveName("D\\NEW.TXT"), accessDenied);
    // Six bytes are "theirs", four would be ours: the refusal made the old listing worthless.
    EXPECT_EQ(files::info("D\\NEW.TXT")->size, 6);
    EXPECT_EQ(read("D\\NEW.TXT"), "theirs");
    EXPECT_EQ(hostNames(c / "d"), (Names{"NEW.TXT", "old.txt"}));
}

// A name that a listing gave is opened as the host has it by then, and measured as it is when opened.
TEST_F(Files, AListedNameIsReadAsTheHostHasItWhenOpened) {
    for (const char* name : {"grows.txt", "gone.txt", "folder.txt", "link.txt"})
        hostWrite(c / "d" / name, "ab");
    hostWrite(c / "secret", "secret");
    // The listing is taken while all four are plain files of two bytes; each is then changed
    // behind its back in a different way.
    ASSERT_TRUE(files::find("D\\*.*", everything));
    hostWrite(c / "d/grows.txt", "abcdef");
    fs::remove(c / "d/gone.txt");
    fs::remove(c / "d/folder.txt");
    fs::create_directory(c / "d/folder.txt");
    fs::remove(c / "d/link.txt");
    // The link leads out of D but stays within the drive, so it is followed.
    fs::create_symlink("../secret", c / "d/link.txt");

    File grown = *File::open("D\\GROWS.TXT", OpenMode::read);
    EXPECT_EQ(grown.measure().size, 6);
    hostWrite(c / "d/grows.txt", "abcdefgh");
    EXPECT_EQ(grown.measure().size, 8) << "a second look asks the host";
    EXPECT_EQ(File::open("D\\GONE.TXT", OpenMode::read).error(), fileNotFound);
    EXPECT_EQ(File::open("D\\FOLDER.TXT", OpenMode::read).error(), accessDenied);
    EXPECT_EQ(read("D\\LINK.TXT"), "secret");
}

TEST_F(Files, WorkFilesThatADeathLeftGoAtTheNextStartAndNothingElse) {
    // Neither of these may be removed: the first has too few digits for a work file, the second
    // has the right form but was never noted as ours.
    hostWrite(c / "a/~LAV12.$$$", "theirs");
    hostWrite(c / "b/~LAV0001.$$$", "theirs");
    auto work = files::createWorkFile("C:\\A");
    ASSERT_TRUE(work);
    const std::string name = work->path.substr(work->path.rfind('\\') + 1);
    EXPECT_TRUE(files::isWorkFileName(name)) << name;
    EXPECT_FALSE(files::isWorkFileName("~LAV12.$$$"));
    EXPECT_EQ(*work->file.write("half"), 4u);
    // Closed but never put in place, the file is left as a death would leave it, together with its
    // note.
    work->file.close();
    // What the disk notes of them is never listed.
    EXPECT_EQ(files::find("C:\\*.*", attribute::hidden | attribute::system)->size(), 0u);
    EXPECT_EQ(hostNames(c / "a"), (Names{name, "~LAV12.$$$"}));

    files::removeLeftWorkFiles();
    EXPECT_EQ(hostNames(c / "a"), Names{"~LAV12.$$$"});
    EXPECT_EQ(hostNames(c / "b"), Names{"~LAV0001.$$$"});
    // With nothing left to remember, the file of notes is gone too.
    EXPECT_EQ(hostNames(c), (Names{"a", "b"}));
}

TEST_F(Files, OnlyTheWorkFileItselfGoesAndOnlyOnceItsMakerIsGone) {
    // The name of a work file that was put in place is free again, and the user may give it to a file.
    fs::create_directory(c / "b");
    auto placed = files::createWorkFile("C:\\B");
    ASSERT_TRUE(placed);
    placed->file.close();
    ASSERT_EQ(files::rename(placed->path, "C:\\B\\DONE"), none);
    const std::string reused = placed->path.substr(placed->path.rfind('\\') + 1);
    // The old name now belongs to a different file, so a cleanup that went by the name alone would
    // delete the user's.
    hostWrite(c / "b" / reused, "theirs");
    auto left = files::createWorkFile("C:\\B");
    ASSERT_TRUE(left);
    left->file.close();
    // Another home of the same folder is still writing this one.
    hostWrite(c / "b/~LAV9999.$$$", "half");
    // A note also carries the file's inode number, so the one written by hand below needs the real
    // one.
    struct stat status {};
    ASSERT_EQ(stat((c / "b/~LAV9999.$$$").c_str(), &status), 0);
    {
        std::ofstream note(c / ".navro-work", std::ios::app);
        // The parent process is certainly another one and still running, so its work file counts
        // as being written.
        note << getppid() << ' ' << status.st_ino << " 0 b/~LAV9999.$$$\n";
    }

    files::removeLeftWorkFiles();
    // Of the files in B only the second work file is gone: it was noted, unplaced and made by this
    // program.
    EXPECT_EQ(hostNames(c / "b"), (Names{"DONE", reused, "~LAV9999.$$$"}));
    EXPECT_EQ(read("C:\\B\\" + reused), "theirs");
    // What another home is writing stays noted, for a start after it is gone.
    EXPECT_TRUE(fs::exists(c / ".navro-work"));
}

// A burst trusts what it knows of a folder, so a work name that another program takes meanwhile is noted
// before the host refuses it. The note must then forget it: after a death, the next start takes away the work
// file that was made, and never the file that had the name first.
TEST_F(Files, AWorkNameThatTheHostRefusesIsNotLeftNoted) {
    fs::create_directory(c / "d");
    const files::Burst burst;
    // Not yet in its place, so the lines of this program stay noted.
    auto first = files::createWorkFile("C:\\D");
    ASSERT_TRUE(first);
    first->file.close();
    const std::string name = first->path.substr(first->path.rfind('\\') + 1);
    // Work names are numbered in sequence, so the next one can be foretold: after ~LAV0041.$$$
    // comes ~LAV0042.$$$. The remainder turns 9999 into 0000 and keeps four digits.
    const int number = std::stoi(name.substr(4, 4)) + 1;
    char taken[16];
    std::snprintf(taken, sizeof taken, "~LAV%04d.$$$", number % 10000);
    // The folder was already known when this appeared, so the next creation tries this very name
    // and learns from the host that it is taken.
    hostWrite(c / "d" / taken, "theirs");

    auto left = files::createWorkFile("C:\\D");
    ASSERT_TRUE(left);
    const std::string made = left->path.substr(left->path.rfind('\\') + 1);
    // The creation must get past the refusal with another name; otherwise the cleanup below would
    // prove nothing.
    ASSERT_NE(made, taken);
    left->file.close();

    // As at the start after a death with both work files still unplaced.
    files::removeLeftWorkFiles();
    EXPECT_EQ(hostNames(c / "d"), Names{taken});
    EXPECT_EQ(read(std::string("C:\\D\\") + taken), "theirs");
    EXPECT_FALSE(fs::exists(c / ".navro-work"));
}

// A large folder is looked at by several threads at once; each entry must come out as a look at it alone.
TEST_F(Files, ALargeFolderListsEachEntryAsItsOwnLookDoes) {
    // Long names are listed by their short aliases, so these entries also test that each alias
    // found in the crowd leads back to the same file.
    for (int n = 0; n < 300; ++n) hostWrite(c / "BIG" / ("Nome lungo " + std::to_string(n) + ".txt"), "abc");
    hostWrite(c / "BIG/PLAIN.TXT", "plain");
    ASSERT_EQ(files::makeFolder("BIG\\SUB"), none);
    fs::create_symlink("PLAIN.TXT", c / "BIG/LINK");
    fs::create_symlink("MISSING", c / "BIG/DANGLES");
    ASSERT_EQ(files::setAttributes("BIG\\PLAIN.TXT", attribute::hidden | attribute::readOnly), none);
    ASSERT_EQ(files::setAttributes("BIG\\SUB", attribute::system), none);

    const auto found = files::find("BIG\\*.*", everything);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 2 + 300 + 3u);  // the dots, and no dangling link
    for (const FileInfo& entry : *found) {
        // The dots stand for the folder itself and its parent, not for entries of their own.
        if (entry.name.starts_with('.')) continue;
        SCOPED_TRACE(entry.name);
        const auto alone = files::info("BIG\\" + entry.name);
        ASSERT_TRUE(alone);
        EXPECT_EQ(entry.attributes, alone->attributes);
        EXPECT_EQ(entry.size, alone->size);
        EXPECT_EQ(entry.stamp.date, alone->stamp.date);
        EXPECT_EQ(entry.stamp.time, alone->stamp.time);
        EXPECT_EQ(entry.identity, alone->identity);
    }
    const auto attributesOf = [&](std::string_view name) {
        return std::ranges::find(*found, name, &FileInfo::name)->attributes;
    };
    EXPECT_EQ(attributesOf("PLAIN.TXT"), attribute::hidden | attribute::readOnly);
    EXPECT_EQ(attributesOf("SUB"), attribute::system | attribute::folder);
    // A link shows the attributes of the file that it leads to, here PLAIN.TXT.
    EXPECT_EQ(attributesOf("LINK"), attribute::hidden | attribute::readOnly);
}

TEST_F(Files, FoldersAndTheCurrentOne) {
    hostWrite(c / "d/file");
    // A name that is taken is refused alike, whether it belongs to a folder or to a file.
    EXPECT_EQ(files::makeFolder("D"), accessDenied);
    EXPECT_EQ(files::makeFolder("D\\FILE"), accessDenied);
    EXPECT_EQ(files::makeFolder("NO\\X"), pathNotFound);
    EXPECT_EQ(files::removeFolder("D"), accessDenied);
    EXPECT_EQ(files::removeFolder("D\\FILE"), pathNotFound);
    EXPECT_EQ(files::remove("D"), accessDenied);
    EXPECT_EQ(drives::changeFolder("D\\FILE"), pathNotFound);
    EXPECT_TRUE(files::info("C:\\")->isFolder());

    ASSERT_EQ(files::makeFolder("D\\SUB"), none);
    ASSERT_EQ(drives::changeFolder("D\\SUB"), none);
    // Two paths are the same file by what they lead to, whatever their form or case. Two names of
    // nothing are not the same file, even when they are equal.
    EXPECT_TRUE(files::sameFile("..\\file", "c:\\D\\FILE"));
    EXPECT_FALSE(files::sameFile("..\\file", ".."));
    EXPECT_FALSE(files::sameFile("no", "no"));
    EXPECT_EQ(files::removeFolder("\\D\\SUB"), currentFolder);
    // DOS refuses to remove the current folder, but the host can still do it. The current folder
    // then falls back to the nearest one that is left, D.
    fs::remove(c / "d/SUB");
    EXPECT_EQ(*drives::currentFolder('c'), "D");
}

TEST_F(Files, AHostWithoutExtendedAttributesOrSafeRenameStillWorks) {
    const auto attributeCalls = {unsigned{SYS_getxattr}, unsigned{SYS_lgetxattr}, unsigned{SYS_fgetxattr},
                                 unsigned{SYS_setxattr}, unsigned{SYS_fsetxattr}, unsigned{SYS_fremovexattr}};
    without(attributeCalls, ENOTSUP, [&] {
        ASSERT_EQ(write("A"), none);
        // Hidden has nowhere to be kept without extended attributes, so it is refused and not
        // silently lost. Read-only can still be set, is obeyed and can be taken off again.
        EXPECT_EQ(files::setAttributes("A", attribute::hidden), accessDenied);
        EXPECT_EQ(files::setAttributes("A", attribute::readOnly), none);
        EXPECT_EQ(files::remove("A"), accessDenied);
        EXPECT_EQ(files::setAttributes("A", attribute::none), none);
        // The label is kept in another way here, which must not show in the listing that follows.
        EXPECT_EQ(drives::setMedia('C', {"CHIAVETTA", 7}), none);
        EXPECT_EQ(drives::media('C')->label, "CHIAVETTA");
        EXPECT_EQ(list("*.*"), Names{"A"});
    });
#ifdef SYS_renameat  // elsewhere every rename is a renameat2
    // A file system that does not know the flags of renameat2 answers EINVAL, and the rename must
    // then be done by other means.
    without({SYS_renameat2}, EINVAL, [&] { EXPECT_EQ(files::rename("A", "B"), none); });
    EXPECT_EQ(list("*.*"), Names{"B"});
#endif
}

// The folder outside lies next to the one of drive C, so that links can reach it by an absolute
// path, by climbing, or through another link. A loop and a FIFO are added as entries that are no
// ordinary files, and INSIDE as the one link that may be followed.
class Walls : public DriveFixture {
protected:
    Walls() {
        hostWrite(outside / "SECRET", "secret");
        hostWrite(c / "D/SUB/REAL", "real");
        fs::create_symlink(outside / "SECRET", c / "D/ABSOLUTE");
        fs::create_symlink("../../outside/SECRET", c / "D/CLIMBS");
        fs::create_symlink("../../outside/NEW", c / "D/DANGLES");
        fs::create_symlink("../../outside", c / "D/AWAY");
        fs::create_symlink("AWAY/SECRET", c / "D/VIA");
        fs::create_symlink("LOOP", c / "D/LOOP");
        fs::create_symlink("SUB", c / "D/NEAR");
        fs::create_symlink("../D/SUB/REAL", c / "D/INSIDE");
        // A plain open of a FIFO for reading waits for a writer, so one that got through to the
        // host could hang the test.
        mkfifo((c / "D/FIFO").c_str(), 0666);
    }

    // This uses up the fixture: it removes links and finally moves D away, so it can run once per
    // test and its steps must stay in this order.
    void expectNoWayOut() {
        // Only a link to a file within the drive is listed. NEAR is left out although its folder
        // is inside, and what is left out is reported by hasUnlistedEntries.
        EXPECT_EQ(list("D\\*.*"), (Names{".", "..", "INSIDE", "SUB"}));
        EXPECT_TRUE(files::hasUnlistedEntries("D"));
        EXPECT_FALSE(files::hasUnlistedEntries("D\\SUB"));
        EXPECT_EQ(read("D\\INSIDE"), "real");

        // A path of 5000 characters is longer than the 4096 that Linux accepts, and must fail like
        // the others.
        std::string deep;
        while (deep.size() < 5000) deep += "D\\";
        for (const std::string& path : Names{"..\\outside\\SECRET", "D/../../outside/SECRET", "D\\ABSOLUTE",
                                             "D\\CLIMBS", "D\\DANGLES", "D\\AWAY\\SECRET", "D\\AWAY\\NEW",
                                             "D\\VIA", "D\\LOOP", "D\\NEAR\\REAL", "D\\FIFO", deep}) {
            SCOPED_TRACE(path.substr(0, 30));
            EXPECT_FALSE(File::open(path, OpenMode::read));
            EXPECT_FALSE(files::info(path));
            EXPECT_NE(write(path), none);
            EXPECT_NE(files::makeFolder(path), none);
            EXPECT_NE(files::setAttributes(path, attribute::readOnly), none);
            // These name a real file as the source, so a failure can only be due to the target;
            // the source must still be there afterwards.
            EXPECT_NE(files::rename("D\\SUB\\REAL", path), none);
            EXPECT_NE(files::replace("D\\SUB\\REAL", path), none);
        }
        EXPECT_EQ(drives::changeFolder("D\\AWAY"), pathNotFound);
        // Removing a link takes the link and not what it leads to: REAL is read again just below,
        // and SECRET is looked for at the end.
        for (const char* link : {"D\\ABSOLUTE", "D\\AWAY", "D\\INSIDE"}) EXPECT_EQ(files::remove(link), none);
        EXPECT_EQ(read("D\\SUB\\REAL"), "real");

        // A folder that we have been through is swapped for a link.
        fs::rename(c / "D", outside / "D");
        // What was learnt of D earlier is no longer true, and the same path would now lead outside
        // the drive.
        fs::create_symlink("../outside/D", c / "D");
        EXPECT_EQ(File::open("D\\SUB\\REAL", OpenMode::read).error(), pathNotFound);

        EXPECT_EQ(hostNames(outside), (Names{"D", "SECRET"}));
        EXPECT_EQ(fs::file_size(outside / "SECRET"), 6u);
        // If setAttributes had reached SECRET through a link, the host file might have lost its
        // write permission.
        EXPECT_NE(fs::status(outside / "SECRET").permissions() & fs::perms::owner_write, fs::perms::none);
    }

    const fs::path outside = base / "outside";
};

TEST_F(Walls, NoPathLeavesTheDrive) {
    expectNoWayOut();
}

TEST_F(Walls, NorOnAKernelThatCannotConfine) {
    // Kernels before openat2 answer ENOSYS, so paths must then be confined in another way, with
    // the same results in every case above.
    without({SYS_openat2}, ENOSYS, [&] { expectNoWayOut(); });
}

}  // namespace
}  // namespace machine
