#include "standins/command/interpreter.h"

#include <algorithm>
#include <cstdlib>

#include "standins/command/commands.h"
#include "standins/command/help.h"
#include "standins/command/redirection.h"
#include "standins/common/pending_file.h"

namespace interpreter {
namespace {

constexpr int maxNesting = 16;
constexpr std::int64_t maxBatchSize = 1 << 20;
constexpr char endOfText = 26;

// Kept in the environment, since a batch file can reach itself through another program too.
// Above maxNesting it means that every batch file but the outermost is being given up.
int nesting() {
    return std::atoi(process::variable(nestingVariable).c_str());
}

void setNesting(int depth) {
    process::setVariable(nestingVariable, depth > 0 ? std::to_string(depth) : "");
}

// Read whole, because its own commands may delete or rewrite it.
std::optional<std::string> readBatch(const std::string& path) {
    auto file = File::open(path, OpenMode::read);
    if (!file || file->size() > maxBatchSize) return std::nullopt;
    std::string text(file->size(), '\0');
    const auto count = file->read(text);
    if (!count) return std::nullopt;
    text.resize(std::min(*count, text.find(endOfText)));
    return text;
}

// %% is a per cent sign, %0 to %9 are the parameters, %NAME% is a variable.
std::string expand(std::string_view line, const std::vector<std::string>& parameters) {
    std::string result;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            result += line[i];
        } else if (i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
            const std::size_t number = line[++i] - '0';
            if (number < parameters.size()) result += parameters[number];
        } else if (const auto end = line.find('%', i + 1); end != std::string_view::npos) {
            result += end == i + 1 ? "%" : process::variable(line.substr(i + 1, end - i - 1));
            i = end;
        }
    }
    return result;
}

// CALL and LH only lead up to the command that follows them. True when there was a CALL.
bool dropPrefixes(Stage& stage) {
    bool called = false;
    while ((stage.name == "CALL" || stage.name == "LH" || stage.name == "LOADHIGH") && !asksForHelp(stage)) {
        called |= stage.name == "CALL";
        Stage inner = parse(stage.tail).front();
        stage.name = std::move(inner.name);
        stage.tail = std::move(inner.tail);
    }
    return called;
}

// The state of one batch file, or of the line given to COMMAND.COM.
class Frame {
public:
    explicit Frame(bool echo) : echo_(echo) {}

    int runLine(std::string_view line, Streams streams) {
        const auto stages = parse(line);
        if (stages.front().name == "REM" && !asksForHelp(stages.front())) return success;
        return runPipe(stages, streams);
    }

private:
    // Each command writes to a work file, which the next one reads.
    int runPipe(std::span<const Stage> stages, Streams streams) {
        if (stages.size() == 1) return runStage(stages.front(), streams);
        tools::PendingFile pipe;
        if (const DosError error = pipe.openUnnamed(process::variable("TEMP")); error != DosError::none)
            return fail(error, "TEMP");
        const int before = mishaps(&pipe.file());
        runStage(stages.front(), {streams.input, &pipe.file()});
        // The next command would take a part for the whole.
        if (mishaps(&pipe.file()) != before) return failure;
        if (!hasRoomLeft(pipe.file())) return failDiskFull();
        pipe.file().seek(0);
        return runPipe(stages.subspan(1), {&pipe.file(), streams.output});
    }

    int runStage(Stage stage, Streams streams) {
        const bool called = dropPrefixes(stage);
        Redirection redirection;
        if (redirection.open(stage, streams) != success) return failure;
        return redirection.close(carryOut(stage, called, streams));
    }

    int carryOut(const Stage& stage, bool called, Streams streams) {
        if (stage.name.empty()) return success;
        if (isInternal(stage.name)) return runInternal(stage, called, streams);

        const auto file = locate(stage.name);
        if (!file) return fail("Comando non riconosciuto: " + stage.name + ".");
        if (isBatch(*file)) {
            // Without CALL there is no coming back.
            ended_ |= !called;
            return runBatch(*file, stage, streams);
        }
        const auto outcome = runProgram(*file, stage.tail, streams);
        if (outcome.crashed) countMishap(streams.output);
        return outcome.started() ? outcome.exitCode : fail("Impossibile eseguire " + stage.name + ".");
    }

    int runInternal(const Stage& stage, bool called, Streams streams) {
        if (asksForHelp(stage) && hasHelp(stage.name)) return showHelp(stage.name, streams);
        if (stage.name == "REM") return success;
        if (stage.name == "ECHO") return echo(stage.tail, streams);
        // The lines after a jump or a condition that cannot be followed may be ones that must not run.
        if (stage.name == "EXIT" || stage.name == "GOTO" || stage.name == "IF") ended_ |= !called;
        if (stage.name == "EXIT") return success;
        return runCommand(stage, streams);
    }

    int echo(std::string_view tail, Streams streams) {
        const std::string word = capitals(trimmed(tail));
        if (word.empty()) return print(streams, echo_ ? "ECHO è attivo." : "ECHO non è attivo.");
        if (word != "ON" && word != "OFF") return print(streams, tail.substr(1));
        echo_ = word == "ON";
        return success;
    }

    int runBatch(const std::string& path, const Stage& stage, Streams streams) {
        const int depth = nesting();
        if (depth >= maxNesting) {
            setNesting(maxNesting + 1);
            return fail("Troppi file batch uno dentro l'altro: " + stage.name + " viene interrotto.");
        }
        const auto text = readBatch(path);
        if (!text) return fail("Impossibile leggere " + stage.name + ".");
        auto parameters = splitWords(stage.tail);
        parameters.insert(parameters.begin(), stage.name);

        Frame batch(echo_);
        int code = success;
        for (std::size_t start = 0, end; start < text->size() && !batch.ended_; start = end + 1) {
            end = std::min(text->find_first_of("\r\n", start), text->size());
            if (end == start) continue;
            setNesting(depth + 1);
            code = batch.runBatchLine(expand(text->substr(start, end - start), parameters), streams)
                       .value_or(code);
            if (depth > 0 && nesting() > maxNesting) return failure;
        }
        setNesting(depth);
        return code;
    }

    // Nothing for a blank line or a label.
    std::optional<int> runBatchLine(std::string_view line, Streams streams) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.starts_with(':')) return std::nullopt;
        if (text.starts_with('@')) return runLine(text.substr(1), streams);
        if (echo_) streams.writeLine(text);
        return runLine(text, streams);
    }

    bool echo_;
    bool ended_ = false;
};

}  // namespace

int start(std::string_view tail) {
    tail = trimmed(tail);
    if (tail == "/?") return showHelp("COMMAND", {});
    if (capitals(tail.substr(0, 2)) != "/C") return fail("Scrivere COMMAND /C e poi il comando da eseguire.");
    return Frame(true).runLine(tail.substr(2), {});
}

}  // namespace interpreter
