/*
 * Asks the user for a value, checks it, and puts it where it belongs: in the configuration, the
 * machine's clock, a line of PORTE.DAT or the answer to the caller. Leaving a dialog with Esc
 * changes nothing. The clock and the alarm share ChiediOra, which asks again until OraValida
 * accepts the text. The port is found in two steps, first the device and then its port and speed.
 */
#include "standins/servizi/IMPOSTA.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "platform/clock.h"
#include "speech/CONFIG.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/TESTO.h"

namespace {

// The caller reads the settings back from the file, so what is not saved is not set.
void SalvaEConferma(const std::string& conferma) {
    // The callers have changed the setting in memory before this runs. When the file can't be
    // written, the user hears its name instead of the confirmation.
    if (SalvaConfigurazione()) {
        MostraMessaggio(conferma, Voce::Messaggi);
    } else {
        AnnunciaFileNonScritto(FileConfigurazione());
    }
}

// "9:05", "9.05", "9 05", "905" or "9", as hh:mm:00.
std::optional<std::string> OraValida(std::string testo) {
    std::ranges::replace_if(
        testo, [](char c) { return Contiene(":.,", c); }, ' ');
    auto parti = Dividi(NormalizzaSpazi(testo), " ");
    // Without a separator the last two digits are the minutes: "905" gives 9 and 05, "1230" gives
    // 12 and 30. One or two digits are hours alone, and the next line adds the minutes.
    if (parti.size() == 1 && parti[0].size() > 2)
        parti = {Sinistra(parti[0], Lunghezza(parti[0]) - 2), Destra(parti[0], 2)};
    if (parti.size() == 1) parti.push_back("0");
    // Seconds make a third part, so "9:05:30" is refused. The digits are tested before the
    // conversion, which keeps out signs and letters.
    if (parti.size() != 2 || !std::ranges::all_of(parti[0] + parti[1], Cifra)) return std::nullopt;
    const int ore = ValoreIntero(parti[0]);
    const int minuti = ValoreIntero(parti[1]);
    if (ore > 23 || minuti > 59) return std::nullopt;
    // Two digits for each part make the order of the texts the order of the times, on which the
    // comparison in ImpostaAvviso relies.
    return DueCifre(ore) + ":" + DueCifre(minuti) + ":00";
}

// Nothing after Esc, "" for an empty field.
std::optional<std::string> ChiediOra(std::string_view etichetta, std::string proposta) {
    for (;;) {
        // The proposal is offered in the first round only; std::exchange empties it, so after an
        // error the field starts blank.
        Campo campo{.definizione = DefinizioneCampo(5, "", etichetta), .valore = std::exchange(proposta, "")};
        if (ImmettiCampo(campo) != Tasto::Invio) return std::nullopt;
        if (campo.valore.empty()) return "";
        if (const auto ora = OraValida(campo.valore)) return ora;
        Annuncia("Ora non vàlida. Scrivi le ore, da 0 a 23, un punto, e i minuti.", Annuncio::Errore);
    }
}

// The lines count from 1, so ScegliPorta takes one off to index them.
struct Dispositivo {
    int riga;  // of PORTE.DAT
    const char* nome;
};
constexpr Dispositivo Dispositivi[] = {{2, "Sintetizzatòre Difon 2"},
                                       {3, "Sintetizzatòre Audiobraille"},
                                       {6, "Sintetizzatòre Apòllo"},
                                       {7, "Altro sintetizzatòre seriale"},
                                       {DispositivoStampante, "Stampànte"}};

// A line found in the table chooses its device without a question; any other number brings up the
// list. The pointer is into the constant table and stays valid; it is null after Esc.
const Dispositivo* ScegliDispositivo(int riga) {
    const auto dato = std::ranges::find(Dispositivi, riga, &Dispositivo::riga);
    if (dato != std::end(Dispositivi)) return dato;
    std::vector<std::string> voci;
    for (const auto& dispositivo : Dispositivi) voci.push_back(dispositivo.nome);
    const auto scelta = ScegliTra("Dispositivo di cui scègliere la porta", voci);
    return scelta ? &Dispositivi[*scelta - 1] : nullptr;
}

// As a line of PORTE.DAT.
std::optional<std::string> ChiediPorta(const Dispositivo& dispositivo) {
    const bool stampante = dispositivo.riga == DispositivoStampante;
    // What remains must begin with the port's digit and have the speed from its third character
    // on: "COM2:1200" would leave "2:1200". The digit and the speed become the proposals of the
    // two lists.
    const std::string attuale = Porzione(PortaDispositivo(dispositivo.riga), 4);
    std::vector<std::string> porte;
    for (int n = 1; n <= (stampante ? 3 : 4); ++n)
        porte.push_back((stampante ? "Porta parallèla" : "Porta seriale") + TestoNumero(n));
    const auto porta = ScegliTra("Porta per: " + std::string(dispositivo.nome), porte, ValoreIntero(attuale));
    if (!porta) return std::nullopt;
    // A printer's line is the port number alone, with no speed to ask for.
    if (stampante) return Cifre(*porta);

    const std::vector<std::string> velocita = {"9600", "1200", "2400", "4800", "19200"};
    // A speed that isn't in the list proposes the first, 9600. For 1200, at index 1, the proposal
    // is 2, as choices count from 1.
    const auto inUso = std::ranges::find(velocita, Porzione(attuale, 3));
    const auto scelta = ScegliTra("Velocità della porta", velocita,
                                  inUso == velocita.end() ? 1 : inUso - velocita.begin() + 1);
    if (!scelta) return std::nullopt;
    // Port 2 with the third speed gives "2:2400".
    return Cifre(*porta) + ":" + velocita[*scelta - 1];
}

}  // namespace

void ScegliAssistenza() {
    // Lives until the function returns, by whichever way, and so covers both the list and the
    // saving.
    const ComandoBloccato bloccato{Tasto::Control(Tasto::F3)};
    const std::vector<std::string> livelli = {
        "Prìmo livèllo" + Parte::Dettagli + "Spiegaziòni complète, per chi comìncia",
        "Secòndo livèllo" + Parte::Dettagli + "Ogni menù viene annunciàto, con spiegaziòni più brèvi",
        "Tèrzo livèllo" + Parte::Dettagli + "Solo l'essenziale, per chi conósce bene il programma"};
    const auto livello = ScegliTra("Livèllo di assistènza", livelli, LivelloAssistenza);
    if (!livello) return;
    LivelloAssistenza = *livello;
    // Only the text of the entry is spoken, without the details that follow it in the list.
    SalvaEConferma("Impostàto il " + Minuscole(ScomponiVoceMenu(livelli[*livello - 1]).testo) + ".");
}

void RegolaOrologio() {
    const auto ora = ChiediOra("Ora esatta, in ore e minuti", "");
    // There is no clock to clear, so an empty field counts as Esc here, unlike in ImpostaAvviso.
    if (!ora || ora->empty()) return;
    const Ora nuova = ScomponiOra(*ora);
    const machine::DateTime oggi = machine::clock::now();
    // The date is read after the dialog and kept; the seconds start from 0.
    machine::clock::set({oggi.year, oggi.month, oggi.day, nuova.ore, nuova.minuti, 0});
    CalcolaSegnaleOrario();
    MostraMessaggio("Orològio regolàto sulle ore: " + OraInParole(*ora), Voce::Messaggi);
}

void ImpostaAvviso() {
    const ComandoBloccato bloccato{Tasto::Control(Tasto::F8)};
    const std::string etichetta = "Ora dell'avviso, in ore e minuti";
    auto ora =
        ChiediOra(etichetta + (OraAvviso.empty() ? "" : ". Per tòglierlo, svuota il campo con Còntrol Y"),
                  Sinistra(OraAvviso, 5));
    // An alarm is for today: an earlier time would ring at once.
    while (ora && !ora->empty() && *ora <= OraCorrente()) {
        Annuncia("Quest'ora è già passàta.", Annuncio::Errore);
        ora = ChiediOra(etichetta, "");
    }
    // Esc keeps the old alarm, while an empty text goes on to clear it and is saved like a time.
    if (!ora) return;
    OraAvviso = *ora;
    SalvaEConferma(ora->empty() ? "Nessun avviso impostàto." : "Avviso alle ore: " + OraInParole(*ora));
}

void ScegliPorta(std::string_view dispositivo) {
    const Dispositivo* scelto = ScegliDispositivo(ValoreIntero(dispositivo));
    const auto porta = scelto ? ChiediPorta(*scelto) : std::nullopt;
    if (!porta) return;
    const std::string file = CartellaProgrammi + "PORTE.DAT";
    auto righe = RigheDelFile(file);
    if (std::ssize(righe) < scelto->riga) righe.resize(scelto->riga);
    righe[scelto->riga - 1] = *porta;
    if (ScriviInteroFile(file, TestoDelleRighe(righe), FileDiLavoro::Cura::SuDisco)) {
        MostraMessaggio("Porta impostàta.", Voce::Messaggi);
    } else {
        AnnunciaFileNonScritto(file);
    }
}

std::string ChiediLineaModem(const std::string& linea) {
    Campo campo{.definizione = DefinizioneCampo(0, "X", "Riga di impostaziòne del mòdem"), .valore = linea};
    return ImmettiCampo(campo) == Tasto::Invio ? campo.valore : linea;
}

std::string ChiediCodiceCarattere() {
    for (;;) {
        Campo campo{.definizione = DefinizioneCampo(3, "N", "Còdice ASCII del caràttere")};
        if (ImmettiCampo(campo) != Tasto::Invio || campo.valore.empty()) return "";
        const int codice = ValoreIntero(campo.valore);
        // Converting back drops leading zeros: "065" is returned as "65". Codes out of range, 0
        // among them, bring the field back empty.
        if (codice >= 1 && codice <= 255) return Cifre(codice);
        Annuncia("Il còdice va da 1 a 255.", Annuncio::Errore);
    }
}
