// What a newcomer does first, from the very first start to the exit: the worked examples of docs/guida.md.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "launcher/text.h"
#include "tests/support/host_command.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

namespace {

using testing::ElementsAreArray;
using testing::EndsWith;
using testing::HasSubstr;
using Texts = std::vector<std::string>;

std::string keys(const std::string& names) {
    return "key " + names + '\n';
}

// The text and its Enter are separate script lines: enter("nome") gives "type nome", then "key
// Enter".
std::string enter(const std::string& text) {
    return "type " + text + "\nkey Enter\n";
}

// In the choice of a destination, which starts from C:\DOC.
const std::string toCopies = keys("Enter Up Up Enter Down Enter Enter Enter");

// The roads are methods rather than test bodies so that the last test can take them again with an
// installed copy. Those that share a test share its session, and so the files that earlier ones
// left.
class Newcomer : public testing::Test {
protected:
    Newcomer() {
        session.writeFile("C:\\DOC\\LETTERA.TXT", "Cara Anna");
        session.writeFile("C:\\DOC\\NOTE\\SPESA.TXT", "pane");
        session.writeFile("C:\\DOC\\NOTE\\FOTO.JPG", "foto");
        // This file is there only to make the folder exist, so that it can be chosen as a
        // destination.
        session.writeFile("C:\\COPIE\\ALTRO", "");
    }

    // One start: level 1 is confirmed, then the script leads from the main menu's first item through these
    // programs and back.
    void travel(const std::string& script, Texts programs, const Texts& said) {
        // The main menu may open on the item chosen last, so PageUp brings each start to the first
        // item, where every script begins. The closing Esc s asks to leave and confirms it.
        const auto run = session.run(keys("s PageUp") + script + keys("Esc s"));
        SCOPED_TRACE(run);
        EXPECT_EQ(run.status, support::Run::userLeft);
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(run.saidInOrder(said));
        EXPECT_THAT(run.spoken(), EndsWith("Fine programma. Ritorno al DOS.\n"));
        expectEveryKeyAnswered(run);

        Texts started = run.programs();
        std::erase(started, "SERVIZI");  // it announces every menu
        // Callers name only what runs between two showings of the main menu: {"ZELDOMAR"} becomes
        // NAVROMEN, ZELDOMAR, NAVROMEN.
        programs.insert(programs.begin(), "NAVROMEN");
        programs.push_back("NAVROMEN");
        EXPECT_THAT(started, ElementsAreArray(programs));
    }

    // A key stays pending until a say or tone line follows it; other lines do not count as an
    // answer. If the next key comes first, the failure shows both keys. The last key of a run is
    // not checked, as no other follows it.
    static void expectEveryKeyAnswered(const support::Run& run) {
        std::string unanswered;
        for (const std::string& line : run.transcript) {
            if (line.starts_with("say ") || line.starts_with("tone ")) unanswered.clear();
            if (!line.starts_with("key ")) continue;
            EXPECT_EQ(unanswered, "") << "silence before " << line;
            unanswered = line;
        }
    }

    void copyAFile() {
        travel(
            keys("g Enter Down Enter") + enter("doc\\lettera.txt") + keys("Enter") + toCopies + keys("Esc"),
            {"ZELDOMAR"}, {"Copiàre", "Conferma disco: C, cartèlla C, COPIE", "Còpia terminata"});
        EXPECT_EQ(session.readFile("C:\\COPIE\\LETTERA.TXT"), "Cara Anna");
        EXPECT_EQ(session.readFile("C:\\DOC\\LETTERA.TXT"), "Cara Anna");
    }

    void zipAFolder() {
        travel(keys("g Enter Enter Enter Enter d Enter t t Enter c c c Enter Enter Enter Enter Esc Esc"),
               {"ZELDOMAR", "PKZIP"},
               {"Tutta la cartèlla", "Comprìmere", "DOC.ZIP", "Compressione terminata"});
        // The leading * lets the pattern match whatever folder path the entry was stored with.
        EXPECT_EQ(onHost({"unzip", "-p", session.hostPath("C:\\DOC.ZIP"), "*LETTERA.TXT"}), "Cara Anna");
        EXPECT_EQ(onHost({"unzip", "-p", session.hostPath("C:\\DOC.ZIP"), "*NOTE/SPESA.TXT"}), "pane");
    }

    void listAFolder() {
        // enter() does not fit here, because Ctrl+P has to come between the typed command and its
        // Enter. The Space answers "Premere un tasto".
        travel(keys("g Enter Up Enter") + "type dir doc\n" + keys("Ctrl+P Enter Space Esc Esc"),
               {"ZELDOMAR", "QUIRDA", "COMMAND", "XPARLA", "XPARLA", "QUIRDA", "ZELDOMAR"},
               {"Attivàto parla", "LETTERA", "Premere un tasto", "Comando DOS da eseguire"});
    }

    // The pattern matches LETTERA.TXT and, one folder deeper, SPESA.TXT, but not FOTO.JPG. Both
    // copies land directly in C:\COPIE, and the two working lists must be gone at the end.
    void copyWhatASearchFinds() {
        travel(keys("g Enter Enter Enter Enter d Enter r Enter") + enter("*.txt") +
                   keys("Space Down Space Enter Enter") + toCopies + keys("Esc Esc"),
               {"ZELDOMAR", "QUIRDA", "QUIRDA"},
               {"Selezionàti 2 fàil", "Copiàre", "Còpia terminàta", "Menù principale", "5, Gestione fàil"});
        EXPECT_EQ(session.readFile("C:\\COPIE\\LETTERA.TXT"), "Cara Anna");
        EXPECT_EQ(session.readFile("C:\\COPIE\\SPESA.TXT"), "pane");
        for (const char* path : {"C:\\COPIE\\FOTO.JPG", "C:\\TMP\\FILESEL.DAT", "C:\\TMP\\FINDFILE.TMP"})
            EXPECT_FALSE(session.exists(path)) << path;
    }

    void makeAnArchive() {
        // Two fields are defined, 20 and 15 characters wide: s asks for another, n ends the
        // definition. After each record the first s confirms it, and the next key says whether
        // another follows.
        travel(openArchive("amici") + enter("nome") + keys("Enter") + enter("20") + keys("s") +
                   enter("telefono") + keys("Enter") + enter("15") + keys("n") +  //
                   enter("Anna") + enter("123") + keys("s s") +                   //
                   enter("Bruno") + enter("456") + keys("s s") +                  //
                   enter("Carla") + enter("789") + keys("s n Esc s"),
               {"VOLPENTA", "ARCHIVI"}, {"Definizione dei campi", "Immissiòne dati", "Salvare le modifiche"});
        EXPECT_THAT(session.readFile("C:\\AMICI.DBF"), HasSubstr(records));
    }

    // The text loader is what tells the list of loaded archives about the new name.
    void renameAndReadTheArchive() {
        // Needs the archive that makeAnArchive left in the same session. After the renaming, the
        // records are read aloud from first to last, which shows that the new name is really open.
        travel(openArchive("amici") + keys("PageDown Up Up Enter r Enter") + enter("soci.dbf") +
                   keys("PageUp Enter PageDown PageDown Esc Esc"),
               {"VOLPENTA", "ARCHIVI", "ZELDOMAR", "LUXTORRA", "ARCHIVI"},
               {"Rinominàre", "SOCI,DBF", "Anna", "Bruno", "Carla"});
        EXPECT_THAT(session.readFile("C:\\SOCI.DBF"), HasSubstr(records));
        EXPECT_FALSE(session.exists("C:\\AMICI.DBF"));
    }

    void workOutSums() {
        // The brackets matter to the second sum: without them 2+3*4 would give 14, not 20.
        travel(keys("c Enter Enter") + enter("12+30") + keys("Esc Down Enter") + enter("(2+3)*4") +
                   keys("Esc Esc"),
               {"CALCOLO"}, {"12 più 30 uguale: 42.", "Risultàto: 20."});
    }

    // What a host command writes.
    std::string onHost(const Texts& words) {
        const std::string output = scratch.path() + "/output", errors = scratch.path() + "/errors";
        const int status = support::exitStatusOf(support::startHostCommand(words, output, errors));
        EXPECT_EQ(status, 0) << words[0] << ": " << launcher::readHostFile(errors).value_or("");
        return launcher::readHostFile(output).value_or("");
    }

    // The same keys serve a new name and an existing one: the first leads to the definition of
    // fields, the second opens the archive.
    static std::string openArchive(const std::string& name) {
        return keys("a Enter Down Enter") + enter(name);
    }

    // A DBF record starts with its deletion mark, a blank while the record is live, and has no
    // separator after it. Each row here is thus 1 + 20 + 15 = 36 characters.
    const std::string records =
        " Anna                123            "
        " Bruno               456            "
        " Carla               789            ";
    support::Session session{0};
    support::TemporaryFolder scratch;
};

TEST_F(Newcomer, CopiesAFile) {
    copyAFile();
}

TEST_F(Newcomer, ZipsAFolder) {
    zipAFolder();
}

TEST_F(Newcomer, HearsAFolderListed) {
    listAFolder();
}

TEST_F(Newcomer, CopiesWhatASearchFinds) {
    copyWhatASearchFinds();
}

TEST_F(Newcomer, MakesAnArchiveAndFindsItAtTheNextStart) {
    makeAnArchive();
    renameAndReadTheArchive();
}

TEST_F(Newcomer, WorksOutSums) {
    workOutSums();
}

TEST_F(Newcomer, UsesAnInstalledCopyWithoutBeingRoot) {
    // The space in the name checks that the path is quoted wherever it is used.
    const std::string prefix = scratch.path() + "/copia installata";
    onHost({CMAKE_PROGRAM, "--install", BUILD_FOLDER, "--prefix", prefix});
    // Only this copy ships it, so it tells which copy the launcher took its files from.
    support::writeHostFile(prefix + "/share/navro/C/PROVA.TXT", "installata");

    std::string command = "'" + prefix + "/bin/navro' \"$@\"";
    // Only root can change user, so the switch to 65534 is made only then; otherwise the launcher
    // already runs without root's rights. "keep" carries a parent-death signal over the change of
    // user.
    if (geteuid() == 0) {
        // The script file lies beside the home, and is written anew for each run.
        command = "setpriv --reuid=65534 --regid=65534 --clear-groups --pdeathsig=keep " + command;
        command = "chown -R 65534 '" + session.home() + "/..' && exec " + command;
    } else {
        command = "exec " + command;
    }
    const std::string starter = scratch.path() + "/start";
    // Starting from / shows that the copy does not depend on the current folder. With exec the
    // launcher replaces the shell, so signals and exit status are its own.
    support::writeHostFile(starter, "#!/bin/sh\ncd / && " + command + '\n');
    // Must follow the writing of the files above, so that user 65534 can read them too. The
    // capital X opens folders and programs without making plain files executable.
    onHost({"chmod", "-R", "a+rX", scratch.path()});
    onHost({"chmod", "+x", starter});
    session.useLauncher(starter);

    copyWhatASearchFinds();
    struct stat copied {};
    // Must come before the next road: under root, each start hands the files to 65534, and the
    // owner would then no longer tell who made the copy.
    ASSERT_EQ(stat(session.hostPath("C:\\COPIE\\SPESA.TXT").c_str(), &copied), 0);
    EXPECT_NE(copied.st_uid, 0u);
    zipAFolder();
    listAFolder();
    makeAnArchive();
    renameAndReadTheArchive();
    workOutSums();
    // The marker exists only in the installed copy, so finding it on the session's drive C shows
    // where the files came from.
    EXPECT_EQ(session.readFile("C:\\PROVA.TXT"), "installata");
}

}  // namespace
