// A folder of 30,000 files read into a list and sorted by each key of the file list, against `ls -l`.
#include <cstdlib>
#include <random>
#include <string>

#include "bench/figures.h"
#include "dialogs/SUBNAVRO.h"
#include "filemanager/ELENCHI.h"
#include "platform/keyboard.h"
#include "tests/support/host_command.h"
#include "tests/support/host_files.h"
#include "tests/support/test_machine.h"

namespace {

constexpr int fileCount = 30'000, runs = 5;

// A third each in capitals, in lower case and with long names, of sizes in no order.
void fill(const std::string& folder) {
    const char* const shapes[][2] = {{"F", ".TXT"}, {"n", ".doc"}, {"Documento numero ", ".testo"}};
    std::minstd_rand random;
    for (int i = 0; i < fileCount; ++i)
        support::writeHostFile(folder + "/" + shapes[i % 3][0] + std::to_string(i) + shapes[i % 3][1],
                               std::string(random() % 2000, 'x'));
}

}  // namespace

int main() {
    support::TestMachine machine;
    AvviaProgramma("ZELDOMAR");
    machine.insert('D');
    std::string folder = machine.hostFolder('D');
    fill(folder);

    const double reference = bench::bestOf(runs, [&] {
        support::exitStatusOf(support::startHostCommand({"/bin/ls", "-l", folder}, "/dev/null", "/dev/null"));
    });
    const std::pair<Ordinamento, const char*> keys[] = {
        {Ordinamento::Nome, "reading 30,000 files and sorting them by name"},
        {Ordinamento::Lunghezza, "reading 30,000 files and sorting them by size"},
        {Ordinamento::DataOra, "reading 30,000 files and sorting them by date"},
        {Ordinamento::Estensione, "reading 30,000 files and sorting them by extension"}};
    for (const auto& [key, what] : keys) {
        const double ours = bench::bestOf(runs, [&] {
            // Each spelling of the host folder is new to the drives, as in a program that has just started.
            machine.insert('D', {folder += "/."});
            // A scripted machine takes sort after sort, with no wait in between, for a program that is stuck.
            machine::keyboard::waitFor(0);
            if (!LeggiCartella("D:\\", 1) || ContaVoci(1) != fileCount || !OrdinaElenco(1, key)) std::exit(1);
        });
        bench::reportRatio(what, ours, "ls -l", reference, 2);
    }
}
