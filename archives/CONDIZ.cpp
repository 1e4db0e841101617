/*
 * Asks the user for one condition on each chosen field and tests records against it. The dialogue
 * goes from the fields to the conditions that suit a field's type, then to the values; Esc at a
 * value goes back to the conditions, and Esc there gives up the whole request. A finished
 * condition holds its own copy of the field and its values already turned into comparison keys, so
 * testing needs nothing but the record's text.
 */
#include "archives/CONDIZ.h"

#include "archives/CAMPI.h"
#include "archives/DATE.h"
#include "archives/DIALOGHI.h"
#include "archives/VALORI.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using enum TipoCondizione;

// An entry of the menu of conditions. `perCampi` holds the letters of the field types it suits,
// and `valori` how many values must be asked for, from 0 to 2.
struct Offerta {
    TipoCondizione tipo;
    std::string testo;
    std::string_view perCampi;
    int valori;
    bool sullaLunghezza = false;
};

std::vector<Offerta> OffertePer(TipoCampo tipo) {
    std::vector<Offerta> offerte = {
        {Vero, "Uguàle a: si", "L", 0},
        {Falso, "Uguàle a: no", "L", 0},
        {Uguale, "Uguàle a", "CND", 1},
        {Minore, "Minòre di", "CND", 1},
        {Maggiore, "Maggiòre di", "CND", 1},
        {Compreso, "Compréso tra", "CND", 2},
        {Contenente, "Contenènte", "C", 1},
        {NonContenente, "Non contenènte", "C", 1},
        {LunghezzaUguale, "Lunghézza uguàle a", "C", 1, true},
        {LunghezzaMinore, "Lunghézza minòre di", "C", 1, true},
        {LunghezzaMaggiore, "Lunghézza maggiòre di", "C", 1, true},
        {LunghezzaCompresa, "Lunghézza comprésa tra", "C", 2, true},
        {Pieno, "Pièno" + Parte::Dettagli + "Contenènte del tèsto", "M", 0},
        {Vuoto, "Vuòto", "CNDLM", 0},
    };
    // The field types are letters themselves. Any type but these four is treated as text, so it
    // still gets conditions.
    const char lettera = Contiene("NDLM", static_cast<char>(tipo)) ? static_cast<char>(tipo) : 'C';
    std::erase_if(offerte, [&](const Offerta& offerta) { return !Contiene(offerta.perCampi, lettera); });
    return offerte;
}

// Nothing after Esc.
std::optional<std::string> ChiediValore(const CampoArchivio& campo, const Offerta& offerta) {
    if (campo.tipo == TipoCampo::Data) {
        // Made once, outside the loop: after a key other than Esc or Invio, the same request goes
        // on.
        RichiestaData data{.etichetta = offerta.testo};
        while (true) {
            const CodiceTasto tasto = CampoData(data);
            if (tasto == Tasto::Esc) return std::nullopt;
            if (tasto == Tasto::Invio) return data.valore;
        }
    }
    // A length is asked for in three characters, whatever the field's size. Other values may be as
    // long as the field: one of 25 gives "025" at the start.
    const std::string definizione =
        (offerta.sullaLunghezza ? "003 N" : TreCifre(campo.lunghezza) + "  ") + offerta.testo;
    while (true) {
        Campo valore{.definizione = definizione, .storico = "CONDCONT"};
        if (ImmettiCampo(valore) == Tasto::Esc) return std::nullopt;
        // In a numeric field a blank passes too; other text that is no number is refused and asked
        // for again.
        if (campo.tipo != TipoCampo::Numerico || ValoreVuoto(valore.valore) || TestoNumerico(valore.valore))
            return valore.valore;
        Rifiuta("Erròre. Il valóre immésso non è un nùmero.");
    }
}

// Esc at either value discards both. Values not asked for stay empty, and `Soddisfatta` does not
// read them for that condition.
std::optional<Condizione> ChiediValori(const CampoArchivio& campo, const Offerta& offerta) {
    std::string valori[2];
    for (int n = 0; n < offerta.valori; ++n) {
        if (offerta.valori == 2) ParlaTesto(n == 0 ? "Mìnimo:" : "Màssimo:");
        const auto valore = ChiediValore(campo, offerta);
        if (!valore) return std::nullopt;
        valori[n] = *valore;
    }
    return Condizione(campo, offerta.tipo, valori[0], valori[1]);
}

std::optional<Condizione> ChiediCondizione(const CampoArchivio& campo, const std::string& scopo) {
    const auto offerte = OffertePer(campo.tipo);
    std::vector<std::string> voci;
    for (const auto& offerta : offerte) voci.push_back(offerta.testo);
    const std::string titolo = "Condiziòne da impòrre sul càmpo: " + campo.nome;
    while (true) {
        ParlaTesto(titolo + ":");
        const auto scelta = ScegliTra(titolo + ", per " + scopo, voci);
        if (!scelta) return std::nullopt;
        // The menu counts from 1, the vector from 0.
        if (const auto condizione = ChiediValori(campo, offerte[*scelta - 1])) return condizione;
    }
}

}  // namespace

// The values are kept in two forms because the condition decides which is read: the numbers serve
// the length conditions, the keys those that compare contents.
Condizione::Condizione(const CampoArchivio& campo, TipoCondizione tipo, std::string_view valore1,
                       std::string_view valore2)
    : campo_(campo),
      tipo_(tipo),
      valore1_(ChiaveDiConfronto(campo, Rifila(valore1))),
      valore2_(ChiaveDiConfronto(campo, Rifila(valore2))),
      numero1_(ValoreIntero(valore1)),
      numero2_(ValoreIntero(valore2)) {}

bool Condizione::Soddisfatta(std::string_view record) const {
    // The record's text must become a key in the same way as the typed values, since the cases
    // below compare plain strings.
    const std::string valore = ChiaveDiConfronto(campo_, SenzaSpaziIniziali(campo_.Nel(record)));
    const int lunghezza = Lunghezza(valore);
    switch (tipo_) {
        case Uguale: return valore == valore1_;
        case Minore: return valore < valore1_;
        case Maggiore: return valore > valore1_;
        // Both ends belong to the range, as they do for lengths: between 3 and 5 accepts 3, 4 and
        // 5. A minimum above the maximum accepts nothing.
        case Compreso: return valore >= valore1_ && valore <= valore2_;
        case Contenente: return valore.find(valore1_) != std::string::npos;
        case NonContenente: return valore.find(valore1_) == std::string::npos;
        case LunghezzaUguale: return lunghezza == numero1_;
        case LunghezzaMinore: return lunghezza < numero1_;
        case LunghezzaMaggiore: return lunghezza > numero1_;
        case LunghezzaCompresa: return lunghezza >= numero1_ && lunghezza <= numero2_;
        case Pieno: return BloccoMemo(valore) != 0;
        case Vero: return LogicoInParole(valore) == "Si";
        case Falso: return LogicoInParole(valore) == "No";
        // What counts as empty depends on the field's type, and is settled after the switch.
        case Vuoto: break;
    }
    // Other programs write 0 for no memo, and "?" for no answer.
    if (campo_.tipo == TipoCampo::Memo) return BloccoMemo(valore) == 0;
    return campo_.tipo == TipoCampo::Logico ? LogicoInParole(valore).empty() : valore.empty();
}

std::optional<std::vector<Condizione>> ChiediCondizioni(const std::string& scopo) {
    ParlaTesto("Scègliere i campi su cui impòrre la condiziòne.");
    const auto scelti = ScegliCampi("scèlta campi su cui imporre la condizione per " + scopo);
    if (!scelti) return std::nullopt;
    std::vector<Condizione> condizioni;
    for (const auto& campo : *scelti) {
        const auto condizione = ChiediCondizione(campo, scopo);
        // Esc on one field drops the conditions already set on the fields before it.
        if (!condizione) return std::nullopt;
        condizioni.push_back(*condizione);
    }
    return condizioni;
}
