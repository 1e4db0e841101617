#include "doscommands/MANUTENZ.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBMENU.h"
#include "doscommands/VOCIPROG.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

namespace VoceManutenzione {
constexpr int Aggiunta = 1, Modifica = 2, Controllo = 3, Ritorno = 4;
}
namespace OperazioneVoci {
constexpr int Modificare = 1, Spostare = 2, Cancellare = 3;
}

// Place k is before entry k, and the last one after them all. That of the entry to move stays empty.
std::vector<std::string> PostiPossibili(const std::vector<std::string>& righe, int daSpostare) {
    std::vector<std::string> posti(righe.size());
    std::optional<std::string> precedente;
    for (int n = 1; n <= std::ssize(righe); ++n) {
        if (n == daSpostare) continue;
        const std::string testo = SenzaSpaziFinali(ScomponiVoceProgramma(righe[n - 1]).testo);
        posti[n - 1] = precedente ? "Tra: " + *precedente + "; e: " + testo : "Prima di: " + testo;
        precedente = testo;
    }
    if (precedente) posti.push_back("Dopo di: " + *precedente);
    return posti;
}

void SpostaVoce(FileProgrammi file, int n) {
    const std::string riga = file.righe[n - 1];
    const auto posto = ScegliTra("spostamento di: " + ScomponiVoceProgramma(riga).testo,
                                 PostiPossibili(file.righe, n), n + 1);
    if (!posto || posto == n + 1) return;
    const int arrivo = *posto < n ? *posto : *posto - 1;
    file.righe.erase(file.righe.begin() + n - 1);
    file.righe.insert(file.righe.begin() + arrivo - 1, riga);
    file.intestazione = IntestazioneFileRighe(arrivo);
    ScriviProgrammi(file);
}

void CancellaVoci(FileProgrammi file, std::string_view stato) {
    for (int n = std::ssize(file.righe); n >= 1; --n)
        if (CarattereIn(stato, n) == StatoVoce::Selezionata) file.righe.erase(file.righe.begin() + n - 1);
    if (!ScriviProgrammi(file) || !file.righe.empty()) return;
    SegnaleErrore();
    MostraMessaggio("Il menù dei progràmmi è stato completaménte cancellàto");
}

std::string SuQualiVoci(int marcate, int tutte, const std::string& testi) {
    if (tutte == 1) return "sull'ùnica voce del menù dei progràmmi: " + testi;
    if (marcate == tutte) return "su tutte le voci del menù dei progràmmi";
    return (marcate > 1 ? "sulle voci dei menù dei progràmmi: " : "sulla voce del menù dei programmi: ") +
           testi;
}

void OperaSulleVoci() {
    ParlaTesto("Scègli la voce su cui operàre.");
    MenuFile voci{.nome = PercorsoProgrammi(),
                  .titolo = "voce del menù dei programmi, da modificàre o cancellàre",
                  .modo = ModoMenu::Selezione,
                  .separatore = ", "};
    if (MenuDaFile(voci) != Tasto::Invio) return;
    const FileProgrammi file = LeggiProgrammi();
    const int prima = Posizione(voci.stato, {&StatoVoce::Selezionata, 1});
    if (prima < 1 || prima > std::ssize(file.righe)) return;

    const int marcate = std::ranges::count(voci.stato, StatoVoce::Selezionata);
    Menu operazioni{
        .titolo = "scèlta operaziòne da effettuàre " + SuQualiVoci(marcate, file.righe.size(), voci.riga),
        .voci = {"Modificàre",
                 "Spostàre" + Parte::Dettagli +
                     "La voce viène portàta ad occupàre un'altra posiziòne nel menù dei progràmmi",
                 "Cancellàre" + Parte::Dettagli + "La voce viène eliminàta dal menù dei progràmmi"},
        .stato = marcate > 1 ? "aa" : ""};
    if (ScegliVoceMenu(operazioni) != Tasto::Invio) return;
    switch (operazioni.scelta) {
        case OperazioneVoci::Modificare:
            if (const auto voce = ImmettiVoceProgramma(ScomponiVoceProgramma(file.righe[prima - 1])))
                SostituisciVoceProgramma(prima, *voce);
            break;
        case OperazioneVoci::Spostare: SpostaVoce(file, prima); break;
        case OperazioneVoci::Cancellare: CancellaVoci(file, voci.stato); break;
    }
}

std::string RapportoIrregolari(const std::vector<std::string>& testi) {
    const bool una = testi.size() == 1;
    std::string rapporto = una ? "E' stata individuàta una voce irregolare. La voce irregolare è: \r"
                               : "Sono state individuate:" + TestoNumero(testi.size()) +
                                     " voci irregolari. Le voci irregolari sono: \r";
    for (std::size_t i = 0; i < testi.size(); ++i)
        rapporto += (una ? "" : TestoNumero(i + 1) + ".") + " " + testi[i] + ".\r";
    rapporto +=
        "L'irregolarità può dipendere: dalla mancanza, nei dischi, dei ≡file necessari, oppure: da una non appropriata definizione della variabile d'ambiente: PATH.\r";
    rapporto +=
        una ? "Si consiglia di: verificare l'irregolarità, e quindi risolverla, oppure: cancellare la voce irregolare dal menù dei programmi.\r"
            : "Si consiglia di: verificare le irregolarità, e quindi risolverle, oppure: cancellare le voci irregolari dal menù dei programmi.\r";
    return rapporto + "Prèmere: F 1, per riascoltàre, o un tasto, per continuàre";
}

// Only reports. True when every entry is sound.
bool ControllaVoci() {
    std::vector<std::string> irregolari;
    for (const std::string& riga : LeggiProgrammi().righe) {
        const VoceProgramma voce = ScomponiVoceProgramma(riga);
        if (ComandoDubbio(voce.comando)) irregolari.push_back(voce.testo);
    }
    if (irregolari.empty()) {
        MostraMessaggio("Il menù dei programmi è regolare.");
        return true;
    }
    SegnaleErrore();
    MostraMessaggio(RapportoIrregolari(irregolari), Voce::Corrente, Attesa::Tasto);
    return false;
}

}  // namespace

void AggiungiVociProgrammi() {
    Ausilio ausilio = Ausilio::Parla;
    do {
        const auto voce = ImmettiVoceProgramma({.ausilio = ausilio});
        if (!voce) return;
        ausilio = voce->ausilio;
        FileProgrammi file = LeggiProgrammi();
        file.righe.push_back(voce->Riga());
        if (!ScriviProgrammi(file)) return;
    } while (Conferma("Aggiùngi un altro programma?"));
}

void ManutenzioneProgrammi() {
    const std::vector<std::string> voci = {
        "Aggiùnta voce",
        "Modìfica o cancellazione voce" + Parte::Dettagli +
            "Modifica di una voce del menù dei programmi, o suo spostamento in un'altra posizione nel menù, o sua eliminazione dal menù",
        "Controllo automàtico" + Parte::Dettagli +
            "Verìfica l'effettiva esistenza dei ≡file corrispondenti alle voci del menù dei programmi; le voci cui corrispondono ≡file non esistenti vengono tolte dal menù",
        "Ritorno" + Parte::Tasto + "15",
    };
    std::optional<int> scelta = VoceManutenzione::Aggiunta;
    while ((scelta = ScegliTra("Manutenzione menù programmi", voci, *scelta)) == VoceManutenzione::Controllo)
        if (ControllaVoci()) scelta = VoceManutenzione::Ritorno;
    if (scelta == VoceManutenzione::Aggiunta) AggiungiVociProgrammi();
    if (scelta == VoceManutenzione::Modifica) OperaSulleVoci();
}
