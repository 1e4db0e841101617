/*
 * Prints the records of the current archive according to a layout that the user may change
 * beforehand. The layout belongs to StampaArchivio and lasts as long as its menu, so it can be
 * adjusted and used several times; untouched, it prints every field without heading or
 * indentation. For each record TestoDelRecord composes the whole text and Stampa writes it to the
 * printer's port, asking through SegnalaErroreStampante whether to repeat a write that fails.
 */
#include "archives/STAMPA.h"

#include <algorithm>

#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBNAVRO.h"
#include "platform/console.h"
#include "platform/ports.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

// The indentation and the heading count towards this width, as the line is cut after they have
// been joined to the value.
constexpr int LarghezzaRiga = 80;
constexpr CodiceTasto TastoTuttiICampi = Tasto::F5, TastoNomeDelCampo = Tasto::F9;

struct RigaMaschera {
    bool stampata = true;
    std::string intestazione;
    int spazi = 0;
};
struct Maschera {
    std::vector<RigaMaschera> righe;  // one for each field
    int righeSopra = 0;
    int righeSotto = 0;
};

void ChiediRiga(const std::string& nome, RigaMaschera& riga) {
    // The heading is printed right before the value, so a blank typed at its end is kept.
    Campo intestazione{.definizione = "   X Intestazione " + Parte::Dettagli + "del càmpo: " + nome,
                       .valore = riga.intestazione,
                       .storico = "INTCARC",
                       .tastiLocali = {{"9: impone il nome del càmpo"}}};
    // The local key replaces what was typed with the field's name and opens the entry again, so
    // the name can still be edited. Any other key that ends the entry leaves the loop, and the
    // text then in the field becomes the heading.
    while (ImmettiCampo(intestazione) == TastoNomeDelCampo) {
        intestazione.valore = Rifila(nome);
        intestazione.cursore = 0;
    }
    riga.intestazione = intestazione.valore;
    ChiediNumero("  2N Spazi vuoti a sinistra intestazione " + Parte::Dettagli + "del campo: " + nome,
                 "VUOTSIN", riga.spazi);
}

void CreaMaschera(Maschera& maschera) {
    // Leaving every dialog stops the questions about further fields; the answers already given
    // stay in the layout.
    for (int campo = 1; campo <= NumeroCampi() && !AbbandonaMenu; ++campo) {
        const std::string& nome = CampoNumero(campo).nome;
        Domanda domanda{.testo = OrdinaleInLettere(campo, FormaOrdinale::Maschile) + " campo: " + nome +
                                 ". Inserirlo nella stampa?",
                        .tastiLocali = {{"5: Inserisce tutti i campi, senza intestazioni"}}};
        if (FaiDomanda(domanda) == TastoTuttiICampi) {
            // The first field's indentation is the value proposed, and the one entered goes to
            // every row.
            int spazi = maschera.righe.front().spazi;
            ChiediNumero("  2N Spazi vuoti a sinistra", "VUOTSIN", spazi);
            for (auto& riga : maschera.righe) riga.spazi = spazi;
            // Skips the questions on the remaining fields, but not those on the blank lines above
            // and below.
            break;
        }
        RigaMaschera& riga = maschera.righe[campo - 1];
        riga.stampata = domanda.risposta == Risposta::Si;
        // A field left out keeps the heading and indentation it had, ready if it is included
        // later.
        if (riga.stampata) ChiediRiga(nome, riga);
    }
    ChiediNumero("  2N Righe vuote sopra il primo campo", "RVUOTPC", maschera.righeSopra);
    ChiediNumero("  2N Righe vuote sotto l'ultimo campo", "RVUOTUC", maschera.righeSotto);
}

std::string ValoreStampato(const CampoArchivio& campo, std::string_view valore) {
    // An empty date has no month to name, so it is printed like any other value.
    if (campo.tipo != TipoCampo::Data || ValoreVuoto(valore)) return Rifila(TogliSpaziFinali(valore));
    // The stored form is year, month, day, and the printed one is turned round: 20010309 gives 09,
    // the name of month 3, then 2001.
    return Porzione(valore, 7, 2) + " " + NomeMese(ValoreIntero(Porzione(valore, 5, 2))) + " " +
           Sinistra(valore, 4);
}

std::string TestoDelRecord(const Maschera& maschera, std::string_view record) {
    std::string testo;
    for (int n = 0; n < maschera.righeSopra; ++n) testo += FineRiga;
    for (int campo = 1; campo <= NumeroCampi(); ++campo) {
        // The rows are indexed by field number less one, so the layout must have been made for the
        // archive that is current now.
        const RigaMaschera& riga = maschera.righe[campo - 1];
        if (!riga.stampata) continue;
        const std::string intera = Spazi(riga.spazi) + riga.intestazione +
                                   ValoreStampato(CampoNumero(campo), CampoNumero(campo).Nel(record));
        // Long text is cut into lines: 170 characters start at 1, 81 and 161 and give 80, 80 and
        // 10. The minimum of 1 makes an empty text still take up one blank line.
        for (int da = 1; da <= std::max(Lunghezza(intera), 1); da += LarghezzaRiga)
            testo += Porzione(intera, da, LarghezzaRiga) + FineRiga;
    }
    for (int n = 0; n < maschera.righeSotto; ++n) testo += FineRiga;
    return testo;
}

// True when the user asks to try again.
bool SegnalaErroreStampante(bool durante) {
    constexpr int GuastoDispositivo = 25;
    SegnaleErrore();
    if (durante) machine::console::writeLine(TestoNumero(GuastoDispositivo));
    const std::string motivo = durante ? "Erròre." : "Stampànte non attivàta.";
    // Leaving every dialog counts as giving up too; otherwise the callers, which loop while this
    // is true, would go on trying.
    return MostraMessaggio(
               motivo +
                   " Controllàre la stampànte, poi prèmere un tasto per continuàre.\rEsc, per abbandonàre.",
               Voce::Corrente, Attesa::Tasto) != Tasto::Esc &&
           !AbbandonaMenu;
}

// One that takes a byte of trial; nothing when the user gives up.
std::optional<machine::Port> ApriStampante() {
    do {
        auto stampante = machine::Port::open(PortaDispositivo(DispositivoStampante));
        // Opening the port is not enough: it is returned only after the trial write has succeeded.
        // On another attempt the port is opened anew.
        if (stampante && stampante->write({"", 1})) return stampante;
    } while (SegnalaErroreStampante(false));
    return std::nullopt;
}

void Stampa(const Maschera& maschera) {
    auto stampante = ApriStampante();
    if (!stampante) return;
    PerOgniPosizione([&](int, std::string_view record) {
        // A deleted record fails the first test and is passed over without a write. After an error
        // the record's text is composed and sent again from its beginning.
        while (record.front() != RecordCancellato && !stampante->write(TestoDelRecord(maschera, record))) {
            // False stops the pass, so the records that follow are not printed.
            if (!SegnalaErroreStampante(true)) return false;
        }
        return true;
    });
}

}  // namespace

void StampaArchivio() {
    // There is a row for each field from the start, so printing works even if the layout has never
    // been edited.
    Maschera maschera{.righe = std::vector<RigaMaschera>(NumeroCampi())};
    Menu menu{.titolo = "stampa archivio: " + Corrente().titolo,
              .voci = {"Creazione maschera di stampa", "Esecuzione stampa", "Ritorno" + Parte::Tasto + "15"}};
    while (ScegliVoceMenu(menu) == Tasto::Invio) menu.scelta == 1 ? CreaMaschera(maschera) : Stampa(maschera);
}
