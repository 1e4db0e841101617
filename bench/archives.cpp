// An archive of 100,000 records: opening, selecting, sorting and exporting, with their dialogs. Then a small
// one whose records are changed one after another, as in modification, each written as it is left.

#include <random>

#include "archives/APERTURA.h"
#include "archives/COPIE.h"
#include "archives/ESPORTA.h"
#include "archives/FILEDBF.h"
#include "archives/FORMADBF.h"
#include "archives/ORDINA.h"
#include "archives/SELEZION.h"
#include "archives/STATO.h"
#include "bench/figures.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

int main() {
    constexpr int records = 100'000;
    support::TestMachine pc;
    AvviaProgramma("ARCHIVI");
    LivelloAssistenza = Assistenza::Minima;

    std::string bytes =
        IntestazioneDbf({{"NOME", TipoCampo::Carattere, 30}, {"IMP", TipoCampo::Numerico, 8}});
    // The records are appended by hand, so their count must be put into the header by hand too.
    bytes.replace(PostoConteggio, 4, Byte32(records));
    // Left at its default seed, so each run works on the same names and amounts.
    std::mt19937 random;
    for (int n = 0; n < records; ++n)
        bytes += " " + AllineaSinistra("Cognome " + Cifre(random()), 30) +
                 AllineaDestra(Cifre(random() % 1000), 8);
    pc.writeFile("C:\\G.DBF", bytes);
    // Becomes slot 1, since slot 0 is already there and holds no document.
    Caricati.push_back({.percorso = "C:\\G.DBF", .titolo = "G"});
    SlotCorrente = 1;

    const auto measure = [&](const char* what, double target, const char* script, auto work) {
        // The keys are made ready before the clock starts, so that only the work is timed.
        pc.script(script);
        bench::report(what, bench::milliseconds(work), "ms", target);
    };
    // The order matters: sorting and selecting need the open archive, and the export is to find it
    // sorted.
    measure("Open 100,000 records", 100, "", ApriArchivioCorrente);
    measure("Sort them by name", 1000, "key Enter Enter", OrdinaArchivio);
    measure("Select by a condition", 300, "key Enter Down Enter Down Enter\ntype 500\nkey Enter n",
            SelezioneRecord);
    measure("Export them, sorted, to a text", 500,
            "key Enter\ntype G.TXT\nkey Enter + Enter Up Enter Enter Enter Enter n", EsportaArchivio);
    // Checks that the work was really done: the keys were used up, something was selected, and the
    // text has 41 bytes for each record, 4,100,000 in all.
    const bool grande = pc.scriptFinished() && Corrente().recordSelezionati != 0 &&
                        pc.readFile("C:\\G.TXT").size() == records * 41;

    constexpr int changed = 300;
    std::string small =
        IntestazioneDbf({{"NOME", TipoCampo::Carattere, 30}, {"IMP", TipoCampo::Numerico, 8}});
    small.replace(PostoConteggio, 4, Byte32(changed));
    for (int n = 0; n < changed; ++n)
        small += " " + AllineaSinistra("Nome " + Cifre(n), 30) + AllineaDestra("1", 8);
    pc.writeFile("C:\\R.DBF", small + "\x1A");
    Caricati.push_back({.percorso = "C:\\R.DBF", .titolo = "R"});
    SlotCorrente = 2;
    ApriArchivioCorrente();
    // Made before the timing, as PuoEntrare does before a modification, so its cost stays out of
    // the figure.
    bool scritti = CopiaPrimaDelleModifiche();
    pc.script("");
    const double ms = bench::milliseconds([&] {
        for (int n = 1; n <= changed; ++n) {
            PrendiRecord(n);
            ValoreInMano(2) = AllineaDestra("2", 8);
            // Set by hand because the value is changed without the cell editor.
            RecordCambiato = true;
            // RegistraRecord stands first, so that it is called even after an earlier failure,
            // which is still remembered.
            scritti = RegistraRecord() && scritti;
        }
    });
    bench::report("Change a record, one of 300 in a row", ms / changed, "ms", 2);
    // The exit status is 0 only if both parts succeeded and no amount of 1 is left in the file,
    // read back from the disk.
    return !grande || !scritti || pc.readFile("C:\\R.DBF").find(AllineaDestra("1", 8)) != std::string::npos;
}
