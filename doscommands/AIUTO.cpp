#include "doscommands/AIUTO.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/LEGGFILE.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/DOPONAVR.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

// For any "press a key" that a help text may show.
constexpr int RispostePronte = 10;
const std::string Oppure = " oppure ";

// What takes the place of the word that comes before "l'opzione".
std::string DavantiAllOpzione(const std::string& parola) {
    constexpr std::pair<std::string_view, std::string_view> forme[] = {
        {"di", "del"}, {"a", "al"}, {"da", "dal"}, {"in", "nel"}, {"su", "sul"}, {"l'opzione", ""}};
    for (const auto& [semplice, unita] : forme)
        if (parola == semplice) return std::string(unita);
    return parola + " ";
}

// From a help line without its first "/".
std::string VoceOpzione(std::string testo) {
    int spazio = Posizione(testo, " ");
    const std::string seguito = Porzione(testo, spazio + 1, 3);
    if (spazio > 0 && (seguito == "| /" || seguito == "o /")) {
        testo = Sinistra(testo, spazio - 1) + Oppure + Porzione(testo, spazio + 4);
        spazio = Posizione(testo, " ", spazio + Lunghezza(Oppure));
    }
    if (spazio > 0)
        testo = Sinistra(testo, spazio - 1) + Parte::Dettagli + SenzaSpaziIniziali(Porzione(testo, spazio));
    return AdattaRigaAiuto(testo);
}

std::string NomeOpzione(const std::string& voce) {
    std::string nome = voce.substr(0, voce.find(Parte::Dettagli));
    std::erase(nome, Marca);
    return nome;
}

// The name that follows the "/" at that offset.
std::string OpzioneScritta(const std::string& comando, std::size_t barra) {
    const std::string resto = comando.substr(barra + 1);
    return Maiuscole(resto.substr(0, resto.find(' ')));
}

StatoVoci OpzioniPresenti(const std::string& comando, const std::vector<std::string>& opzioni) {
    StatoVoci stato(opzioni.size(), StatoVoce::Normale);
    for (auto barra = comando.find('/'); barra != comando.npos; barra = comando.find('/', barra + 1))
        for (std::size_t i = 0; i < opzioni.size(); ++i)
            if (NomeOpzione(opzioni[i]) == OpzioneScritta(comando, barra)) stato[i] = StatoVoce::Selezionata;
    return stato;
}

void ApplicaOpzioni(std::string& comando, const std::vector<std::string>& opzioni, StatoVoci stato) {
    for (auto barra = comando.find('/'); barra != comando.npos; barra = comando.find('/', barra + 1)) {
        const std::string nome = OpzioneScritta(comando, barra);
        const std::size_t i = std::ranges::find(opzioni, nome, NomeOpzione) - opzioni.begin();
        if (i == opzioni.size() || std::exchange(stato[i], StatoVoce::Normale) == StatoVoce::Selezionata)
            continue;
        const std::string prima = SenzaSpaziFinali(comando.substr(0, barra));
        comando = prima + " " + SenzaSpaziIniziali(comando.substr(barra + 1 + nome.size()));
        barra = prima.size();
    }
    for (std::size_t i = 0; i < opzioni.size(); ++i) {
        if (stato[i] != StatoVoce::Selezionata) continue;
        std::string nome = NomeOpzione(opzioni[i]);
        if (const auto dove = nome.find(Oppure); dove != nome.npos) nome.erase(0, dove + Oppure.size());
        if (!nome.empty()) comando = SenzaSpaziFinali(comando) + " /" + nome;
    }
}

}  // namespace

std::string ParolaComando(std::string_view comando) {
    const std::string testo = Maiuscole(SenzaSpaziIniziali(comando));
    return SenzaRaddoppi(testo.substr(0, testo.find_first_of(" <>|/=")));
}

std::optional<AiutoComando> CatturaAiutoComando(std::string_view comando) {
    const std::string parola = ParolaComando(comando);
    if (parola.empty()) {
        Annuncia("Nessun comando DOS impostato.", Annuncio::Errore);
        return std::nullopt;
    }
    const std::string ingresso = CartellaTemp + "HELP.INP", uscita = CartellaTemp + "HELP.TMP";
    if (!ScriviInteroFile(ingresso, Ripeti('\r', RispostePronte))) {
        AnnunciaFileNonScritto(ingresso);
        return std::nullopt;
    }
    EseguiComandoScambio(parola + "/? < " + ingresso + " > " + uscita);
    auto righe = RigheDelFile(uscita);
    machine::files::remove(ingresso);
    machine::files::remove(uscita);
    if (righe.empty()) {
        Annuncia("Comando: " + parola + ", non riconosciuto.", Annuncio::Errore);
        return std::nullopt;
    }
    return AiutoComando{parola, std::move(righe)};
}

std::string AdattaRigaAiuto(std::string_view riga) {
    std::string testo = SostituisciParola(SostituisciParola(Rifila(riga), "file", "≡file"), "byte", "≡byte");
    while (const int spazio = Posizione(testo, " /")) {
        int inizio = spazio, fine = spazio + 2;
        while (CarattereIn(testo, inizio - 1) > ' ') --inizio;
        while (LetteraOCifra(CarattereIn(testo, fine))) ++fine;
        if (Lunghezza(testo) > fine && CarattereIn(testo, fine) == ' ') testo.insert(fine - 1, ",");
        testo = Sinistra(testo, inizio - 1) + DavantiAllOpzione(Porzione(testo, inizio, spazio - inizio)) +
                "l'opzione: " + Porzione(testo, spazio + 2);
    }
    return testo;
}

std::string SostituisciParola(std::string_view testo, std::string_view parola, std::string_view nuova) {
    std::string risultato(testo);
    for (int da = 1; const int dove = Posizione(risultato, parola, da);) {
        const bool intera = !LetteraOCifra(CarattereIn(risultato, dove - 1)) &&
                            !LetteraOCifra(CarattereIn(risultato, dove + Lunghezza(parola)));
        if (intera) risultato.replace(dove - 1, parola.size(), nuova);
        da = dove + (intera ? Lunghezza(nuova) : 1);
    }
    return risultato;
}

std::vector<std::string> OpzioniDelComando(const AiutoComando& aiuto) {
    std::vector<std::string> opzioni;
    const int dopoIlNome = Lunghezza(aiuto.parola) + 1;
    for (std::string riga : aiuto.righe) {
        riga = SenzaSpaziIniziali(riga);
        if (Maiuscole(riga).starts_with(aiuto.parola) && Contiene(" /", CarattereIn(riga, dopoIlNome)))
            riga = SenzaSpaziIniziali(Porzione(riga, dopoIlNome));
        if (riga.starts_with('/')) {
            opzioni.push_back(VoceOpzione(Rifila(riga.substr(1))));
        } else if (!opzioni.empty() && !opzioni.back().ends_with('.')) {
            std::string& ultima = opzioni.back();
            ultima += Contiene(ultima, Parte::Dettagli) ? " " + AdattaRigaAiuto(riga)
                                                        : Parte::Dettagli + Rifila(riga);
        }
    }
    return opzioni;
}

bool MenuOpzioniComando(std::string& comando) {
    const auto aiuto = CatturaAiutoComando(comando);
    if (!aiuto) return false;
    Menu menu{.titolo = "opzioni del comando: " + aiuto->parola,
              .voci = OpzioniDelComando(*aiuto),
              .tipo = TipoElenco::Complesso};
    if (menu.voci.empty()) {
        MostraMessaggio("Il comando: " + aiuto->parola + ", non prevede opzioni.");
        return false;
    }
    menu.stato = OpzioniPresenti(comando, menu.voci);
    // Enter with nothing selected takes the current item, which would put back the last option removed.
    menu.modo =
        Contiene(menu.stato, StatoVoce::Selezionata) ? ModoMenu::SelezioneAncheVuota : ModoMenu::Selezione;
    ParlaTesto("Opzioni di: " + aiuto->parola + ".");
    if (ScegliVoceMenu(menu) != Tasto::Invio) return false;
    ApplicaOpzioni(comando, menu.voci, menu.stato);
    return true;
}

void SpiegaUsoComando(std::string_view comando) {
    const auto aiuto = CatturaAiutoComando(comando);
    if (!aiuto) return;
    // Shown here too, so that the text is still in view once it has been read.
    const std::string testo = TestoDelleRighe(aiuto->righe);
    const FinestraDialogo finestra{false};
    PreparaSchermoLettura();
    ScriviPorzione(testo, 1, Lunghezza(testo), Colore::Normale);
    LeggiTesto(testo, Voce::Valori);
    AttendiTasto();
}

void AttendiTasto() {
    while (!AbbandonaMenu && !LeggiTasto()) machine::keyboard::waitIdle(1);
}
