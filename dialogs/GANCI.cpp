#include "dialogs/GANCI.h"

#include "dialogs/COMUNE.h"
#include "dialogs/SHELL.h"

[[gnu::weak]] std::string CorreggiPronuncia(std::string_view) {
    return "";
}

[[gnu::weak]] void GancioAttesaTasto(double) {}

[[gnu::weak]] TastoPremuto GancioFonteTasti() {
    return {};
}

[[gnu::weak]] int GancioCarattereLetto(int attributo, char) {
    return attributo;
}

[[gnu::weak]] std::string GancioServiziTesto(std::string_view testo) {
    const std::string parola(testo);
    return EseguiProgrammaFiglio("DIRMOLA", CodiceServiziTesto::Parola, parola) ? RisultatoTesto : parola;
}

[[gnu::weak]] bool GancioVerificaCampo(std::string&, std::string_view, int&) {
    return true;
}

[[gnu::weak]] void GancioCopiaSposta(bool, std::int64_t, std::int64_t) {}
