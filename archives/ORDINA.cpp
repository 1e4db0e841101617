/*
 * Sorts the current archive by rearranging its list of pointers, while the records stay where they
 * are. OrdinaArchivio asks the user for key and direction, OrdinaSuTuttiICampi takes the fields in
 * turn without asking, and both run an Ordinamento. Key values are read into memory a field at a
 * time, and a further field is read when a comparison finds two records equal on the keys so far.
 */
#include "archives/ORDINA.h"

#include <algorithm>

#include "archives/CAMPI.h"
#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/PUNTATOR.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/MENU.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr CodiceTasto TastoAnnulla = Tasto::F5;

// Keys are added during the sort itself. chiaviFinite_ records that no more are to be had, so the
// question is not repeated at later ties; interrotto_ ends the sort after Esc or a failed reading.
class Ordinamento {
public:
    Ordinamento(int primoCampo, bool decrescente, bool chiede) : decrescente_(decrescente), chiede_(chiede) {
        AggiungiChiave(primoCampo);
    }
    // False when it was interrupted; the order reached so far stays.
    bool Esegui();

private:
    struct Chiave {
        int campo;
        std::vector<std::string> valori;  // by record number
    };

    void AggiungiChiave(int campo);
    std::string NomiChiavi() const;
    int ChiediChiave();
    bool AltraChiave();
    bool FuoriOrdine(int prima, int dopo);
    void ServiTasti();

    std::vector<Chiave> chiavi_;
    bool decrescente_;
    bool chiede_;
    bool chiaviFinite_ = false;
    bool interrotto_ = false;
    std::int64_t confronti_ = 0;
};

void Ordinamento::AggiungiChiave(int campo) {
    // One place more than the records, so that values can be found by record number, counted from
    // 1.
    Chiave chiave{campo, std::vector<std::string>(Corrente().numeroRecord + 1)};
    const CampoArchivio& definizione = CampoNumero(campo);
    interrotto_ = !PerOgniRecord([&](int numero, std::string_view record) {
        chiave.valori[numero] = ChiaveDiConfronto(definizione, definizione.Nel(record));
        return true;
    });
    chiavi_.push_back(std::move(chiave));
}

// Fits after "a parità di": three keys A, B and C give "A, di B e di C", two give "A e di B".
std::string Ordinamento::NomiChiavi() const {
    std::string nomi;
    for (const auto& chiave : chiavi_) {
        if (&chiave != &chiavi_.front()) nomi += &chiave == &chiavi_.back() ? " e di " : ", di ";
        nomi += CampoNumero(chiave.campo).nome;
    }
    return nomi;
}

// 0 when there is to be no further key.
int Ordinamento::ChiediChiave() {
    auto voci = ElencoCampiConTipo(true);
    // Used fields are blanked and not removed, so that an item's place still gives its field
    // number.
    for (const auto& chiave : chiavi_) voci[chiave.campo - 1].clear();
    const auto rimasti = std::ssize(voci) - std::ranges::count(voci, "");
    if (rimasti == 0) return 0;
    // A single remaining field is taken without asking. With three fields and keys on 1 and 3, the
    // result is 2.
    if (rimasti == 1) return std::ranges::find_if_not(voci, &std::string::empty) - voci.begin() + 1;

    const int numero = std::ssize(chiavi_) + 1;
    ParlaTesto("Scègliere " + OrdinaleInLettere(numero, FormaOrdinale::MaschileConArticolo) +
               " càmpo su cui basàre l'ordinaménto, a parità di " + NomiChiavi() + ".");
    // Comes after the last field, so choosing it gives a number above NumeroCampi(), which
    // AltraChiave takes as the end of the keys.
    voci.push_back("Indifferènte" + Parte::Tasto + "100");
    const auto scelta = ScegliTra(OrdinaleInLettere(numero, FormaOrdinale::Maschile) +
                                      " càmpo per l'ordinaménto, a parità di " + NomiChiavi(),
                                  voci);
    interrotto_ = !scelta;
    return scelta.value_or(0);
}

bool Ordinamento::AltraChiave() {
    if (chiaviFinite_ || interrotto_) return false;
    // Without questions the keys began at field 1, so with one key held the next is field 2, and
    // so on past the last.
    const int campo = chiede_ ? ChiediChiave() : std::ssize(chiavi_) + 1;
    chiaviFinite_ = campo == 0 || campo > NumeroCampi();
    if (!chiaviFinite_) AggiungiChiave(campo);
    return !chiaviFinite_;
}

// Only the first key can be descending.
bool Ordinamento::FuoriOrdine(int prima, int dopo) {
    // AltraChiave is called when the records are equal on all keys held so far. If it gives none,
    // they count as being in order and are not swapped.
    for (std::size_t n = 0; n < chiavi_.size() || AltraChiave(); ++n) {
        const int esito = chiavi_[n].valori[prima].compare(chiavi_[n].valori[dopo]);
        // In descending order "A" before "B" compares below zero on the first key, and so is out
        // of order.
        if (esito != 0) return n == 0 && decrescente_ ? esito < 0 : esito > 0;
    }
    return false;
}

void Ordinamento::ServiTasti() {
    const CodiceTasto tasto = TastoInAttesa(++confronti_);
    if (tasto == Tasto::F1) Annuncia("E' in corso l'ordinaménto dell'archivio: " + Corrente().titolo);
    if (tasto == Tasto::Esc) interrotto_ = true;
}

// A Shell sort with halving gaps. When a further key is asked for, and how equal records end up, depend on
// it.
bool Ordinamento::Esegui() {
    Puntatori ordine = PuntatoriCorrenti();
    const int quanti = std::ssize(ordine);
    // A reference into the slot, so the position changes there directly as the sort proceeds.
    int& corrente = Corrente().posizioneCorrente;
    for (int salto = quanti / 2; salto > 0; salto /= 2) {
        for (int j = 1; j <= quanti - salto && !interrotto_; ++j) {
            // Moves the record back by one gap at a time until it meets one it should follow.
            // Positions count from 1 and the list from 0, hence the "- 1".
            for (int i = j; i >= 1; i -= salto) {
                ServiTasti();
                if (interrotto_ || !FuoriOrdine(ordine[i - 1].numero, ordine[i + salto - 1].numero)) break;
                std::swap(ordine[i - 1], ordine[i + salto - 1]);
                // The current position follows its record: at 3, a swap of 3 and 5 takes it to 5.
                if (corrente == i || corrente == i + salto) corrente = corrente == i ? i + salto : i;
            }
        }
    }
    // Written after an interruption as well. Swaps lose no pointer, so the list is complete at
    // whatever point the sort stopped.
    ScriviFilePuntatori(std::move(ordine));
    return !interrotto_;
}

}  // namespace

void OrdinaArchivio() {
    if (Corrente().numeroRecord < 2) return;
    ImpostaVoce(Voce::Normale);
    ParlaTesto("Scègliere il càmpo su cui basare l'ordinaménto");
    Menu campi{.titolo = "càmpo per l'ordinaménto",
               .voci = ElencoCampiConTipo(true),
               .tastiLocali = {{"5: Annùlla l'ordinaménto" + Parte::Dettagli +
                                "Riprìstina l'òrdine di immissiòne dei rècord"}}};
    const CodiceTasto tasto = ScegliVoceMenu(campi);
    // Cancelling needs no direction, so it leaves before that question.
    if (tasto == TastoAnnulla) return RicreaFilePuntatori();
    if (tasto != Tasto::Invio || campi.scelta == 0) return;

    ParlaTesto("Tipo di ordinaménto");
    const auto verso = ScegliTra(campi.titolo, {"Crescènte", "Decrescènte"});
    if (verso && Ordinamento(campi.scelta, verso == 2, true).Esegui()) Annuncia("Ordinamènto eseguìto.");
}

bool OrdinaSuTuttiICampi() {
    return Ordinamento(1, false, false).Esegui();
}
