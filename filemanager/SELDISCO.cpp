/*
 * Builds the list of drives, shows it as a menu and returns the drive chosen. EsaminaUnita lists
 * the diskette drives first and then the letters from C on; ScegliDisco keeps a string of letters
 * in step with the menu items, so that an item's number leads back to its drive. The keys that
 * only inform or start the antivirus check keep the menu open. Asking for the extra item of a new
 * disk also sets the shared EtichettaSorgente and SerialeDisco.
 */
#include "filemanager/SELDISCO.h"

#include "dialogs/MENU.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/GSC.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBPERIF.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// The search for drives ends once it has met so many letters that are not in use.
constexpr int LettereMancanti = 4;

struct VoceDisco {
    char unita;
    std::string descrizione;
};

std::string DescriviDischetto(char tipoDi, const std::string& unita) {
    return "Dischetto" + FormatoDischetto(machine::drives::floppyType(tipoDi)) +
           " inserito nell'unità disco" + unita;
}

std::vector<VoceDisco> EsaminaUnita() {
    std::vector<VoceDisco> dischi;
    if (NumeroDischetti() == 1)
        dischi = {{LetteraDischetto(), DescriviDischetto('A', std::string(": ") + LetteraDischetto())}};
    else
        dischi = {{'A', DescriviDischetto('A', " A")}, {'B', DescriviDischetto('B', " B")}};
    int mancanti = 0;
    for (char unita = 'C'; unita <= 'Z' && mancanti < LettereMancanti; ++unita) {
        if (machine::drives::kind(unita) == machine::drives::Kind::absent) {
            ++mancanti;
            continue;
        }
        const char* locale = UnitaRimovibile(unita) ? "Unità aggiuntìva" : "Disco rigido";
        dischi.push_back({unita, machine::drives::isRemote(unita) ? "Unità di rete" : locale});
    }
    return dischi;
}

std::string VoceNuovoDisco(char unita) {
    // This runs while the present disk is still in the drive, so its label and serial can later be
    // compared with those of another. If they cannot be read, the values of an empty Media are
    // noted.
    const auto presente = EtichettaESeriale(unita).value_or(machine::drives::Media{});
    EtichettaSorgente = presente.label;
    SerialeDisco = presente.serial;
    return std::string("Nuovo disco in ") + unita + Parte::Dettagli +
           "Dischetto che, in un secondo tempo, sarà inserito nell'unità A, in sostituzione di quello attualmente presente.";
}

}  // namespace

std::optional<DiscoScelto> ScegliDisco(char unita, std::string_view aggiuntaTitolo, char unitaNuovoDisco) {
    // Looked at each time: the drives are those of the machine as it is now, and looking costs nothing.
    const std::vector<VoceDisco> TabellaUnita = EsaminaUnita();
    ImpostaContesto("SELDISCO");
    ParlaTesto("Disco:");

    Menu menu{.titolo = "scèlta del disco" + std::string(aggiuntaTitolo),
              .tastiLocali = {{"4: Spazio occupato sul disco", "5: Spazio disponìbile sul disco",
                               "6: Etichetta del disco", "7: " + ParolaCartella() + " corrente del disco",
                               "^V: Controllo antivirus del disco",
                               "\\: Scèlta disco, " + ParolaCartella() + " radice"}}};
    // Letter n of this string belongs to menu item n, so both must grow together.
    std::string lettere;
    for (const auto& [lettera, descrizione] : TabellaUnita) {
        lettere += lettera;
        menu.voci.push_back(lettera + Parte::Dettagli + descrizione);
    }
    // A letter that is not among the drives falls back to the first item.
    menu.scelta = std::max(Posizione(lettere, std::string{unita ? Maiuscola(unita) : UnitaCorrente()}), 1);
    // Added last, so that a number beyond the drives found marks the new disk. With A, B and C
    // present and A passed, the letters are "ABCA": item 4 gives drive A with nuovoDisco true,
    // item 1 the same drive without it.
    if (unitaNuovoDisco) {
        lettere += unitaNuovoDisco;
        menu.voci.push_back(VoceNuovoDisco(unitaNuovoDisco));
    }

    for (;;) {
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        if (tasto == Tasto::Esc) return std::nullopt;
        const DiscoScelto scelto{.unita = CarattereIn(lettere, menu.scelta),
                                 .nuovoDisco = menu.scelta > std::ssize(TabellaUnita),
                                 .allaRadice = tasto == Tasto::Carattere};
        if (tasto == Tasto::Invio || scelto.allaRadice) return scelto;
        if (tasto == Tasto::ControlCarattere) ControlloAntivirus(scelto.unita);
        // After a key that AnnunciaInfoDisco has answered, the item goes back to the menu with its
        // sign turned, for example 3 as -3.
        if (AnnunciaInfoDisco(scelto.unita, tasto)) menu.scelta = -menu.scelta;
    }
}
