#include "doscommands/VOCIPROG.h"

#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "doscommands/AIUTO.h"
#include "doscommands/COMANDI.h"
#include "filemanager/ESTERNI.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int CifreAusilio = 2;

std::string ParolaProgramma(std::string_view comando) {
    const std::string parola = ParolaComando(comando);
    if (parola != "LH" && parola != "LOADHIGH") return parola;
    return ParolaComando(SenzaSpaziIniziali(comando).substr(parola.size()));
}

bool ChiediTesto(std::string_view etichetta, std::string& testo) {
    Campo campo{.definizione = DefinizioneCampo(0, "", etichetta), .valore = testo};
    if (ImmettiCampo(campo) == Tasto::Esc) return false;
    testo = campo.valore;
    return true;
}

bool ChiediAusilio(Ausilio& ausilio) {
    constexpr int VoceNessuno = 3;
    ParlaTesto("Ausìlio da associàre");
    const auto scelta = ScegliTra(
        "Ausìlio da associàre al programma",
        {"Parla" + Parte::Dettagli +
             "Il progràmma sarà eseguìto con il supporto del programma: PARLA, che consente di gestirlo con l'impiego del sintetizzatore di voce",
         "Picivòx" + Parte::Dettagli +
             "Il progràmma sarà eseguìto con il supporto del programma: PICIVOX, che consente di gestirlo con l'impiego del sintetizzatore di voce",
         "Nessùno" + Parte::Dettagli +
             "Il progràmma sarà eseguìto senza l'impiego del sintetizzatore di voce"},
        ausilio == Ausilio::Nessuno ? VoceNessuno : static_cast<int>(ausilio));
    if (scelta) ausilio = scelta == VoceNessuno ? Ausilio::Nessuno : static_cast<Ausilio>(*scelta);
    return scelta.has_value();
}

bool ChiediParti(VoceProgramma& voce) {
    const auto comando = RigaComandoDos(ModoComando::Impostazione, voce.comando);
    if (!comando) return false;
    voce.comando = *comando;
    do {
        if (!ChiediTesto("Descriziòne sintètica, da assegnare al programma, per il menù", voce.testo))
            return false;
    } while (voce.testo.empty());
    return ChiediTesto("Descriziòne dettagliàta del programma", voce.descrizione) &&
           ChiediAusilio(voce.ausilio);
}

}  // namespace

std::string VoceProgramma::Riga() const {
    return testo + Parte::Dettagli + descrizione + Parte::Tipo + comando +
           DueCifre(static_cast<int>(ausilio));
}

VoceProgramma ScomponiVoceProgramma(std::string_view riga) {
    const std::string_view testi = riga.substr(0, riga.find(Parte::Tipo));
    const std::string testo(testi.substr(0, testi.find(Parte::Dettagli)));
    const std::string resto = Porzione(riga, Lunghezza(testi) + 2);
    return {.testo = testo,
            .descrizione = Porzione(testi, Lunghezza(testo) + 2),
            .comando = Sinistra(resto, Lunghezza(resto) - CifreAusilio),
            .ausilio = static_cast<Ausilio>(ValoreIntero(Destra(resto, CifreAusilio)))};
}

std::string PercorsoProgrammi() {
    return CartellaProgrammi + "DATI\\PROGRAM.DAT";
}

bool MenuProgrammiVuoto() {
    return DimensioneFile(PercorsoProgrammi()) <= LunghezzaIntestazione;
}

FileProgrammi LeggiProgrammi() {
    const std::string contenuto = LeggiInteroFile(PercorsoProgrammi()).value_or("");
    if (Porzione(contenuto, 3, 2) == FineRiga)
        return {Sinistra(contenuto, LunghezzaIntestazione),
                RigheDelTesto(Porzione(contenuto, LunghezzaIntestazione + 1))};
    return {"", RigheDelTesto(Lunghezza(contenuto) > LunghezzaIntestazione ? contenuto : "")};
}

bool ScriviProgrammi(const FileProgrammi& file) {
    const bool scritto = ScriviInteroFile(
        PercorsoProgrammi(), file.intestazione + TestoDelleRighe(file.righe), FileDiLavoro::Cura::SuDisco);
    if (!scritto) AnnunciaFileNonScritto(PercorsoProgrammi());
    return scritto;
}

bool SostituisciVoceProgramma(int n, const VoceProgramma& voce) {
    FileProgrammi file = LeggiProgrammi();
    if (n < 1 || n > std::ssize(file.righe)) return false;
    file.righe[n - 1] = voce.Riga();
    return ScriviProgrammi(file);
}

std::string FileDelComando(std::string_view comando) {
    return CercaProgrammaNelPath(ParolaProgramma(comando));
}

bool ComandoDubbio(std::string_view comando) {
    return !ComandoInterno(ParolaProgramma(comando)) && FileDelComando(comando).empty();
}

std::optional<VoceProgramma> ImmettiVoceProgramma(VoceProgramma voce) {
    while (ChiediParti(voce)) {
        if (!ComandoDubbio(voce.comando)) return voce;
        SegnaleErrore();
        if (Conferma("Il comàndo: " + voce.comando + ", potrébbe èssere erràto. Vuòi continuàre ugualménte?"))
            return voce;
    }
    return std::nullopt;
}
