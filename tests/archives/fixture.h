// Small archives, the list that loads them, and the keys for the usual roads of the archives program.
#pragma once

#include <string>
#include <vector>

#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"

struct Field {
    std::string name;
    char type, length, decimals = 0;
};

// Dated as the session's clock.
inline std::string dbf(const std::vector<Field>& fields, const std::vector<std::string>& records,
                       std::string end = "\x1A") {
    std::string descriptors;
    int size = 1;
    char version = 3;
    for (const auto& field : fields) {
        descriptors += field.name + Ripeti(0, 11 - field.name.size()) + field.type + Ripeti(0, 4) +
                       field.length + field.decimals + Ripeti(0, 14);
        size += field.length;
        if (field.type == 'M') version = 131;
    }
    std::string bytes = std::string{version, 25, 3, 1} + Byte32(records.size()) +
                        Byte16(descriptors.size() + 33) + Byte16(size) + Ripeti(0, 20) + descriptors + '\r';
    for (const auto& record : records) bytes += AllineaSinistra(record, size);
    return bytes + end;
}

inline std::string keys(const std::string& names) {
    return "key " + names + "\n";
}
inline std::string enter(const std::string& text) {
    return "type " + text + "\n" + keys("Enter");
}
// Item n of the menu that is open.
inline std::string item(int n) {
    std::string names = "PageUp";
    while (--n > 0) names += " Down";
    return keys(names + " Enter");
}
inline const std::string keep = keys("Esc s"), discard = keys("Esc n"), leave = keys("Esc");

// The content of ARCHVAR.TMP.
inline std::string loadedList(const std::vector<std::string>& paths) {
    std::string list = "\5" + Byte16(1) + Byte16(paths.size()) + FineRiga;
    for (const auto& path : paths)
        list += TestoDelleRighe(
            {path, "Titolo" + Sinistra(Destra(path, 5), 1), "", " 101  0  0  0  0  0  0  0  0  0 ", ""});
    return list;
}
