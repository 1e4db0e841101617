// PKZIP and PKUNZIP, checked against the host's zip and unzip.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "platform/drives.h"
#include "standins/zip/archiver.h"
#include "tests/support/test_machine.h"

namespace {

using namespace machine;
using testing::ElementsAre;
using Words = std::vector<std::string>;

// The generator starts from its default seed, so calls of one size give the same bytes, and a
// later call can check a file written from an earlier one. Such bytes hardly shrink: an archive of
// them stays about as large as they are.
std::string noise(std::size_t size) {
    std::mt19937 random;
    std::string bytes(size, '\0');
    for (char& c : bytes) c = random();
    return bytes;
}

class Zip : public testing::Test {
protected:
    Zip() {
        // Both programs run inside the test process: the words of a command line go through
        // parseRequest, and run() gives back the exit code.
        pc.provide("PKZIP",
                   [](const Words& words) { return archiver::compress(archiver::parseRequest(words)); });
        pc.provide("PKUNZIP",
                   [](const Words& words) { return archiver::extract(archiver::parseRequest(words)); });
        // The current folder is the one that host() enters, so a plain name means the same file to
        // both sides.
        files::makeFolder("C:\\W");
        drives::changeFolder("C:\\W");
    }

    static int run(std::string_view line) { return process::runLine(line).exitCode; }
    // Runs a host command in C:\W and gives its output, or "failed".
    std::string host(const std::string& command) {
        // The parentheses gather the output of the whole command. Its file lies above C:\W, where
        // a *.* in a test cannot pick it up. The fixed locale keeps the order and encoding of
        // names independent of the host's settings.
        const std::string line =
            "export LC_ALL=C.UTF-8; cd '" + pc.hostFolder() + "/W' && (" + command + ") > ../HOST.OUT";
        return std::system(line.c_str()) == 0 ? pc.readFile("C:\\HOST.OUT") : "failed";
    }
    Words listing(const std::string& archive) {
        EXPECT_EQ(run("PKUNZIP.EXE -vn " + archive + " > C:\\TMP\\ZIP.TMP"), 0);
        const std::string text = pc.readFile("C:\\TMP\\ZIP.TMP");
        Words lines;
        // The entries stand between two dashed lines. The loop starts after the first and ends
        // only at the second, so the text must have both; with nothing between them the result is
        // empty.
        for (auto at = text.find('\n', text.find("-----")) + 1; text.compare(at, 5, "-----") != 0;
             at = text.find('\n', at) + 1)
            lines.push_back(text.substr(at, text.find('\r', at) - at));
        return lines;
    }
    Words paths(const std::string& archive) {
        Words lines = listing(archive);
        // The path starts after 62 columns, as ListingHasItsColumns spells them out: 9 for the
        // size, 21 blanks, 15 for date and time, 17 blanks.
        for (auto& line : lines) line.erase(0, 62);
        return lines;
    }

    support::TestMachine pc;
};

TEST_F(Zip, ListingHasItsColumns) {
    host(
        "mkdir V; head -c 12345 /dev/zero > V/UNO.TXT; touch -d '1996-11-05 10:23' V/UNO.TXT; zip -q L.ZIP V/UNO.TXT");
    EXPECT_THAT(listing("L.ZIP"), ElementsAre("    12345" + std::string(21, ' ') + "05-11-96  10:23" +
                                              std::string(17, ' ') + "V/UNO.TXT"));
}

TEST_F(Zip, OursIsARealArchiveWithLongNamesDatesAndEmptyFolders) {
    host(
        "mkdir -p 'Le mie note/vuota'; cd Le*; echo uno > 'perch\xC3\xA9 no.txt'; touch zero; touch -d '2001-02-03 04:05:06' p*");
    // The folder is asked for by its short name, yet the comparison below needs the long one back.
    pc.writeFile("C:\\TMP\\FILELIST.TMP", files::shortName("Le mie note") + "\\*.*\r\n");
    ASSERT_EQ(run("C:\\DOS\\PKZIP -ex -bC:\\TMP\\ -rP C:\\W\\L.ZIP @C:\\TMP\\FILELIST.TMP \r"), 0);
    // diff prints nothing for equal trees and would report a missing empty folder, so the date is
    // the whole output. It has to be asked for apart, as diff does not compare dates.
    EXPECT_EQ(
        host(
            "unzip -tqq L.ZIP && unzip -q L.ZIP -d out && diff -r Le* out/Le* && date -r out/Le*/p* '+%F %T'"),
        "2001-02-03 04:05:06\n");
}

TEST_F(Zip, UpdateReplacesAndAddsAndLeavesItselfOut) {
    host(
        "echo uno > a.txt; echo due > B.TXT; zip -q L.ZIP a.txt B.TXT; rm *.txt B.TXT; echo tre > A.TXT; touch ./-r @X");
    EXPECT_EQ(run("PKZIP -ex -&f L.ZIP -R @X"), 0);
    EXPECT_EQ(run("PKZIP -ex L.ZIP *.*"), 0);
    // L.ZIP matches *.* too but is not listed. A.TXT has taken the place of a.txt, and B.TXT stays
    // although it is gone from the disk.
    EXPECT_THAT(paths("L.ZIP"), ElementsAre("-R", "@X", "A.TXT", "B.TXT"));
    EXPECT_EQ(host("unzip -p L.ZIP"), "tre\ndue\n");
}

TEST_F(Zip, ForeignArchiveIsExtractedByTheNamesOfItsListing) {
    host(
        "mkdir -p 's/Vecchie lettere/giu'; cd s; echo 0 > a.txt; echo 1 > A.TXT; cd V*; echo 2 > a.txt; echo 3 > 'giu/citt\xC3\xA0 mia.txt';"
        "echo 4 > 'Parte 1.txt'; echo 5 > 'Parte 01.txt'; touch -d '2001-02-03 04:05:06' a.txt; cd ..; zip -qr ../L.ZIP a.txt A.TXT V*");
    const std::string folder = files::shortName("Vecchie lettere");
    std::string list;
    for (auto path : paths("L.ZIP")) {
        std::ranges::replace(path, '/', '\\');
        EXPECT_LE(command::namePart(path).size(), 12u);
        // Folder entries end in a separator and are left out, so the list names nothing but files
        // below the one folder.
        if (path.starts_with(folder) && !path.ends_with('\\')) list += path + "\r\n";
    }
    pc.writeFile("C:\\TMP\\LIST", list);
    // The second pass finds the files of the first in place and must still succeed.
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(run("PKUNZIP.EXE -od L.ZIP @C:\\TMP\\LIST C:\\W\\UNO"), 0);
    EXPECT_EQ(run("PKUNZIP.EXE -od L.ZIP " + folder + "\\*.* C:\\W\\DUE"), 0);
    EXPECT_EQ(host("diff -r s/V* UNO/V* && diff -r UNO DUE && date -r UNO/V*/a.txt '+%F %T'"),
              "2001-02-03 04:05:06\n");

    EXPECT_EQ(run("PKUNZIP.EXE -o L.ZIP A.TXT A~1.TXT C:\\W\\TRE"), 0);
    // The first file keeps its stored name, a.txt. The second differs from it only in case and
    // lands under its listed name, A~1.TXT. The closing 2 is the number of files, not a file's
    // content.
    EXPECT_EQ(host("cat TRE/a.txt TRE/A~1.TXT; ls TRE | wc -l"), "0\n1\n2\n");
    // Without folders, the second of two files of one name must not silently replace the first.
    EXPECT_EQ(run("PKUNZIP.EXE -o L.ZIP A.TXT " + folder + "\\A.TXT C:\\W\\TRE"), 1);
    // The A.TXT in the folder holds 2, so a 0 here shows that the first file was kept.
    EXPECT_EQ(pc.readFile("C:\\W\\TRE\\A.TXT"), "0\n");
}

TEST_F(Zip, HostileEntriesStayInsideAndNeverRun) {
    // The upper 16 bits of external_attr carry the Unix mode: 0o120777 marks a symbolic link,
    // whose target would be the content "..", and 0o104755 a setuid program.
    pc.writeFile("C:\\W\\MAKE.PY", R"(
import zipfile
with zipfile.ZipFile('L.ZIP', 'w') as z:
    for name, mode in [('../su', 0), ('a/../../su', 0), ('..\\su', 0), ('/su', 0), ('C:\\su', 0), ('link', 0o120777),
                       ('link/dentro', 0), ('prog', 0o104755), ('-d', 0), ('nul', 0), ('x' * 300 + '/f', 0)]:
        entry = zipfile.ZipInfo(name)
        entry.external_attr = mode << 16
        z.writestr(entry, '..')
)");
    ASSERT_EQ(host("python3 MAKE.PY && mkdir OUT"), "");
    // After the archive's name, -D names the entry -d and is not read as a switch.
    EXPECT_EQ(run("PKUNZIP.EXE -o L.ZIP -D C:\\W\\OUT"), 0);
    EXPECT_EQ(host("ls OUT"), "-d\n");
    EXPECT_EQ(run("PKUNZIP.EXE -od L.ZIP *.* C:\\W\\OUT"), 1);
    // The first two searches must print nothing: no su or link anywhere on drive C, and no
    // extracted file with an execute, setuid, setgid or sticky bit. The count is then the only
    // output.
    EXPECT_EQ(host("find .. -iname su -o -type l; find OUT -type f -perm /7111; find OUT -type f | wc -l"),
              "5\n");
}

TEST_F(Zip, FailuresHaveTheirCodesAndCostNoFile) {
    pc.writeFile("C:\\W\\A.TXT", "piccolo");
    pc.writeFile("C:\\W\\BIG", noise(600'000));
    pc.writeFile("C:\\W\\VUOTO.ZIP", "");
    pc.insert('A', {.capacity = 100'000});
    pc.writeFile("A:\\BIG", "vecchio");
    ASSERT_EQ(run("PKZIP -ex A:\\L.ZIP A.TXT") + run("PKZIP BIG BIG"), 0);
    const std::string before = pc.readFile("A:\\L.ZIP");
    std::string damaged = pc.readFile("C:\\W\\BIG.ZIP");
    // One flipped bit amid the packed data leaves the directory at the archive's end intact, so
    // the damage shows only when the entry is unpacked.
    damaged[5000] ^= 1;
    pc.writeFile("C:\\W\\ROTTO.ZIP", damaged);

    // The lines run one after another on the same files, and the checks below look at what all of
    // them together have left.
    const std::pair<const char*, int> cases[] = {{"PKZIP -ex A:\\L.ZIP BIG", 14},
                                                 {"PKZIP -ex A:\\NUOVO.ZIP BIG", 14},
                                                 {"PKZIP A:\\L.ZIP *.XYZ", 12},
                                                 {"PKZIP A.TXT BIG", 3},
                                                 {"PKZIP N.ZIP A.TXT MANCA", 18},
                                                 {"PKZIP -m A:\\L.ZIP A.TXT", 16},
                                                 {"PKUNZIP -od BIG.ZIP *.* A:\\", 50},
                                                 {"PKUNZIP -o ROTTO.ZIP", 11},
                                                 {"PKUNZIP -vn A.TXT", 11},
                                                 {"PKUNZIP -vn VUOTO.ZIP", 11},
                                                 {"PKUNZIP -vn MANCA.ZIP", 9},
                                                 {"PKUNZIP BIG.ZIP A:\\", 1}};
    for (const auto& [line, code] : cases) EXPECT_EQ(run(line), code) << line;
    for (const char* line : {"PKZIP A:\\L.ZIP BIG", "PKUNZIP -o BIG.ZIP A:\\"}) {
        // Each run needs its own Esc, so the script is set anew before each.
        pc.script("now Esc");
        EXPECT_EQ(run(line), 255) << line;
    }
    EXPECT_EQ(pc.readFile("A:\\L.ZIP"), before);
    EXPECT_EQ(pc.readFile("A:\\BIG") + pc.readFile("C:\\W\\A.TXT"), "vecchiopiccolo");
    // A plain comparison, because EXPECT_EQ would print both 600,000-byte strings on failure.
    // ROTTO.ZIP was unpacked over this very file.
    EXPECT_TRUE(pc.readFile("C:\\W\\BIG") == noise(600'000));
    // Only L.ZIP and BIG remain: the failed NUOVO.ZIP and any working file are gone.
    EXPECT_EQ(files::find("A:\\*.*", attribute::none)->size(), 2u);
}

}  // namespace
