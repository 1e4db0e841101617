// Paths, wildcards, aliases, and keeping up with the host's changes.
#include <set>

#include "platform/folder_index.h"
#include "tests/drives/fixture.h"

namespace machine {
namespace {

using Paths = DriveFixture;
using Aliases = DriveFixture;
using Folders = DriveFixture;

// Two long names that earn the same alias.
std::pair<std::string, std::string> clashingNames() {
    // The map goes from alias to long name. Nothing bounds the loop but a clash, which must come
    // at last because there are only so many aliases of eight and three characters.
    std::map<std::string, std::string> seen;
    for (int i = 0;; ++i) {
        const std::string name = "lettera " + std::to_string(i) + " copia 1.txt";
        // emplace leaves an entry that is already there untouched, so on a clash first->second is
        // the earlier name, and the pair comes back with the lower number first.
        const auto [first, isNew] = seen.emplace(files::shortName(name), name);
        if (!isNew) return {first->second, name};
    }
}

TEST_F(Paths, AreMadeCanonical) {
    fs::create_directories(c / "uno/due");
    fs::create_directories(insert('D') / "tre");
    ASSERT_EQ(drives::changeFolder("uno\\due"), none);
    // Changing the folder of D: leaves C: the current drive: below, a.txt still resolves under
    // C:\UNO\DUE, while d:x. starts from D:\TRE.
    ASSERT_EQ(drives::changeFolder("d:\\tre\\"), none);
    // From C:\UNO\DUE, the path ..\.\nuova/x climbs to UNO, stays there and enters NUOVA, which
    // need not exist. A star fills its part with question marks and swallows what follows it: a*b
    // becomes A and seven of them, t* becomes T and two. The last path needs its explicit length
    // of 4 to carry the zero byte, at which the canonical path must end.
    const std::pair<std::string, std::string> cases[] = {
        {"a.txt", "C:\\UNO\\DUE\\A.TXT"},
        {"..\\.\\nuova/x", "C:\\UNO\\NUOVA\\X"},
        {"d:x.", "D:\\TRE\\X"},
        {"D:", "D:\\TRE"},
        {"\\", "C:\\"},
        {"\\a*b.t*", "C:\\A???????.T??"},
        {"\\lunghissimo.testo", "C:\\LUNGHISS.TES"},
        {"\\nome    .c  ", "C:\\NOME.C"},
        {"\\citt\x85", "C:\\CITT\x85"},
        {std::string("\\a\0b", 4), "C:\\A"},
    };
    for (const auto& [path, canonical] : cases) EXPECT_EQ(*files::canonicalPath(path), canonical) << path;
    // Refused in turn: an empty path, a step above the root, a drive that is not inserted, a drive
    // that is no letter, a second dot, a forbidden character, a wildcard in a folder, and a drive
    // in the middle of a path.
    for (const std::string path : {"", "\\..", "Q:\\A", "1:A", "a.b.c", "a|b", "*\\a", "C:\\DOS\\C:\\ED.EXE"})
        EXPECT_FALSE(files::canonicalPath(path)) << path;
}

// The folder of a path that has just been read is known at the next, which must read as if it were not.
TEST_F(Paths, ReadTheSameAfterAnotherInTheirFolder) {
    insert('D');
    // The same folder comes in two spellings, with either separator and in either case, and one
    // folder holds a wildcard. None of them is made on the host.
    const std::string folders[] = {"C:\\", "C:\\uno\\", "c:/Uno/", "D:\\lunghissimo.testo\\", "C:\\A*\\"};
    const std::string names[] = {"b.txt",
                                 "lunghissimo.testo",
                                 "x.",
                                 "a*.?",
                                 ".",
                                 "..",
                                 "a|b",
                                 "  c.d",
                                 "e.f  ",
                                 std::string("g\0h", 3),
                                 std::string(70, 'k'),
                                 "citt\x85",
                                 "d:",
                                 ""};
    for (const std::string& folder : folders) {
        for (const std::string& name : names) {
            const std::string path = folder + name;
            // Leading blanks make it be read afresh.
            const auto afresh = files::canonicalPath(" " + path);
            (void)files::canonicalPath(folder + "primo.txt");
            const auto known = files::canonicalPath(path);
            // Refusals have to agree as well: a|b must give the same error whether its folder is
            // remembered or not.
            EXPECT_EQ(known.error(), afresh.error()) << path;
            EXPECT_EQ(*known, *afresh) << path;
        }
    }
}

TEST_F(Paths, FindFollowsDosWildcardsAndAttributes) {
    // An empty folder is still a folder, so the search ends with noMoreFiles and not with
    // pathNotFound.
    EXPECT_EQ(files::find("C:\\*.*", everything).error(), noMoreFiles);
    for (const char* name : {"d/b.txt", "d/AB.TXT", "d/a", "d/abc.t", "d/sub/x", "d/h.sys"})
        hostWrite(c / name);
    // The hidden file serves to tell the searches with and without that attribute apart.
    ASSERT_EQ(files::setAttributes("D\\H.SYS", attribute::hidden), none);

    // The root has no . and .. entries, and setting the attribute must not have added a name to
    // it.
    EXPECT_EQ(list("*.*"), Names{"D"});
    // The helper does not sort, so find itself has to give the names in this order.
    EXPECT_EQ(list("d\\*.*"), (Names{".", "..", "A", "AB.TXT", "ABC.T", "B.TXT", "H.SYS", "SUB"}));
    EXPECT_EQ(list("d\\*.*", attribute::none), (Names{"A", "AB.TXT", "ABC.T", "B.TXT"}));
    // A star without a dot asks for an empty extension, so AB.TXT stays out.
    EXPECT_EQ(list("d\\*"), (Names{".", "..", "A", "SUB"}));
    // A question mark also matches the end of a name: A fits a?, while ABC is one letter too long.
    EXPECT_EQ(list("d\\a?.*"), (Names{"A", "AB.TXT"}));
    EXPECT_EQ(list("d\\*.t"), Names{"ABC.T"});
    EXPECT_EQ(list("d\\h.sys", attribute::hidden), Names{"H.SYS"});
    // The folder exists in each of these, but nothing in it fits: H.SYS is hidden and SUB is a
    // folder, and neither was asked for.
    for (const char* pattern : {"d\\h.sys", "d\\sub", "d\\*.doc", "d\\none", "d\\", "\\"})
        EXPECT_EQ(files::find(pattern, attribute::none).error(), noMoreFiles) << pattern;
    // Here the part before the last backslash leads nowhere. D\A exists, but it is a file and
    // cannot be searched.
    for (const char* pattern : {"none\\*.*", "d\\a\\*.*", "Q:\\*.*", "none\\a"})
        EXPECT_EQ(files::find(pattern, everything).error(), pathNotFound) << pattern;
}

TEST_F(Aliases, EveryHostNameGetsAValidNameOfItsOwn) {
    // The three spellings of note.txt can only stand side by side on a host that tells capitals
    // from small letters.
    const Names hostNames{"Relazione finale.text",
                          ".profile",
                          "a.tar.gz",
                          "fine.",
                          "a+b.txt",
                          "日本語.txt",
                          "\xFF\xFE.txt",
                          "nul",
                          "a\\b",
                          "riga\nnuova",
                          "perché no.txt",
                          "note.txt",
                          "Note.txt",
                          "NOTE.TXT",
                          "città.txt",
                          "...",
                          std::string(255, 'n')};
    // Each file holds its own host name, so reading through an alias tells which file the alias
    // reached.
    for (const std::string& name : hostNames) hostWrite(c / name, name);
    std::set<std::string> reached;
    for (const std::string& name : list("*.*")) {
        // An alias must come through unchanged: one that were too long or held a forbidden
        // character would be cut or refused here.
        EXPECT_EQ(*files::canonicalPath(name), "C:\\" + name);
        EXPECT_EQ(*files::longName(name), read(name));
        reached.insert(read(name));
    }
    // If two aliases led to the same file, the set would lack the name of another.
    EXPECT_THAT(reached, testing::UnorderedElementsAreArray(hostNames));
    // Among names that differ only in case, the one spelled exactly as the DOS name wins.
    EXPECT_EQ(read("note.txt"), "NOTE.TXT");
    EXPECT_EQ(read("citt\x85.txt"), "città.txt");

    // Byte 97 is ù in the DOS character set. The host gets it as UTF-8, with only the plain
    // letters made capital.
    ASSERT_EQ(write("pi\x97.txt"), none);
    EXPECT_TRUE(fs::exists(c / "PIù.TXT"));
}

TEST_F(Paths, FindByHostNameMatchesTheNameThatTheHostHas) {
    for (const char* name : {"d/a.tmp", "d/B.TMPX", "d/note.tmpl", "d/lungo nome.tmp", "d/README",
                             "d/x.tar.gz", "d/h.tmp", "d/sub.tmp/x"})
        hostWrite(c / name);
    ASSERT_EQ(files::setAttributes("D\\H.TMP", attribute::hidden), none);
    // No two names clash in this folder, so the alias in use is the first choice, which shortName
    // gives.
    const std::string longOne = files::shortName("lungo nome.tmp"), archive = files::shortName("x.tar.gz");
    const auto names = [](std::string_view pattern, Attributes wanted) {
        Names found;
        for (const FileInfo& entry : *files::findByHostName(pattern, wanted)) found.push_back(entry.name);
        std::ranges::sort(found);
        return found;
    };
    // B.TMPX and note.tmpl must not answer to *.tmp, although an alias keeps only three letters of
    // an extension. The hidden attribute adds H.TMP to the ordinary files, and the folder sub.tmp
    // stays out because no case asks for folders. The star in *.gz reaches over the first dot of
    // x.tar.gz.
    const std::tuple<const char*, Attributes, Names> cases[] = {
        {"d\\*.TMP", attribute::none, Names{"A.TMP", longOne}},
        {"C:\\D\\*.tmp", attribute::hidden, Names{"A.TMP", "H.TMP", longOne}},
        {"d\\*.*", attribute::none,
         Names{"A.TMP", archive, longOne, files::shortName("B.TMPX"), files::shortName("note.tmpl"),
               "README"}},
        {"d\\?.tmp", attribute::hidden, Names{"A.TMP", "H.TMP"}},
        {"d\\*.gz", attribute::none, Names{archive}},
        {"d\\readme", attribute::none, Names{"README"}},
    };
    for (const auto& [pattern, wanted, expected] : cases) {
        // The numbers in the aliases decide their order, so both sides are sorted before they are
        // compared.
        Names sorted = expected;
        std::ranges::sort(sorted);
        EXPECT_EQ(names(pattern, wanted), sorted) << pattern;
    }
    EXPECT_EQ(files::findByHostName("d\\*.doc", everything).error(), noMoreFiles);
    EXPECT_EQ(files::findByHostName("none\\*.tmp", everything).error(), pathNotFound);
}

TEST_F(Aliases, AreAWordAndANumberAndASeriesNeverClashes) {
    // Four letters of the word, four digits, and the extension cut to three letters: .text becomes
    // .TEX.
    EXPECT_THAT(files::shortName("Relazione finale.text"), testing::MatchesRegex("RELA[0-9]{4}\\.TEX"));
    std::set<std::string> aliases;
    for (int i = 0; i < 5000; ++i) aliases.insert(files::shortName("Capitolo " + std::to_string(i) + ".txt"));
    EXPECT_EQ(aliases.size(), 5000u);
}

TEST_F(Aliases, StayWhenANeighbourComesOrGoes) {
    const auto [first, second] = clashingNames();
    // Alone in the folder, the second name gets the alias that both would earn.
    hostWrite(c / second, "old");
    const std::string oldAlias = list("*.*").at(0);
    hostWrite(c / first, "new");
    Names names = list("*.*");
    std::erase(names, oldAlias);
    // One name is left only if the old alias is still listed and the newcomer got a different one.
    ASSERT_EQ(names.size(), 1u);

    forgetFolders();
    EXPECT_EQ(read(oldAlias), "old");
    // The shared alias is free now, yet the remaining file must keep its second choice, even when
    // the folder is read anew.
    fs::remove(c / second);
    forgetFolders();
    EXPECT_EQ(list("*.*"), names);
    EXPECT_EQ(read(names[0]), "new");
    EXPECT_EQ(files::remove(oldAlias), fileNotFound);
}

TEST_F(Aliases, CopiesAndMovesKeepBothNames) {
    const auto [first, second] = clashingNames();
    hostWrite(c / "da" / first, first);
    hostWrite(c / "da" / second, second);
    fs::create_directories(c / "da/Cartella lunga");
    const std::string folder = files::shortName("Cartella lunga");
    const fs::path d = insert('D');
    // The second argument names the folder whose long name the new one takes over.
    ASSERT_EQ(files::makeFolder("D:" + folder, "da\\" + folder), none);
    ASSERT_EQ(files::makeFolder("a"), none);

    Names aliases = list("da\\*.txt");
    // The one with the second-choice alias goes first, into folders where its first choice is free.
    if (aliases.at(0) == files::shortName(first)) std::ranges::reverse(aliases);
    for (const std::string& alias : aliases) {
        const std::string content = read("da\\" + alias);
        // The copy is told its namesake, while the move below brings the long name along without
        // being told.
        EXPECT_EQ(write("D:" + alias, content, "da\\" + alias), none);
        EXPECT_EQ(files::rename("da\\" + alias, "a\\" + alias), none);
        // What counts must be on the host, not just remembered, or the second-choice alias would
        // turn into the first choice here.
        forgetFolders();
        EXPECT_EQ(read("a\\" + alias), content);
        EXPECT_EQ(read("D:" + alias), content);
    }
    EXPECT_THAT(hostNames(c / "A"), testing::UnorderedElementsAre(first, second));
    EXPECT_THAT(hostNames(d), testing::UnorderedElementsAre(first, second, "Cartella lunga"));

    // The new name differs from the alias of its namesake, so the long name is not taken over.
    EXPECT_EQ(write("ALTRO.TXT", "x", "a\\" + aliases[0]), none);
    EXPECT_TRUE(fs::exists(c / "ALTRO.TXT"));
}

TEST_F(Aliases, ACopyNeverReplacesAnotherFileThatSharesItsAlias) {
    const auto [first, second] = clashingNames();
    hostWrite(c / "da" / first);
    hostWrite(c / "a" / second, "precious");
    const std::string alias = files::shortName(first);
    // Each file is alone in its folder and so has the shared alias. The copy would carry the first
    // long name to an alias that belongs to the second, and is refused.
    EXPECT_EQ(write("a\\" + alias, "x", "da\\" + alias), accessDenied);
    EXPECT_EQ(read("a\\" + alias), "precious");
}

TEST_F(Aliases, LongNameCanBeGivenButNeverReplacesOrLeaves) {
    hostWrite(c / "A.TMP", "a");
    hostWrite(c / "Nome già preso.txt", "b");
    // The alias of the file in the way does not matter: its host name is taken, and that is enough
    // to refuse.
    EXPECT_EQ(files::setLongName("A.TMP", "Nome già preso.txt"), accessDenied);
    for (const char* name : {"../fuori", "..", ""})
        EXPECT_EQ(files::setLongName("A.TMP", name), pathNotFound);
    EXPECT_EQ(files::setLongName("A.TMP", "Nome nuovo.txt"), none);
    // The alias now follows from the new long name, and the old name leads nowhere.
    EXPECT_EQ(read(files::shortName("Nome nuovo.txt")), "a");
    EXPECT_EQ(files::info("A.TMP").error(), fileNotFound);
}

TEST_F(Folders, ChangesMadeByTheHostAreSeenAtOnce) {
    ASSERT_EQ(files::makeFolder("D"), none);
    ASSERT_EQ(write("D\\MIO"), none);
    // This failed search makes the folder known without SUO, so the next reading has something
    // outdated to fall for.
    EXPECT_EQ(files::info("D\\SUO").error(), fileNotFound);
    const auto stamp = fs::last_write_time(c / "D");
    hostWrite(c / "D/Suo", "1");
    // Putting the old time back hides the new file from anyone who compares only the time of the
    // folder.
    fs::last_write_time(c / "D", stamp);
    EXPECT_EQ(read("D\\SUO"), "1");

    fs::rename(c / "D/Suo", c / "D/suO");
    // The write must land in suO, which differs only in case, and not make a second file SUO
    // beside it.
    EXPECT_EQ(write("D\\SUO", "2"), none);
    EXPECT_EQ(hostNames(c / "D"), (Names{"MIO", "suO"}));

    fs::rename(c / "D", c / "vecchia");
    hostWrite(c / "d/suo", "3");
    EXPECT_EQ(read("D\\SUO"), "3");
    // With d and D side by side the exact spelling wins, so the file read changes from 3 to 4.
    // Together with vecchia they make the three names listed.
    hostWrite(c / "D/suo", "4");
    EXPECT_EQ(list("*.*").size(), 3u);
    EXPECT_EQ(read("D\\SUO"), "4");
}

TEST_F(Folders, OurOwnWorkDoesNotReadTheFolderEachTime) {
    constexpr int count = 2000;
    for (int i = 0; i < count; ++i) hostWrite(c / ("f" + std::to_string(i)));
    const unsigned before = storage::readingsSoFar();
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        ASSERT_EQ(read("F" + number), "x");
        ASSERT_EQ(write("N" + number), none);
        ASSERT_EQ(files::rename("N" + number, "R" + number), none);
        ASSERT_EQ(files::remove("F" + number), none);
        ASSERT_EQ(files::info("F" + number).error(), fileNotFound);
    }
    // Five operations in each of 2000 rounds may cost fewer than 500 readings of a folder, so most
    // must be answered from memory, including the search for the file just removed.
    EXPECT_LT(storage::readingsSoFar() - before, count / 4u);
    EXPECT_EQ(list("R*").size(), std::size_t{count});
}

}  // namespace
}  // namespace machine
