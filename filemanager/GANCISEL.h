// The hooks that the selection components call. Their own bodies are weak and find nothing: a program that
// defines one replaces it when it is linked. The components also supply, for every program that links them,
// VoceMenuVirtuale, SelezioneVociMenu, GancioVerificaCampo and a GancioServiziTesto that changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "filemanager/SUBSELF.h"

void ApriFileInLettura(std::string_view nome);

// Fills a file list and its folder list, both empty on entry, from a folder inside a compressed archive.
// Sets Interrotto when it cannot.
void GancioElencoCompresso(std::string_view percorso, int elenco);

struct RichiestaRicerca {
    Luogo luogo;
    Filtro tipo = Filtro::Tutti;
    bool multipla = false;
    Ordinamento ordinamento = Ordinamento::Nessuno;  // comes back as last used
};
// The entry chosen, for VoceDaTesto: a path and nine bytes. It is empty when several were chosen, which are
// then in the selected-files list, and when none was, which sets Interrotto.
std::string RicercaFile(RichiestaRicerca& richiesta);
