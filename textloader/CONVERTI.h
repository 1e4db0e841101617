// A text that the text reader has converted: what it hands back, the name for the new text, and its way
// through Word.
#pragma once

#include <optional>
#include <string>

#include "textloader/DOCUMENT.h"

// The second text that a copy or a conversion has made of the current one.
struct TestoNuovo {
    std::string percorso;
    int slot = 0;                 // that holds it or is to receive it; 0 when none does yet
    DocumentoCaricato originale;  // the current slot as it was before
    bool convertito = false;
    std::string formatoOriginale;
    std::string formatoNuovo;
};

// Reads and deletes the hand-back file. A missing file is announced.
std::optional<TestoNuovo> LeggiConversione(const DocumentoCaricato& corrente);

enum class NomeScelto { Conservato, Rinuncia, Altro };
// Sets the new text's path, and its slot when that is the path of another loaded text.
NomeScelto NomeFileConvertito(Caricati& caricati, TestoNuovo& nuovo);
void OffriConversioneCompleta(DocumentoCaricato& testo);

// These do nothing after a copy.
void InstallaTestoConvertito(Caricati& caricati, const TestoNuovo& nuovo);
void InstallaParagrafi(const TestoNuovo& nuovo);
void ScartaParagrafi(const TestoNuovo& nuovo);
