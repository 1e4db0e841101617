/*
 * Sets a folder aside by renaming it with a number, and later brings back the one with the highest
 * number, so that saves can be nested. The numbers run from 0 without gaps, and the folders on
 * disk are the only state, so the stack outlives the program that made it.
 */
#include "archives/SALVATMP.h"

#include "speech/FILEDOS.h"
#include "speech/NUMLETT.h"

namespace files = machine::files;
namespace attribute = machine::attribute;

namespace {

std::string CartellaAccantonata(std::string_view nome, int numero) {
    return CartellaProgrammi + std::string(nome) + "." + TreCifre(numero);
}

bool CartellaEsistente(const std::string& cartella) {
    return TipoPercorso(cartella) == Percorso::Cartella;
}

void EliminaConIlContenuto(const std::string& cartella) {
    const auto voci =
        files::find(cartella + "\\*.*", attribute::hidden | attribute::system | attribute::folder);
    for (const auto& voce : *voci) {
        const std::string percorso = cartella + "\\" + voce.name;
        if (!voce.isFolder()) {
            // DOS does not delete a read-only file, so the attribute is cleared first.
            if (voce.attributes & attribute::readOnly) files::setAttributes(percorso, attribute::none);
            files::remove(percorso);
        } else if (!voce.name.starts_with('.')) {
            // The entries for the folder itself and its parent begin with a dot and are skipped,
            // or the recursion would not end.
            EliminaConIlContenuto(percorso);
        }
    }
    // Last, because only an empty folder can be removed.
    files::removeFolder(cartella);
}

void RinominaCartellaTemp(const std::string& origine, const std::string& destinazione) {
    // The destination is deleted only if there is something to take its place.
    if (CartellaEsistente(origine) && CartellaEsistente(destinazione)) EliminaConIlContenuto(destinazione);
    if (files::rename(origine, destinazione) != machine::DosError::none)
        ErroreInatteso("Non è possibile rinominare la cartella: " + origine);
}

}  // namespace

void SalvaCartellaTemp(std::string_view nome) {
    const std::string cartella = CartellaProgrammi + std::string(nome);
    int libero = 0;
    while (CartellaEsistente(CartellaAccantonata(nome, libero))) ++libero;
    files::makeFolder(cartella);  // while it is empty, the user may have removed it
    RinominaCartellaTemp(cartella, CartellaAccantonata(nome, libero));
    files::makeFolder(cartella);
}

bool CartellaTempAccantonata(std::string_view nome) {
    return CartellaEsistente(CartellaAccantonata(nome, 0));
}

void RipristinaCartellaTemp(std::string_view nome) {
    // With numbers 0 to 2 present it stops at 2. Number 0 is not tested: if nothing was set aside,
    // the renaming fails and ends the program.
    int ultimo = 0;
    while (CartellaEsistente(CartellaAccantonata(nome, ultimo + 1))) ++ultimo;
    RinominaCartellaTemp(CartellaAccantonata(nome, ultimo), CartellaProgrammi + std::string(nome));
}
