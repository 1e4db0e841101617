#include "filemanager/GANCISEL.h"

#include "dialogs/GANCI.h"

[[gnu::weak]] void ApriFileInLettura(std::string_view) {}

[[gnu::weak]] void GancioElencoCompresso(std::string_view, int) {}

[[gnu::weak]] std::string RicercaFile(RichiestaRicerca&) {
    Interrotto = true;
    return {};
}

std::string GancioServiziTesto(std::string_view testo) {
    return std::string(testo);
}
