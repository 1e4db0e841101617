// Drives the real launcher and programs with a script, on a throw-away home.
//
//     Session session;
//     const auto run = session.run("type 6\nkey Enter");
//     EXPECT_TRUE(run.saidInOrder({"Calcolatore", "Calcoli semplici"})) << run;
//
// Every text that goes in or comes out is in code page 437, as the literals of the suite's tests are.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace support {

struct Run {
    static constexpr int userLeft = 0, failed = 1, wrongUsage = 2, scriptRanOut = 3;
    int status = 0;
    std::vector<std::string> transcript;
    std::string errors;  // the launcher's standard error

    // The texts of the "say" lines, one a line, with runs of blanks collapsed.
    std::string spoken() const;
    bool said(std::string_view text) const;
    bool saidInOrder(const std::vector<std::string>& texts) const;
    // The names of the "run" lines.
    std::vector<std::string> programs() const;
};
// The transcript in UTF-8, for the message of a failed expectation.
std::ostream& operator<<(std::ostream& out, const Run& run);

class Session {
public:
    // The home is set up and has a configuration at that level of assistance; 0 leaves it for a first start.
    explicit Session(int assistanceLevel = 3);
    ~Session();

    // One start of the launcher, with no audio and the clock at 2025-03-01 14:30:00. A sanitizer's report or
    // a crashed program fails the test.
    Run run(std::string_view script, const std::vector<std::string>& arguments = {});
    // The same, but the first program is this one ("CALCOLO"), with DATI\VARIAB.DAT holding the entry codes
    // and the text, as if the main menu had chained to it. Returning from it ends the run with userLeft,
    // the hand-over files left as that program wrote them, and "run NAVROMEN" as the transcript's last line.
    struct Entry {
        std::string program;
        int code = 0;
        int secondCode = 0;
        std::string text;
        std::string chain = "NAVROMEN,";
    };
    Run enter(const Entry& entry, std::string_view script, const std::vector<std::string>& arguments = {});

    // Files of drive C: by their DOS path. writeFile makes the folders that it needs; a missing file reads as
    // empty. A shipped file that is removed comes back at the next start: to put one out of use, empty it.
    void writeFile(std::string_view path, std::string_view bytes);
    std::string readFile(std::string_view path) const;
    bool exists(std::string_view path) const;
    void remove(std::string_view path);
    // Supplies an outside program: a host shell script under a DOS name.
    void writeProgram(std::string_view path, std::string_view shellScript);
    std::string hostPath(std::string_view path) const;
    // An empty host folder, to be used with --drive or an insert line.
    std::string newFolder();
    std::string home() const;
    // Runs another installation's launcher in the place of the one that was built.
    void useLauncher(const std::string& executable);
    // The test itself will kill a program in the next run, which is then no failure.
    void expectKill();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace support
