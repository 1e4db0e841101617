/*
 * Keeps named numbers in a file of fixed-length records, sorted by name, and runs the dialogs that
 * add, choose, rename and change them. Each operation reads the whole file into a vector, works on
 * that copy and writes it all back, so a dialog that is given up leaves the file as it was. Names
 * are compared in one padded, small-letter form, on which both the sort order and the record
 * layout depend. The menu entry last used is remembered between openings.
 */
#include "calculator/REGISTRI.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "calculator/NUMERI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using Seguito = EsitoRegistrazione::Seguito;

// A record is 40 bytes of name followed by the 8 bytes of a double. Changing either length makes
// existing files unreadable.
constexpr int LunghezzaNome = 40, LunghezzaRecord = 48;
constexpr CodiceTasto TastoElenco = Tasto::F5, TastoPrimoNumero = Tasto::F6, TastoEspressione = Tasto::F7,
                      TastoArrotonda = Tasto::F10;
// These two belong to the menu of registered numbers; F10 rounds in the registration dialog but
// changes the value here.
constexpr CodiceTasto TastoNome = Tasto::F9, TastoValore = Tasto::F10;

struct NumeroRegistrato {
    std::string nome;  // in small letters, padded
    double valore = 0;
};
// In the order of their names.
using Registrazioni = std::vector<NumeroRegistrato>;

// The entry last chosen, counted from 1; 0 until one has been chosen. ModificaNome moves it along
// with the renamed record.
int voceCorrente = 0;

std::string FileNumeri() {
    return CartellaProgrammi + "DATI\\NUMERI.DAT";
}

// Read at every use: a calculator started from one of this one's fields may have changed the file.
Registrazioni LeggiRegistrazioni() {
    // A file that cannot be read counts as one without numbers.
    const std::string contenuto = LeggiInteroFile(FileNumeri()).value_or("");
    Registrazioni numeri;
    // Takes whole records only; a shorter rest at the end is passed over.
    for (std::size_t inizio = 0; inizio + LunghezzaRecord <= contenuto.size(); inizio += LunghezzaRecord) {
        const std::size_t valore = inizio + LunghezzaNome;
        // The double is stored as its bits, low half first, in the order in which
        // ScriviRegistrazioni puts them.
        const auto bit = Leggi32(contenuto, valore) | std::uint64_t{Leggi32(contenuto, valore + 4)} << 32;
        numeri.push_back({contenuto.substr(inizio, LunghezzaNome), std::bit_cast<double>(bit)});
    }
    return numeri;
}

// Replaces the whole file. Each name must already be in the form made by Chiave, or the records
// after it would be out of place. A failure is announced here and not reported to the caller.
void ScriviRegistrazioni(const Registrazioni& numeri) {
    std::string contenuto;
    for (const auto& [nome, valore] : numeri) {
        const auto bit = std::bit_cast<std::uint64_t>(valore);
        contenuto += nome + Byte32(bit) + Byte32(bit >> 32);
    }
    if (!ScriviInteroFile(FileNumeri(), contenuto, FileDiLavoro::Cura::SuDisco))
        AnnunciaFileNonScritto(FileNumeri());
}

// The one form in which names are stored and compared: "Iva" and "IVA" are the same record.
std::string Chiave(std::string_view nome) {
    return AllineaSinistra(Minuscole(nome), LunghezzaNome);
}

// The iterator holds only until the vector is next changed.
struct Posto {
    Registrazioni::iterator dove;  // the record, or where it belongs
    bool trovato;
};
// Finds the first name not below the key, which relies on the sort order. With "casa" and "iva"
// registered, "euro" stops at "iva" and is not found; inserting there keeps the order.
Posto CercaNumeroRegistrato(Registrazioni& numeri, const std::string& chiave) {
    const auto dove = std::ranges::find_if(numeri, [&](const auto& numero) { return numero.nome >= chiave; });
    return {dove, dove != numeri.end() && dove->nome == chiave};
}

// False when the name must be asked again.
bool Registra(std::string_view nome, double valore) {
    // A new name is inserted. A name in use is overwritten only if its value differs and the user
    // agrees; otherwise nothing is written and the answer is false.
    Registrazioni numeri = LeggiRegistrazioni();
    const auto [dove, trovato] = CercaNumeroRegistrato(numeri, Chiave(nome));
    if (!trovato) {
        numeri.insert(dove, {Chiave(nome), valore});
    } else if (dove->valore != valore &&
               Conferma(SenzaSpaziFinali(dove->nome) + ", già uguale a:" + TestoNumero(dove->valore) +
                        ". Sovrapporre il nuovo valore:" + TestoNumero(valore))) {
        dove->valore = valore;
    } else {
        return false;
    }
    ScriviRegistrazioni(numeri);
    return true;
}

TastiLocali TastiRegistrazione(bool inCalcolo) {
    TastiLocali tasti;
    // Outside a calculation the list is offered only if it has something to show.
    if (inCalcolo || CiSonoRegistrazioni()) tasti.voci = {"5: Menù nùmeri già registrati."};
    if (!inCalcolo) return tasti;
    tasti.voci.insert(tasti.voci.end(), {
                                            "6: Pone come primo nùmero per un successivo calcolo semplice.",
                                            "7: Pone all'inizio di un' espressione numèrica.",
                                            "10: Arrotondamento.",
                                            "+: passa a sommare un secondo nùmero",
                                            "-: passa a sottrarre un secondo nùmero",
                                            "*: passa a moltiplicare per un secondo nùmero",
                                            "/: passa a dividere per un secondo nùmero",
                                            "%: percentuale",
                                            "^: passa ad elevare alla potenza di un secondo nùmero",
                                        });
    return tasti;
}

void ModificaNome(const NumeroRegistrato& numero) {
    Campo campo{.definizione = "40   Nome del nùmero: " + NumeroSenzaSpazi(numero.valore),
                .valore = numero.nome,
                .storico = "MEMNUM"};
    // A change in capitals alone gives the same key and so counts as no change.
    if (ImmettiCampo(campo) != Tasto::Invio || Chiave(campo.valore) == numero.nome) return;

    Registrazioni numeri = LeggiRegistrazioni();
    // The old record goes first, so that the new place is counted without it. Only the copy in
    // memory is touched: after one of the errors below the file still has the old name.
    std::erase_if(numeri, [&](const auto& altro) { return altro.nome == numero.nome; });
    const auto [dove, trovato] = CercaNumeroRegistrato(numeri, Chiave(campo.valore));
    if (campo.valore.empty() || trovato) {
        Annuncia(trovato ? "Nome già in uso." : "Il nome non può èssere vuoto.", Annuncio::Errore);
        return;
    }
    // Worked out before the insertion, which makes dove invalid. A record that goes to index 2
    // becomes entry 3.
    voceCorrente = static_cast<int>(dove - numeri.begin()) + 1;
    numeri.insert(dove, {Chiave(campo.valore), numero.valore});
    ScriviRegistrazioni(numeri);
}

void ModificaValore(const NumeroRegistrato& numero) {
    Campo campo{.definizione = "50 N Nùmero", .valore = NumeroSenzaSpazi(numero.valore), .storico = "NUMREG"};
    if (ImmettiCampo(campo) != Tasto::Invio) return;

    Registrazioni numeri = LeggiRegistrazioni();
    auto [dove, trovato] = CercaNumeroRegistrato(numeri, numero.nome);
    // The record may have gone from the file while the field was open; it is then put back, and
    // insert gives a valid iterator for the new value.
    if (!trovato) dove = numeri.insert(dove, numero);
    dove->valore = Valore(campo.valore);
    ScriviRegistrazioni(numeri);
}

}  // namespace

void PreparaRegistrazioni() {
    if (TipoPercorso(FileNumeri()) == Percorso::Inesistente) ScriviInteroFile(FileNumeri(), "");
}

bool CiSonoRegistrazioni() {
    // True from the first whole record on; an empty file has none.
    return DimensioneFile(FileNumeri()) >= LunghezzaRecord;
}

void CancellaRegistrazioni() {
    // The file stays, with no records in it.
    ScriviRegistrazioni({});
}

// Asks for a name until the number is registered or a key leads elsewhere. The name typed is kept
// from one turn to the next. An empty name leaves without registering, with the same outcome,
// Nessuno, as a successful registration.
EsitoRegistrazione RegistraNumero(double& numero, bool inCalcolo) {
    std::string nome;
    while (true) {
        Campo campo{.definizione = " 40  Registrare come",
                    .valore = nome,
                    .storico = "MEMNUM",
                    .tastiLocali = TastiRegistrazione(inCalcolo)};
        const CodiceTasto esito = ImmettiCampo(campo);
        nome = campo.valore;
        switch (esito) {
            case Tasto::Carattere:
                // A character that stands for no operation only brings the field back.
                if (const auto operazione = OperazioneDelTasto(campo.testoTasto))
                    return {Seguito::Operazione, *operazione};
                break;
            // Esc in the list returns "", which empties the name.
            case TastoElenco: nome = MenuNumeriRegistrati(DatoRegistrato::Nome); break;
            case TastoPrimoNumero: return {Seguito::PrimoNumero};
            case TastoEspressione: return {Seguito::Espressione};
            // This changes the caller's variable, so the rounding remains even if the user then
            // leaves with Esc.
            case TastoArrotonda: numero = ArrotondaNumero(numero); break;
            case Tasto::Esc: return {Seguito::Rinuncia};
            default:
                if (nome.empty() || Registra(nome, numero)) return {};
        }
    }
}

std::string MenuNumeriRegistrati(DatoRegistrato dato) {
    while (true) {
        // Read again on every turn, so that the menu shows a name or value just changed.
        const Registrazioni numeri = LeggiRegistrazioni();
        Menu menu{.titolo = "nùmeri registrati",
                  .scelta = voceCorrente,
                  .tastiLocali = {{"9: modifica nome", "10: modifica valore"}}};
        for (const auto& [nome, valore] : numeri) {
            menu.voci.push_back(SenzaSpaziFinali(nome) + Parte::Dettagli + TestoNumero(valore));
        }
        // With nothing registered no menu opens, and the answer is the same as after Esc.
        if (numeri.empty()) return {};
        if (LivelloAssistenza < Assistenza::Minima) {
            ParlaTesto("Usare il tasto: F 4, per consultare il valore di un nùmero");
        }

        const CodiceTasto esito = ScegliVoceMenu(menu);
        if (esito == Tasto::Esc || menu.scelta == 0) return {};
        voceCorrente = menu.scelta;
        // Refers to this turn's list. The two dialogs below work on copies of their own, so the
        // reference stays valid while they run.
        const NumeroRegistrato& numero = numeri[voceCorrente - 1];
        if (esito == Tasto::Invio) {
            return dato == DatoRegistrato::Nome ? SenzaSpaziFinali(numero.nome)
                                                : NumeroSenzaSpazi(numero.valore);
        }
        if (esito == TastoNome) ModificaNome(numero);
        if (esito == TastoValore) ModificaValore(numero);
    }
}
