/*
 * Builds the launcher's command line, starts it through the base class and looks for texts in the
 * transcript that it writes to a temporary folder. The file is read anew at each check, and one
 * that cannot be read counts as empty, so a wait may begin before the launcher has written
 * anything.
 */
#include "tests/support/terminal_session.h"

#include "launcher/text.h"

namespace support {

TerminalSession::TerminalSession(const std::string& launcher, const std::string& home, const SoundCard* card,
                                 const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {launcher,
                                        "--home",
                                        home,
                                        "--audio",
                                        card ? "auto" : "none",
                                        "--transcript",
                                        folder_.path() + "/transcript"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    start(command, card ? card->environment() : std::vector<std::string>{});
}

bool TerminalSession::awaitTranscript(std::string_view text) {
    return await([&] { return transcript().find(text) != std::string::npos; });
}

bool TerminalSession::awaitNextInTranscript(std::string_view text) {
    return await([&] {
        const std::size_t place = transcript().find(text, transcriptFound_);
        // Puts the mark behind the hit: a text of 5 bytes found at 40 moves it to 45. A miss
        // leaves it alone.
        if (place != std::string::npos) transcriptFound_ = place + text.size();
        return place != std::string::npos;
    });
}

std::string TerminalSession::transcript() const {
    return launcher::readHostFile(folder_.path() + "/transcript").value_or("");
}

std::vector<pid_t> TerminalSession::processes() const {
    std::vector<pid_t> found = {process()};
    // The list grows while it is walked, which reaches grandchildren too; hence an index, since
    // push_back may invalidate iterators.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string id = std::to_string(found[i]);
        const std::string children =
            launcher::readHostFile("/proc/" + id + "/task/" + id + "/children").value_or("");
        for (const auto child : launcher::split(children, ' '))
            found.push_back(*launcher::parseNumber<pid_t>(child));
    }
    return found;
}

bool isAlive(pid_t process) {
    const auto status = launcher::readHostFile("/proc/" + std::to_string(process) + "/stat");
    // The state letter follows the name, as in "42 (sh) Z 1".
    return status && status->find(") Z ") == std::string::npos;
}

}  // namespace support
