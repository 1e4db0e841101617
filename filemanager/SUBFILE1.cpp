/*
 * Tells a single file's attributes, size and time by its name, and packs a written date and time
 * into the two 16-bit words of a DOS stamp.
 */
#include "filemanager/SUBFILE1.h"

#include "dialogs/SUBSYS.h"
#include "speech/TESTO.h"

machine::Attributes AttributiFile(std::string_view nome) {
    using namespace machine::attribute;
    return machine::files::info(nome)->attributes &
           (readOnly | hidden | machine::attribute::system | archive);
}

bool FileProtetto(std::string_view nome) {
    return AttributiFile(nome) & machine::attribute::readOnly;
}

MisuraFile DataOraFile(std::string_view nome) {
    const auto file = ApriFileDos(nome, machine::OpenMode::read);
    if (!file) return {};
    return {file->size(), file->stamp()};
}

machine::FileStamp ImpaccaDataOra(std::string_view data, std::string_view ora) {
    const auto campo = [](std::string_view testo, int da) { return ValoreIntero(Porzione(testo, da, 2)); };
    const int anno = ValoreIntero(Destra(data, 2));
    // Years are counted from 1980: 24 gives 44, for 2024, and 96 gives 16, for 1996.
    const int dal1980 = anno < 80 ? anno + 20 : anno - 80;
    const int secondi = ValoreIntero(Destra(ora, 2));
    // Seconds are stored halved, so an odd one is lost. "15-03-24" packs to 15 + 96 + 22528 =
    // 22639.
    return {.date = static_cast<std::uint16_t>((campo(data, 1) & 31) | (campo(data, 4) & 15) << 5 |
                                               (dal1980 & 127) << 9),
            .time = static_cast<std::uint16_t>((secondi / 2 & 31) | (campo(ora, 4) & 63) << 5 |
                                               (campo(ora, 1) & 31) << 11)};
}
