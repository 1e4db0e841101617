// Every way of writing an archive, with a fault at each write in turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "tests/archives/fixture.h"
#include "tests/faults/sweep.h"

namespace {

using faults::Files;
using faults::Outcome;

// A missing file and an empty one look the same to the callers.
std::string contentOf(const Files& files, const std::string& path) {
    return files.contains(path) ? files.at(path) : "";
}

// "NOME,NOTE|Rosso,primo|...", as a strict reader of the format finds it; empty when there is no archive.
std::string reading(const Files& files, const std::string& stem) {
    const std::string bytes = contentOf(files, stem + ".DBF"), memos = contentOf(files, stem + ".DBT");
    if (bytes.empty()) return "";
    // The header holds the number of records at byte 4, its own length at byte 8 and the length of
    // a record at byte 10.
    const std::size_t count = Leggi32(bytes, 4), header = Leggi16(bytes, 8), length = Leggi16(bytes, 10);
    // Only too few bytes are an error; an end mark after the last record does no harm.
    if (bytes.size() < header + count * length) return "(cut short)";

    std::vector<std::string> rows(count + 1);
    // Field descriptions take 32 bytes each, from byte 32 up to a carriage return. The offset
    // starts at 1 because the first byte of a record is its deletion mark, which the reading
    // leaves out: a deleted Tolto reads like any other record.
    for (std::size_t field = 32, offset = 1; bytes.at(field) != '\r';
         offset += bytes[field + 16], field += 32) {
        const std::string comma = field > 32 ? "," : "";
        // The name ends with a zero byte, so the pointer into the bytes gives just the name.
        rows[0] += comma + &bytes[field];
        for (std::size_t n = 0; n < count; ++n) {
            std::string value = Rifila(bytes.substr(header + n * length + offset, bytes[field + 16]));
            if (bytes[field + 11] == 'M' && !value.empty()) {
                // The field holds a block number in digits: 2 means that the text starts at byte
                // 1024 and runs to its end mark. An empty field has no memo and is left alone.
                const std::size_t start = std::stoul(value) * 512, end = memos.find('\x1A', start);
                value = end == memos.npos ? "(no such memo)" : memos.substr(start, end - start);
                // One line end at the close of a memo is dropped, so a text reads the same with or
                // without it.
                if (value.ends_with(FineRiga)) value.resize(value.size() - FineRiga.size());
            }
            rows[n + 1] += comma + value;
        }
    }
    std::string text = rows[0];
    for (std::size_t n = 0; n < count; ++n) text += '|' + rows[n + 1];
    return text;
}

// A block for each text.
std::string memoFile(const std::vector<std::string>& texts) {
    // The first block names the next free one: with two texts in blocks 1 and 2, that is 3. Each
    // text must fit one block together with its end mark.
    std::string bytes = AllineaSinistra(Byte32(texts.size() + 1), 512);
    for (const std::string& text : texts) bytes += AllineaSinistra(text + '\x1A', 512);
    return bytes;
}

const std::vector<Field> name = {{"NOME", 'C', 10}}, nameAndNotes = {name[0], {"NOTE", 'M', 10}};
// The first character of each record is the deletion mark, a blank or a star.
const Files plain = {{"D/P.DBF", dbf(name, {" Rosso", "*Tolto", " ", " Rosso", " Verde"})}};
const std::string plainly = "NOME|Rosso|Tolto||Rosso|Verde";

// After the mark come ten characters of name and ten of memo number, the number at the right. Blu
// has none, so its reading ends with a comma.
const Files withMemos = {
    {"D/P.DBF", dbf(nameAndNotes, {" Rosso              1", " Verde              2", " Blu"})},
    {"D/P.DBT", memoFile({"primo", "secondo"})}};
const std::string noted = "NOME,NOTE|Rosso,primo|Verde,secondo|Blu,";

const std::string rewriteFirstMemo = item(2) + keys("Down Enter Enter Ctrl+Y") + enter("uno") + keys("Esc s");
// Unlike the rewriting above, these keys do not begin with the menu choice, so that the two can be
// joined. A case that uses them alone puts item(2) in front.
const std::string writeLastMemo = keys("Ctrl+End Down Enter") + enter("tre") + keys("Enter Esc s");
const std::string bothMemos = rewriteFirstMemo + writeLastMemo;
const std::string renoted = "NOME,NOTE|Rosso,uno|Verde,secondo|Blu,tre";
// With its end mark this text takes 509 of the 512 bytes. A line end and "ancora" add 8, which
// makes 517: the memo no longer fits and must not run over "secondo" in the next block.
const std::string nearlyABlock(508, 'x');
const std::string firstWorkFile = "ARCHIVI create D/~LAV";

// The order of the forms matters at one point: the last is the one that a completed operation must
// reach. After a fault, each of them will do.
struct Case {
    const char* name;
    Files files;
    std::string keys;
    // The readings of P and, after a blank, of Q, through which the operation goes.
    std::vector<std::string> forms;
    std::string success;
    std::string from;
    // Each entry gives a kind of fault, then the start of the call it is meant for.
    std::vector<std::string> watched;
};

// The forms show what each operation spares. Packing empty records also drops the deleted Tolto;
// packing repeated ones keeps the last Rosso and the single empty record. Filling a field passes
// over Tolto. Where changes are undone or discarded, the original comes last. SaveAs has three
// forms because Q is written before P goes back: changed P alone, both changed, then the original
// P beside the changed Q.
const Case cases[] = {
    {"Create",
     {{"D/P.DBF", ""}},
     enter("note") + item(5) + keys("n Esc Esc"),
     {"", "NOTE"},
     "Immissiòne dati"},
    {"PackEmptyRecords", plain, item(8) + item(1) + keep, {plainly, "NOME|Rosso|Rosso|Verde"}, "Eliminàti"},
    {"PackRepeatedRecords", plain, item(8) + item(2) + keep, {plainly, "NOME||Rosso|Verde"}, "Eliminàti"},
    {"DeleteOnCondition",
     plain,
     item(8) + item(3) + item(1) + item(5) + enter("oss") + keys("n") + keep,
     {plainly, "NOME||Verde"},
     "Eliminàti"},
    {"DeleteAll", plain, item(8) + item(4) + keys("s") + keep, {plainly, "NOME"}},
    {"FillAField", plain, item(8) + item(7) + item(1) + enter("X") + keep, {plainly, "NOME|X|Tolto|X|X|X"}},
    {"RestructureAddingAMemoField",
     plain,
     item(6) + item(5) + item(1) + enter("note") + item(5) + item(1) + keep,
     {plainly, "NOTE,NOME|,Rosso|,Tolto|,|,Rosso|,Verde"}},
    {"RestructureAroundMemos",
     withMemos,
     item(6) + item(4) + keys("s") + item(1) + keep,
     {noted, "NOTE|primo|secondo|"}},
    {"ChangeARecord", plain, item(2) + "type X\n" + leave + keep, {plainly, "NOME|Xosso|Tolto||Rosso|Verde"}},
    {"AppendARecord",
     plain,
     item(3) + enter("Nuovo") + keys("s n") + keep,
     {plainly, plainly + "|Nuovo"},
     "",
     "",
     {"full ARCHIVI sync D/P.DBF", "passing ARCHIVI sync D/P.DBF"}},
    {"RewriteAMemo",
     withMemos,
     rewriteFirstMemo + leave + keep,
     {noted, "NOME,NOTE|Rosso,uno|Verde,secondo|Blu,"}},
    {"AddAMemo", withMemos, item(2) + writeLastMemo + leave + keep, {noted, noted + "tre"}},
    {"EmptyTheLastMemo",
     withMemos,
     item(2) + keys("Down PageDown Enter Shift+F9 Esc s") + leave + keep,
     {noted, "NOME,NOTE|Rosso,primo|Verde,|Blu,"}},
    {"MoveAMemoThatGrows",
     {*withMemos.begin(), {"D/P.DBT", memoFile({nearlyABlock, "secondo"})}},
     item(2) + keys("Down Enter Down Enter") + enter("ancora") + keys("Enter Esc s") + leave + keep,
     {"NOME,NOTE|Rosso," + nearlyABlock + "|Verde,secondo|Blu,",
      "NOME,NOTE|Rosso," + nearlyABlock + "\r\nancora|Verde,secondo|Blu,"}},
    {"DiscardWithoutMemos", plain, item(8) + item(4) + keys("s") + discard, {"NOME", plainly}},
    {"Discard",
     withMemos,
     bothMemos + leave + discard,
     {renoted, noted},
     "",
     firstWorkFile,
     {"kill ARCHIVI rename D/P.", "passing ARCHIVI rename D/P."}},
    {"Undo",
     withMemos,
     bothMemos + keys("PageUp Ctrl+A Enter") + leave + leave,
     {renoted, noted},
     "",
     firstWorkFile},
    {"SaveAs",
     withMemos,
     bothMemos + leave + keys("Esc Shift+F9 Ctrl+Y") + enter("D:\\Q.DBF"),
     {renoted, renoted + ' ' + renoted, noted + ' ' + renoted},
     "",
     firstWorkFile},
    {"ExportOntoItself",
     withMemos,
     item(7) + item(2) + keys("Ctrl+Y") + enter("D:\\P.DBF") + keys("s") + item(2) + keys("n") + keep,
     {noted, "NOTE|primo|secondo|"}},
};

// Trimming removes the blank that is left when there is no Q, so the result equals the reading of
// P alone.
std::string formOf(const Files& files) {
    return Rifila(reading(files, "D/P") + ' ' + reading(files, "D/Q"));
}

using ArchivesUnderFaults = testing::TestWithParam<Case>;

TEST_P(ArchivesUnderFaults, LosesNoRecord) {
    const Case& test = GetParam();
    Files files = test.files;
    // The list goes only into the copy, and test.files stays as the measure for the judge.
    files["C/NAVRO/TEMP/ARCHVAR.TMP"] = loadedList({"D:\\P.DBF"});
    const auto judge = [&](const Outcome& outcome) -> std::string {
        // A copy, because the judge may finish a restore in it before reading.
        Files found = outcome.files;
        // The second half of a restore may wait for the next opening.
        if (!outcome.restarted && found.contains("D/P.$BF") && !found.contains("D/P.$BT"))
            found["D/P.DBF"] = found["D/P.$BF"];
        const std::string form = formOf(found);
        // Only the program itself wrote the archive: whatever a death left, its backup is its own.
        if (outcome.restarted && Contiene(outcome.spoken, "da un altro programma"))
            return "its own writing is taken for another program's";
        // Changes left behind are asked about at the new start, and its keys go back to the original.
        // After a death they have not been kept, and the memo file that they may have made goes too.
        if (outcome.restarted && form == formOf(test.files) &&
            Contiene(outcome.spoken, "Salvare le modifiche")) {
            // A memo file counts as left over only if the case did not start with one. It is held
            // against the program just after a kill.
            const bool memoMade = found.contains("D/P.DBT") && !test.files.contains("D/P.DBT");
            return outcome.killed && memoMade ? "a memo file is left" : "";
        }
        // An intermediate form is accepted as well; a mixture of two forms, or an archive cut
        // short, matches none and is reported with its reading.
        return std::ranges::count(test.forms, form) > 0 ? "" : "the archive reads " + form;
    };
    // The judge accepts each form, while done asks for the last one, so an operation that quietly
    // did nothing does not pass for a finished one.
    faults::sweep({.files = files,
                   .entry = {"ARCHIVI", CodiceArchivi::Apertura},
                   .script = test.keys,
                   .keysMayStray = true,
                   .commandLine = {"D:\\P.DBF"},
                   .aftermath = keys("Esc Esc Esc n"),
                   .judge = judge,
                   .done = [&](const Files& found) { return formOf(found) == test.forms.back(); },
                   .success = test.success,
                   .from = test.from,
                   .watched = test.watched});
}

// The case names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, ArchivesUnderFaults, testing::ValuesIn(cases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
