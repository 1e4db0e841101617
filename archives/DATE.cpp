/*
 * Checks, converts, speaks and enters calendar dates. An entry asks for day, month and year in
 * turn: each answer changes a working copy, and the key that ended it decides whether another part
 * follows or the entry is left. The caller's value is written by one method alone, Registra, after
 * the parts have passed the check or have been found empty, so Esc leaves it as it was. CampoData
 * wraps this entry and adds a calendar that runs as a child program, whose answer is then shown
 * and spoken through a second entry object.
 */
#include "archives/DATE.h"

#include <algorithm>

#include "archives/MODULO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

constexpr CodiceTasto TastoCalendario = Tasto::Control(Tasto::Sotto);
// A date shown as "dd-mm-yyyy" takes 10 columns, and whatever the mode adds beyond them is for the
// weekday. The fixed year is a leap year, so that 29 February passes the check in dates that carry
// no year.
constexpr int MassimoCodiceModo = 20, LarghezzaData = 10, LarghezzaConGiorno = 20, AnnoBisestile = 2004;

// Numbering from 1 is part of the logic: the last part equals the number of parts, and
// ParteSeguente goes round them with a remainder.
enum ParteData { Giorno = 1, Mese, Anno };

// Padding keeps the positions fixed, as 5 March 1987 gives "19870305". Registra relies on this
// when it cuts the year away from position 5.
std::string DataRegistrata(const Data& data) {
    return AllineaDestra(Cifre(data.anno), 4, '0') + DueCifre(data.mese) + DueCifre(data.giorno);
}

// One object serves one entry. It keeps a reference to the request, which must therefore outlive
// it, and writes the ending key's text there as well as the date.
class ImmissioneData {
public:
    explicit ImmissioneData(RichiestaData& richiesta);
    CodiceTasto Esegui();
    void Mostra() const;
    void Pronuncia() const;

private:
    bool InModulo() const { return posto_.riga > 0; }
    // Without a year the entry closes on the month, and the arrows turn round two parts instead of
    // three.
    int UltimaParte() const { return modo_ == DataSenzaAnno ? Mese : Anno; }
    std::string Definizione(const std::string& testa, int scostamento, const std::string& testo) const;
    CodiceTasto ChiediCifre(const std::string& nome, int cifre, int scostamento, int& numero);
    CodiceTasto ChiediMese();
    CodiceTasto ChiediParte(int parte);
    std::optional<int> ParteSeguente(int parte, CodiceTasto tasto) const;
    bool Registra();

    RichiestaData& richiesta_;
    Intestazione posto_;
    int modo_ = 0;
    // The date as it was found, and the one being typed. Esegui compares them to tell a passage
    // through the field from a change.
    Data iniziale_, data_;
};

ImmissioneData::ImmissioneData(RichiestaData& richiesta)
    : richiesta_(richiesta), posto_(AnalizzaIntestazione(richiesta.etichetta, TipoIntestazione::Titolo)) {
    if (InModulo()) {
        // In a form, the number in the first three characters of the label is the mode; it also
        // governs how many digits of the year are asked for and whether the weekday is shown.
        modo_ = ValoreIntero(Sinistra(richiesta.etichetta, 3));
    } else if (!posto_.testo.empty() && posto_.testo.front() <= MassimoCodiceModo) {
        modo_ = posto_.testo.front();
        // The mode character is taken off, so that it does not end up in the titles built from
        // this text.
        posto_.testo.erase(0, 1);
    }
    // A date without year is stored as "mmdd". Putting the year in front turns "0229" into
    // "20040229", which the ordinary parser can take.
    const std::string anno = modo_ == DataSenzaAnno ? Cifre(AnnoBisestile) : "";
    data_ = iniziale_ = ScomponiData(anno + Rifila(richiesta.valore)).value_or(Data{});
    // Set again because a value that cannot be parsed has just become an empty date. Both copies
    // get the year, or they would differ before anything was typed.
    if (modo_ == DataSenzaAnno) data_.anno = iniziale_.anno = AnnoBisestile;
}

std::string ImmissioneData::Definizione(const std::string& testa, int scostamento,
                                        const std::string& testo) const {
    return InModulo() ? DefinizioneInModulo(testa, posto_.riga, posto_.colonna + scostamento, testo)
                      : testa + testo;
}

// Zero is shown as an empty field, and a longer number by its last digits: 1987 appears as "87"
// when two are asked for.
CodiceTasto ImmissioneData::ChiediCifre(const std::string& nome, int cifre, int scostamento, int& numero) {
    Campo campo{.definizione = Definizione(Cifre(cifre) + "  N ", scostamento,
                                           nome + Parte::Dettagli + posto_.testo + posto_.aggiunta),
                .valore = numero == 0 ? "" : Destra(Cifre(numero), cifre),
                .tastiLocali = richiesta_.tastiLocali,
                .modulo = ModoModulo::Modulo};
    const CodiceTasto tasto = ImmettiCampo(campo);
    richiesta_.testoTasto = campo.testoTasto;
    // An untouched field must not be read back: a stored 1887 shown as "87" would otherwise take
    // the current century.
    if (!campo.cambiato) return tasto;
    const std::string scritto = Rifila(campo.valore);
    // The year is recognised by the address of the variable, so day and month never gain a
    // century. A typed "5" is padded to "05" and put after the first two digits of the current
    // date, giving 2005 when these are "20".
    const bool senzaSecolo = &numero == &data_.anno && !scritto.empty() && Lunghezza(scritto) <= 2;
    numero =
        ValoreIntero(senzaSecolo ? Sinistra(DataCorrente(), 2) + AllineaDestra(scritto, 2, '0') : scritto);
    return tasto;
}

CodiceTasto ImmissioneData::ChiediMese() {
    const std::string titolo = "Mese " + posto_.testo;
    // The letters must find the months, so only the keys that are listed end the menu.
    Menu menu{.titolo = InModulo() ? Definizione("   M1", 3, titolo) : titolo,
              .scelta = std::clamp(data_.mese, 1, 12),
              .tastiLocali = {richiesta_.tastiLocali.voci},
              .inModulo = true};
    for (int mese = 1; mese <= 12; ++mese) menu.voci.push_back(NomeMese(mese));
    ParlaTesto("Mese:");
    const CodiceTasto tasto = ScegliVoceMenu(menu);
    richiesta_.testoTasto = menu.testoTasto;
    data_.mese = menu.scelta;
    return tasto;
}

CodiceTasto ImmissioneData::ChiediParte(int parte) {
    Mostra();
    if (parte == Giorno) return ChiediCifre("Giorno", 2, 0, data_.giorno);
    if (parte == Mese) return ChiediMese();
    const int cifre = modo_ == DataConAnnoBreve ? 2 : 4;
    // The year is aligned to the end of the date: four digits start at offset 6, two at offset 8,
    // over the last two of the four that are displayed.
    return ChiediCifre("Anno", cifre, LarghezzaData - cifre, data_.anno);
}

// Nothing when the key leaves the entry.
std::optional<int> ImmissioneData::ParteSeguente(int parte, CodiceTasto tasto) const {
    // Both neighbours wrap round. With three parts, the year is followed by 3 % 3 + 1 = 1, the
    // day; without a year, the month is followed by 2 % 2 + 1 = 1.
    const int prima = parte == Giorno ? UltimaParte() : parte - 1, dopo = parte % UltimaParte() + 1;
    const auto salvo = [](bool esce, int altra) { return esce ? std::nullopt : std::optional(altra); };
    switch (tasto) {
        // Enter goes forward and leaves from the last part. In a form the arrows also leave at the
        // edges and the vertical keys leave from any part; outside a form there is no neighbouring
        // field, so they go round the parts.
        case Tasto::Invio: return salvo(parte == UltimaParte(), dopo);
        case Tasto::Sinistra: return salvo(InModulo() && parte == Giorno, prima);
        case Tasto::Destra: return salvo(InModulo() && parte == UltimaParte(), dopo);
        case Tasto::Sopra:
        case Tasto::TabIndietro: return salvo(InModulo(), prima);
        case Tasto::Sotto:
        case Tasto::Tab: return salvo(InModulo(), dopo);
        default: return std::nullopt;
    }
}

// False when the parts do not make a date.
bool ImmissioneData::Registra() {
    // A missing day means an empty date in a form or when no year is expected. Elsewhere the year
    // must be missing too: a year without a day goes on to the check below and is refused.
    if (data_.giorno == 0 && (InModulo() || data_.anno == 0 || modo_ == DataSenzaAnno)) {
        data_ = {};
        richiesta_.valore.clear();
        return true;
    }
    // Years under 1000 are refused even though the calendar check would accept them, so "87" can
    // never be stored as "0087".
    if (!ControllaGiornoMese(data_) || data_.anno < 1000) return false;
    richiesta_.valore = Porzione(DataRegistrata(data_), modo_ == DataSenzaAnno ? 5 : 1);
    return true;
}

CodiceTasto ImmissioneData::Esegui() {
    static constexpr CodiceTasto controllati[] = {Tasto::Invio,      Tasto::Sinistra, Tasto::Destra,
                                                  Tasto::Sopra,      Tasto::Sotto,    Tasto::Tab,
                                                  Tasto::TabIndietro};
    if (InModulo() && !richiesta_.etichettaDetta) ParlaTesto(posto_.testo);
    for (int parte = Giorno;;) {
        const CodiceTasto tasto = ChiediParte(parte);
        if (tasto == Tasto::Esc) return tasto;
        // In a form a missing day ends the entry at once, without asking for month and year, so
        // that an empty date can be crossed with one key.
        const bool vuota = InModulo() && data_.giorno == 0;
        if (const auto seguente = ParteSeguente(parte, tasto); seguente && !vuota) {
            parte = *seguente;
            continue;
        }
        // What another program stored is no obstacle to one who only passes by.
        if (data_ == iniziale_ && (vuota || tasto != Tasto::Invio)) return tasto;
        // The value is displayed again after storing, since an emptied date has also lost its
        // month and year here.
        if (Registra()) {
            Mostra();
            if (tasto == Tasto::Invio) Pronuncia();
            return tasto;
        }
        // Local keys and others outside the list leave even with a wrong date, and the stored
        // value stays as it was. Those in the list keep the user in the entry, which begins again
        // from the day.
        if (!std::ranges::count(controllati, tasto)) return tasto;
        Annuncia("Data errata.", Annuncio::Errore);
        parte = Giorno;
    }
}

void ImmissioneData::Mostra() const {
    if (!InModulo()) return;
    const auto parte = [](int numero, int cifre) {
        return numero == 0 ? Spazi(cifre) : AllineaDestra(Cifre(numero), cifre, '0');
    };
    std::string testo = parte(data_.giorno, 2) + "-" + parte(data_.mese, 2);
    if (modo_ != DataSenzaAnno) testo += "-" + parte(data_.anno, 4);
    // The weekday is aligned to the right in at least 10 columns: mode 12 still gives 20 - 10.
    // With an incomplete date the name is empty.
    if (modo_ > LarghezzaData) {
        testo += AllineaDestra(NomeGiorno(GiornoDellaSettimana(DataRegistrata(data_))),
                               std::max(modo_, LarghezzaConGiorno) - LarghezzaData);
    }
    ScriviSchermo(testo, posto_.riga, posto_.colonna, Colore::GrigioSuBlu);
}

void ImmissioneData::Pronuncia() const {
    if (data_.giorno == 0) return;
    // The year is left unspoken here, because it is the fixed one and not something the user
    // entered.
    if (modo_ == DataSenzaAnno) return ParlaTesto(Cifre(data_.giorno) + " " + NomeMese(data_.mese));
    const std::string data = DataRegistrata(data_);
    ParlaTesto(DataInParole(data) + ", " + NomeGiorno(GiornoDellaSettimana(data)));
}

// An agenda that gives no sound answer changes nothing.
std::string ScegliDataDaAgenda(const std::string& data) {
    const ValoreTemporaneo secondario(ParametroSecondario, 0);
    // A blank answer passes the check too, so the calendar can also return an empty date.
    if (!EseguiProgrammaFiglio("AGENDA", CodiceAgenda::Calendario, data) || !VerificaData(RisultatoTesto))
        return data;
    const auto scelta = ScomponiData(Rifila(RisultatoTesto));
    return scelta ? DataRegistrata(*scelta) : "";
}

}  // namespace

bool ControllaGiornoMese(const Data& data) {
    // Years divisible by 100 are leap years only if 400 divides them: 2000 is one, 1900 is not.
    const bool bisestile = data.anno % 4 == 0 && (data.anno % 100 != 0 || data.anno % 400 == 0);
    const int giorni[] = {31, bisestile ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it is used as an index; the order of these conditions keeps the
    // table from being read outside its bounds.
    return data.mese >= 1 && data.mese <= 12 && data.giorno >= 1 && data.giorno <= giorni[data.mese - 1];
}

bool VerificaData(std::string_view data) {
    const std::string testo = Rifila(data);
    return testo.empty() || ControllaGiornoMese(ScomponiData(testo).value_or(Data{}));
}

// Counts days and takes the remainder by 7. For 29 February 2004: 731460 for the years, plus 31
// and 29, plus 500 leap years, minus 15 centuries, gives 732005; adding 5 leaves the remainder 6,
// hence 7, Sunday.
int GiornoDellaSettimana(std::string_view data) {
    const auto [giorno, mese, anno] = ScomponiData(data).value_or(Data{});
    if (giorno <= 0 || mese <= 0 || anno <= 0) return 0;
    // In January and February this year's leap day is not over yet, so leap years are counted up
    // to the year before.
    const int conFebbraio = mese <= 2 ? anno - 1 : anno;
    // How many days the earlier months fall short of 31 each, in a common year: 3 for March, (16 +
    // 23) / 10 = 3 for April, 4 for May.
    const int mancantiAiMesi = mese <= 2 ? 0 : (4 * mese + 23) / 10;
    const int giorni = 365 * anno + 31 * (mese - 1) + giorno - mancantiAiMesi + conFebbraio / 4 -
                       3 * (conFebbraio / 100 + 1) / 4;
    return (giorni + 5) % 7 + 1;
}

std::string NomeGiorno(int giorno) {
    static constexpr const char* nomi[] = {"lunedì",  "martedì", "mercoledì", "giovedì",
                                           "venerdì", "sàbato",  "doménica"};
    return giorno >= 1 && giorno <= 7 ? nomi[giorno - 1] : "";
}

std::optional<std::string> ConverteDataDigitata(std::string_view testo) {
    const auto parti = Dividi(testo, "/");
    if (parti.size() != 3) return std::nullopt;
    Data data{ValoreIntero(parti[0]), ValoreIntero(parti[1]), ValoreIntero(parti[2])};
    // The century is fixed here, unlike in the entry, which takes it from the current date:
    // "5/3/87" gives "19870305". Years from 100 to 999 are refused by the next test.
    if (data.anno > 0 && data.anno < 100) data.anno += 1900;
    if (data.anno < 1000 || data.anno > 9999 || !ControllaGiornoMese(data)) return std::nullopt;
    return DataRegistrata(data);
}

CodiceTasto ImmettiData(RichiestaData& richiesta) {
    return ImmissioneData(richiesta).Esegui();
}

CodiceTasto CampoData(RichiestaData& richiesta) {
    const ValoreTemporaneo tasti(richiesta.tastiLocali, richiesta.tastiLocali);
    // The calendar is offered through the request's own list, because that is where the entry
    // reads its local keys.
    richiesta.tastiLocali.voci.push_back(
        "233: Scèlta data da calendàrio" + Parte::Dettagli +
        "Consènte di scègliere la dàta, selezionàndola da un calendàrio perpètuo");
    CodiceTasto tasto = ImmettiData(richiesta);
    if (tasto == TastoCalendario) {
        // The calendar starts from the value last stored, which is not what was being typed if
        // that did not make a date. Its answer is parsed by a new entry object, for display and
        // speech alone, and the key becomes Enter as if the date had been typed.
        richiesta.valore = ScegliDataDaAgenda(richiesta.valore);
        const ImmissioneData scelta(richiesta);
        scelta.Mostra();
        scelta.Pronuncia();
        tasto = Tasto::Invio;
    }
    // This runs whatever key ended the entry, Esc included.
    if (Rifila(richiesta.valore).empty()) richiesta.valore = Spazi(8);
    return tasto;
}
