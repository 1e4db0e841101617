// COPY. A target is replaced only by a complete copy, so no failure costs a file.

#include <algorithm>
#include <set>

#include "platform/codepage.h"
#include "standins/command/commands.h"
#include "standins/common/names.h"
#include "standins/common/pending_file.h"

namespace interpreter {
namespace {

// One output file to write. As parseOperands() returns it, the names are still as typed and an
// empty target means the current folder; plan() turns them into real files.
struct Job {
    std::vector<std::string> sources;  // several are joined
    std::string target;
};

bool isNul(const std::string& path) {
    // Only the last part counts, so NUL is recognised behind a drive or a folder too.
    return capitals(namePart(path)) == "NUL";
}

// A + B+C D gives the sources A, B and C, and the target D.
std::optional<Job> parseOperands(const std::vector<std::string>& operands) {
    Job job;
    // True at the start and after each "+": the next piece is then a source, otherwise the target.
    // Since a piece clears it and a "+" sets it again, blanks around the sign make no difference.
    bool wantsSource = true;
    for (const auto& word : operands) {
        for (std::size_t start = 0, end; start <= word.size(); start = end + 1) {
            end = std::min(word.find('+', start), word.size());
            // Nothing may follow the target, so "A B C" and "A B+C" are both refused.
            if (!job.target.empty()) return std::nullopt;
            if (end > start) {
                (std::exchange(wantsSource, false) ? job.sources.emplace_back() : job.target) =
                    word.substr(start, end - start);
            }
            wantsSource |= end < word.size();
        }
    }
    return job.sources.empty() ? std::nullopt : std::optional(job);
}

int append(const std::string& path, File& target, FileStamp& stamp) {
    auto source = File::open(path, OpenMode::read);
    if (!source) return fail(source.error(), path);
    // Each source overwrites the stamp, so after a join it is that of the last one; carryOut()
    // uses it only for a single source.
    stamp = source->stamp();
    // Shared by all calls and kept between them, so append() must not be entered again while it
    // runs.
    static std::string block(256 * 1024, '\0');
    for (;;) {
        const auto count = source->read(block);
        if (!count) return fail(count.error(), path);
        if (*count == 0) return success;
        const auto written = target.write({block.data(), *count});
        if (!written) return fail(written.error(), path);
        // A write can come up short without an error, and going on would leave a gap in the copy.
        if (*written < *count) return failDiskFull();
    }
}

int carryOut(const Job& job) {
    // Counts as a copy made, though no source is opened.
    if (isNul(job.target)) return success;
    tools::PendingFile target;
    DosError error = target.open(job.target, job.sources.front());
    if (error != DosError::none) return fail(error, job.target);
    FileStamp stamp;
    for (const auto& source : job.sources)
        if (append(source, target.file(), stamp) != success) return failure;
    if (job.sources.size() == 1 && !isNul(job.sources.front())) target.file().setStamp(stamp);
    // Has to come last, after the contents and the stamp: the returns above leave without it, and
    // the old target stays.
    error = target.commit();
    return error == DosError::none ? success : fail(error, job.target);
}

// Files are joined when "+" asks for it, or when several go to one name.
std::vector<Job> plan(const std::vector<std::string>& sources, const std::string& target, bool join) {
    // COPY A.TXT C:\DOCS works with the pattern C:\DOCS\*.* and so gives C:\DOCS\A.TXT. The
    // sources must not be empty, as the first one names a joined file.
    const std::string pattern =
        namePart(target).empty() || isFolder(target) ? tools::joinPath(target, "*.*") : target;
    const auto targetOf = [&](const std::string& source) {
        return folderPart(pattern) + tools::applyPattern(namePart(source), namePart(pattern));
    };
    // With "+" the target may be one of the sources: A.TXT+B.TXT without a target, in the current
    // folder, adds B.TXT to the end of A.TXT. That is why only the other case removes it from the
    // list.
    if (join || !hasWildcards(pattern)) {
        Job job{sources, targetOf(sources.front())};
        // COPY *.TXT TUTTI.TXT, given again, must not take in its own earlier result.
        if (!join && sources.size() > 1)
            std::erase_if(job.sources,
                          [&](const auto& source) { return files::sameFile(source, job.target); });
        // objection() and carryOut() both take the first source without looking, so the list may
        // not end up empty.
        if (job.sources.empty()) job.sources = {sources.front()};
        return {job};
    }
    std::vector<Job> jobs;
    for (const auto& source : sources) jobs.push_back({{source}, targetOf(source)});
    return jobs;
}

// Two long names of different folders can have one alias.
bool onlyShareAlias(const std::string& source, const std::string& target) {
    const std::string from = capitals(*files::longName(source)), to = capitals(*files::longName(target));
    const std::string alias = codepage::toUtf8(files::info(target)->name);
    // The short names agree but the long ones differ, and neither file is really called by the
    // short name. The copy would then replace an unrelated file that merely answers to the same
    // alias.
    return files::info(source)->name == files::info(target)->name && from != to && from != alias &&
           to != alias;
}

// Why the copies would destroy one of their own sources or one another; empty when they would not.
std::string objection(const std::vector<Job>& jobs) {
    std::set<std::string> taken;
    // With several jobs, a target that falls on any source is a clash, so all sources are entered
    // before the first target. A single job may write over one of its sources when it joins them.
    if (jobs.size() > 1)
        for (const auto& job : jobs) taken.insert(*files::canonicalPath(job.sources.front()));
    for (const auto& [sources, target] : jobs) {
        if (isDevice(target)) return "Non si può copiare su " + capitals(target) + ".";
        // Must precede the test on taken, which already holds this source when there are several
        // jobs and would give the wrong reason.
        if (sources.size() == 1 && files::sameFile(sources.front(), target))
            return "Non si può copiare un file su sé stesso: " + capitals(target) + ".";
        const auto path = files::canonicalPath(target);
        // The insertion fails for a second use of a path: COPY *.TXT X.* with two files gives
        // X.TXT twice.
        if ((path && !taken.insert(*path).second) || onlyShareAlias(sources.front(), target))
            return "Due file avrebbero lo stesso nome: " + capitals(target) + ".";
    }
    return {};
}

}  // namespace

int copyFiles(const Invocation& call) {
    const auto request = parseOperands(call.operands);
    if (!request) return fail("Scrivere COPY, il file da copiare e la destinazione.");
    std::vector<std::string> sources;
    for (const auto& operand : request->sources) {
        const auto paths = isNul(operand) ? std::vector{operand} : filesOf(operand);
        if (!paths) return fail(paths.error(), operand);
        sources.insert(sources.end(), paths->begin(), paths->end());
    }
    // Joining depends on the operands typed, not on the files found: *.TXT is one operand, however
    // many files match. All jobs are checked before the first is carried out.
    const auto jobs = plan(sources, request->target, request->sources.size() > 1);
    if (const auto why = objection(jobs); !why.empty()) return fail(why);

    int copied = 0, code = success;
    for (const auto& job : jobs) {
        // A "no" skips the file without making the command fail.
        if (call.has("-Y") && files::info(job.target) &&
            !confirm("Sostituire " + capitals(job.target) + "?", call.streams))
            continue;
        // The first failure stops the rest; copies already made stay and are counted below.
        if ((code = carryOut(job)) != success) break;
        ++copied;
    }
    print(call.streams, std::to_string(copied) + (copied == 1 ? " file copiato." : " file copiati."));
    return code;
}

}  // namespace interpreter
