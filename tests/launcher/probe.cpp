// A program for trying the launcher. It says its name and arguments, then obeys each line that it reads.

#include <csignal>
#include <sstream>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/process.h"
#include "platform/speech_driver.h"

namespace {

using namespace machine;
using Words = std::vector<std::string>;

void say(const std::string& text) {
    newDriver::speak(1, text);
}

// Each round is one second long, as in the suite's own key reader.
Words readWords() {
    std::string line;
    for (;;) {
        // Keys are read after a wait that succeeds; redirected input has no keys to wait for and
        // goes straight to the read.
        if (!console::inputRedirected() && !keyboard::waitIdle(1)) continue;
        const auto character = console::readCharacter();
        // The end of redirected input ends the program with 0, and an unfinished line is dropped.
        if (!character) process::exit(0);
        if (*character == '\r') break;
        line += *character;
    }
    Words words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// PROGRAM [<INPUT] [>OUTPUT] ARGUMENT...
void run(const Words& words) {
    process::Command command{words[0]};
    // The command keeps pointers to these two files, so they are declared outside the loop and
    // live until the run is over.
    File input, output;
    for (const std::string& word : std::span(words).subspan(1)) {
        if (word[0] == '<') {
            command.input = &(input = *File::open(word.substr(1), OpenMode::read));
        } else if (word[0] == '>') {
            command.output = &(output = *File::open(word.substr(1), OpenMode::create));
        } else {
            command.arguments.push_back(word);
        }
    }
    const process::Outcome outcome = process::run(command);
    // A program that did not start has an error number and no exit code, so the two are told apart
    // in words: "not started 2" against "code 2".
    if (!outcome.started()) return say("not started " + std::to_string(static_cast<int>(outcome.error)));
    say(outcome.crashed ? "crashed" : "code " + std::to_string(outcome.exitCode));
}

void obey(const std::string& verb, const Words& words) {
    if (verb == "say") say(words[0]);
    if (verb == "long") say(std::string(100'000, 'a') + "z");
    if (verb == "print") console::writeLine(words[0]);
    if (verb == "set") process::setVariable(words[0], words[1]);
    if (verb == "get") say(words[0] + '=' + process::variable(words[0]));
    if (verb == "cd") drives::changeFolder(words[0]);
    if (verb == "where") say("in " + *drives::currentFolder('C'));
    if (verb == "year") say(std::to_string(clock::now().year));
    if (verb == "make") say(File::open(words[0], OpenMode::create) ? "made" : "refused");
    if (verb == "look") say(files::info(words[0]) ? "there" : "missing");
    if (verb == "printer") Port::open("LPT1")->write(words[0]);
    if (verb == "run") run(words);
    // A successful replace does not return, so reaching the say means that it failed and this
    // program goes on.
    if (verb == "chain") say("no chain " + std::to_string(static_cast<int>(process::replace(words[0]))));
    if (verb == "restart") process::restartMachine();
    // SIGKILL cannot be caught, so the program gets no chance to tidy up or to announce its end.
    if (verb == "crash") std::raise(SIGKILL);
    if (verb == "exit") process::exit(words.empty() ? 0 : std::stoi(words[0]));
    // Spins without reading: peek leaves the key in place, and readWords takes it as the start of
    // the next line.
    while (verb == "work" && !keyboard::peek()) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing can be said before attach succeeds, so a failure shows in the status alone.
    if (!process::attach(argc, argv)) return 99;
    say(process::name() + '(' + process::commandTail() + ')');
    for (;;) {
        const Words words = readWords();
        // An empty line is ignored, such as the Enter that a test uses to stop work.
        if (!words.empty()) obey(words[0], {words.begin() + 1, words.end()});
    }
}
