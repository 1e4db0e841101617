// The list of loaded texts after a copy or a move of one over another, with a fault at each write in turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/faults/sweep.h"
#include "tests/textloader/loaded_list.h"

namespace {

using faults::Files;
using faults::Outcome;

using loaded::list;
using loaded::slot;

const std::string documents = "C/NAVRO/TEMP/", texts = documents + "TALPVAR.TMP";
const std::string a = slot("C:\\T\\A.TXT", "A", {1, 7, 0, 5, 0, 0, 0, 30, 2, 4});
const std::string before = list(1, {a, slot("C:\\T\\B.TXT", "Bozza", {2, 7, 0, 80, 1, 1, 0, 90, 60, 70})});
// B keeps its path and title but takes A's numbers, except the second, which is 0 instead of 7.
const std::string after = list(2, {a, slot("C:\\T\\B.TXT", "Bozza", {1, 0, 0, 5, 0, 0, 0, 30, 2, 4})});
// Each content names its owner, so an aid left in the wrong slot shows in the comparison.
const std::string paragraphsOfA = "paragraphs of A", paragraphsOfB = "paragraphs of B",
                  indexOfB = "index of B";

// The mark for a missing file lets absence stand in a list of allowed contents, distinct from a
// file that is there but empty.
std::string found(const Files& files, const std::string& path) {
    return files.contains(path) ? files.at(path) : "(none)";
}

// Each file is as it was or as it is to be, and nothing else. A reading aid that could not be copied may go:
// the reader makes it again.
std::string judge(const Outcome& outcome) {
    // PARAG1 belongs to A, which the copy leaves alone, so it may not even be missing. B's
    // paragraphs may be the old ones, A's or gone; its index may only be the old one or gone,
    // because A starts with none.
    const std::tuple<std::string, std::vector<std::string>> wanted[] = {
        {texts, {before, after}},
        {documents + "PARAG1.TMP", {paragraphsOfA}},
        {documents + "PARAG2.TMP", {paragraphsOfB, paragraphsOfA, "(none)"}},
        {documents + "INDIC2.TMP", {indexOfB, "(none)"}},
    };
    for (const auto& [path, allowed] : wanted) {
        if (std::ranges::count(allowed, found(outcome.files, path)) == 0)
            return path + " is neither as it was nor as it is to be";
    }
    return {};
}

// Under the list that is on the disk, the reading aids of each slot are its own or none; a number beyond the
// last slot has none. The documents are named by letter, in the order of the list.
std::string aidsOfEachSlotAreItsOwn(const Files& files, const std::string& order) {
    for (std::size_t n = 1; n <= 3; ++n) {
        // With the order BA, slot 1 is B's, slot 2 is A's and slot 3 nobody's. The empty owner
        // makes the wanted text stop after "of ", which none of the test's aids holds, so an aid
        // left under that number is an error.
        const std::string owner = n <= order.size() ? order.substr(n - 1, 1) : "";
        for (const auto& [prefix, kind] : {std::pair{"PARAG", "paragraphs of "}, {"INDIC", "index of "}}) {
            const std::string name = documents + prefix + std::to_string(n) + ".TMP",
                              now = found(files, name);
            if (now != "(none)" && now != kind + owner) return name + " holds " + now;
        }
    }
    return {};
}

}  // namespace

TEST(LoaderUnderFaults, ACopyOverAnotherLoadedTextLeavesItsSlotAsItWasOrRebuilt) {
    faults::sweep({.files = {{texts, before},
                             {documents + "PARAG1.TMP", paragraphsOfA},
                             {documents + "PARAG2.TMP", paragraphsOfB},
                             {documents + "INDIC2.TMP", indexOfB},
                             {"C/T/A.TXT", "text"},
                             {"C/T/B.TXT", "text"}},
                   .entry = {"LUXTORRA", 3, CodiceCaricatore::Copiato, "C:\\T\\B.TXT"},
                   .script = "key Enter",
                   .judge = judge,
                   .done = [](const Files& files) {
                       // Stricter than judge: only the new list will do, and the index of the
                       // replaced text must be gone. The paragraphs may still be missing.
                       const std::string paragraphs = found(files, documents + "PARAG2.TMP");
                       return found(files, texts) == after &&
                              (paragraphs == paragraphsOfA || paragraphs == "(none)") &&
                              found(files, documents + "INDIC2.TMP") == "(none)";
                   }});
}

// B stands in slot 1 and A in slot 2, so the move leaves one slot and A's aids must come down a
// number. On the disk B.TXT is there and A.TXT is not, as after the move itself.
TEST(LoaderUnderFaults, AMoveOverAnotherLoadedTextNeverLeavesItsAidsToAnotherSlot) {
    const std::string moved = slot("C:\\T\\A.TXT", "A", {1, 7, 0, 5, 0, 0, 0, 30, 2, 4});
    const std::string replaced = slot("C:\\T\\B.TXT", "Bozza", {2, 7, 0, 80, 1, 1, 0, 90, 60, 70});
    const std::string movedBefore = list(2, {replaced, moved});
    // The surviving slot has B's path but A's title and numbers.
    const std::string movedAfter = list(1, {slot("C:\\T\\B.TXT", "A", {1, 7, 0, 5, 0, 0, 0, 30, 2, 4})});
    const auto aids = [](const Files& files) {
        return found(files, documents + "PARAG1.TMP") + "|" + found(files, documents + "INDIC1.TMP") + "|" +
               found(files, documents + "PARAG2.TMP");
    };
    faults::sweep({.files = {{texts, movedBefore},
                             {documents + "PARAG1.TMP", paragraphsOfB},
                             {documents + "INDIC1.TMP", indexOfB},
                             {documents + "PARAG2.TMP", paragraphsOfA},
                             {"C/T/B.TXT", "text"}},
                   .entry = {"LUXTORRA", 3, CodiceCaricatore::Spostato, "C:\\T\\B.TXT"},
                   .script = "",
                   // Whichever list is on the disk, no slot has the aids of another.
                   .judge = [&](const Outcome& outcome) -> std::string {
                       const std::string list = found(outcome.files, texts);
                       if (list != movedBefore && list != movedAfter) return "the list is half made";
                       // The list on the disk decides whose aids are right. PARAG1 may hold B's
                       // paragraphs only under the old list and A's only under the new one, so at
                       // the moment the list changes it has to be absent.
                       const std::string wrong =
                           aidsOfEachSlotAreItsOwn(outcome.files, list == movedBefore ? "BA" : "A");
                       return wrong.empty() ? ""
                                            : "the " + std::string(list == movedBefore ? "old" : "new") +
                                                  " list has other aids: " + wrong;
                   },
                   .done =
                       [&](const Files& files) {
                           // Here the paragraphs must have followed A into slot 1; their absence,
                           // which the judge above accepts, is not enough.
                           return found(files, texts) == movedAfter &&
                                  aids(files) == paragraphsOfA + "|(none)|(none)";
                       }});
}

// Deleting the first of three moves both others down a number, so each aid file changes its owner
// or loses it.
TEST(LoaderUnderFaults, ADeletedTextLeavesEachOtherSlotItsOwnAidsOrNone) {
    // The numbers are the same in all three slots; path and title tell them apart.
    const auto text = [](const std::string& letter) {
        return slot("C:\\T\\" + letter + ".TXT", letter, {1, 7, 0, 5, 0, 0, 0, 30, 2, 4});
    };
    // These hide the lists of the same names above, which belong to the copy test.
    const std::string before = list(1, {text("A"), text("B"), text("C")}),
                      after = list(1, {text("B"), text("C")});
    Files files = {{texts, before}, {"C/T/B.TXT", "text"}, {"C/T/C.TXT", "text"}};
    for (const std::string letter : {"A", "B", "C"}) {
        // A gives 1, B gives 2 and C gives 3. The contents must be spelled as
        // aidsOfEachSlotAreItsOwn builds them.
        const std::string n = std::to_string(letter[0] - 'A' + 1);
        files[documents + "PARAG" + n + ".TMP"] = "paragraphs of " + letter;
        files[documents + "INDIC" + n + ".TMP"] = "index of " + letter;
    }
    faults::sweep(
        {.files = files,
         .entry = {"LUXTORRA", 3, CodiceCaricatore::Cancellato, ""},
         .script = "key n",
         .judge = [&](const Outcome& outcome) -> std::string {
             const std::string list = found(outcome.files, texts);
             if (list != before && list != after) return "the list is half made";
             // Under the new list, PARAG3 with C's paragraphs fails although C is still loaded: C
             // is now slot 2, and number 3 has no owner.
             return aidsOfEachSlotAreItsOwn(outcome.files, list == before ? "ABC" : "BC");
         },
         .done =
             [&](const Files& files) {
                 std::string aids;
                 for (const char* name : {"PARAG1", "INDIC1", "PARAG2", "INDIC2", "PARAG3", "INDIC3"})
                     aids += found(files, documents + name + ".TMP") + "|";
                 // Both remaining texts must have kept their aids under the new numbers, and the
                 // third pair must be gone.
                 return found(files, texts) == after &&
                        aids == "paragraphs of B|index of B|paragraphs of C|index of C|(none)|(none)|";
             }});
}
