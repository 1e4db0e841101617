// The memo file of an archive: texts in blocks of 512 bytes, the first of which names the next free one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string FileMemoVuoto();

// A longer text is read only so far.
constexpr std::int64_t MassimoTestoMemo = 8 << 20;

struct TestoMemo {
    int bloccoIniziale = 0;  // 0: the field has no text
    int blocchi = 0;
    std::string testo;
    bool intero = true;  // false when the text goes on beyond what was read
};
// As much of the text as the file has, if there is a file. Nothing when it cannot be read.
std::optional<TestoMemo> LeggiTestoMemo(const std::string& percorso, int bloccoIniziale);
// In the blocks of the former text when it fits there, else at the end of the file. Returns its first block;
// nothing when it could not be written.
std::optional<int> ScriviTestoMemo(const std::string& percorso, const TestoMemo& precedente,
                                   std::string_view testo);
// Only the blocks of the file's last text become free again.
void LiberaTestoMemo(const std::string& percorso, const TestoMemo& memo);
