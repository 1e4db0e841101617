/*
 * Moves a point through a text by keys and speaks what it lands on. NavigaTesto alternates two
 * steps: LeggiAllaPosizione speaks the unit at the position, then ServiTasto takes a key and moves
 * the position. A movement leaves its unit and direction in the record, and the next reading gets
 * its limits from them. The loop ends when a key sets a status or the position leaves the range.
 * Everything is kept in the caller's Navigazione, except three variables shared by the functions
 * here and kept between calls.
 */
#include "dialogs/NAVIGA.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/GANCI.h"
#include "speech/LETTURA.h"
#include "speech/TESTO.h"

namespace {

using Stato = StatoNavigazione;

// A field acts on a key in one call and reads in the next, so these outlive a call.
bool lettaConAlt = false;
Tenuta tenuta = Tenuta::Nessuna;
// DimenticaLettura leaves this alone: a zone entered under one key may be left under another.
ZonaMarcata zona;

// Runs before each key and at the start of a Completa call. A SoloLettura call skips it, so that
// it reads with what the SoloTasto call before it has set.
void DimenticaLettura() {
    lettaConAlt = false;
    tenuta = Tenuta::Nessuna;
}

char Sotto(const Navigazione& nav, int scarto = 0) {
    return CarattereIn(nav.testo, nav.posizione + scarto);
}

bool ConZone(const Navigazione& nav) {
    return nav.opzioni & (OpzioneUnita::PrimaZona | OpzioneUnita::SecondaZona);
}

// Keeps the attribute right over characters that are passed without being read.
void SorvolaCaratteri(Navigazione& nav, int da, int a) {
    // With da beyond a nothing is passed, and callers rely on this.
    for (int i = da; i <= a; ++i)
        nav.attributo = GancioCarattereLetto(nav.attributo, CarattereIn(nav.testo, i));
}

void EsciDalTesto(Navigazione& nav) {
    nav.stato = nav.unita == Unita::Carattere ? Stato::FuoriPerCaratteri : Stato::FuoriTesto;
}

// For a position found outside before reading. A movement that goes outside sets the same status
// in ConcludiMovimento, but leaves finito false.
void TrovatoFuori(Navigazione& nav) {
    EsciDalTesto(nav);
    nav.finito = true;
    DimenticaLettura();
}

// Reading.

int LeggiLimiti(Navigazione& nav, Limiti limiti, Tenuta comeTenere, ModoLettura modo) {
    // The interval below carries the limits of one unit, so the end of the whole range is passed
    // here, before the call.
    FineLettura = nav.ultimo;
    const Intervallo intervallo{nav.testo, limiti.inizio, limiti.fine, nav.posizione, comeTenere, nav.unita};
    const EsitoLettura esito = LeggiTestoPerUnita({intervallo, modo, nav.opzioni}, nav.attributo);
    nav.attributo = esito.attributo;
    return esito.posizione;
}

// Walks back over blanks and keeps the start of the earliest blank line met. In "ab\r\n\r\n\r\n"
// from position 7, the LF at 6 gives 7, the LF at 4 gives 5, and the "b" at 2 ends the search with
// 5.
int InizioRigheVuote(const Navigazione& nav) {
    int inizio = nav.posizione;
    for (int i = InizioDelCapo(nav.testo, nav.posizione) - 1; i >= 1; --i) {
        const char carattere = CarattereIn(nav.testo, i);
        // For the CR of a CR LF, InizioDelCapo brings i + 1 back to i, so only the LF opens a new
        // line.
        if (SeparaRighe(carattere) && InizioDelCapo(nav.testo, i + 1) > i) inizio = i + 1;
        if (!Contiene(" \r\n", carattere)) return inizio;
    }
    return 1;
}

// Speaks a run of blank lines as one count and leaves the position at its far end, so that the
// next line key goes beyond the run. With direction 0 the whole run around the position is
// counted.
void AnnunciaRigheVuote(Navigazione& nav) {
    const int inizio = nav.direzione < 1 ? InizioRigheVuote(nav) : nav.posizione;
    const int limite = nav.direzione < 0 ? nav.posizione : nav.ultimo;
    int quante = 0;
    int fine = 0;
    for (int i = inizio; i <= limite && Contiene(" \r\n", CarattereIn(nav.testo, i)); ++i) {
        // Spaces and the LF of a CR LF are passed uncounted: "\r\n\r\nx" gives 2 lines, with fine
        // on the second CR, at 3.
        if (CarattereIn(nav.testo, i) == ' ' || InizioDelCapo(nav.testo, i) < i) continue;
        ++quante;
        fine = i;
    }
    if (quante == 0) return;
    Annuncia(quante == 1 ? "Riga vuòta" : Cifre(quante) + " righe vuòte");
    nav.posizione = nav.direzione < 0 ? inizio : fine;
}

// A reading that stopped at the edge of a marked zone goes on after it.
void LeggiOltreLeZone(Navigazione& nav) {
    for (;;) {
        // Cleared first, so that a true value below can only come from this check.
        zona.entrato = false;
        ControllaZonaMarcata(zona, nav.opzioni, nav.attributo);
        if (!zona.entrato) return;
        while (zona.stato == ZonaMarcata::Stato::Dentro && nav.posizione < nav.ultimo) {
            ++nav.posizione;
            SorvolaCaratteri(nav, nav.posizione, nav.posizione);
            ControllaZonaMarcata(zona, nav.opzioni, nav.attributo);
        }
        // The range ended inside the zone: there is nothing left to read, and the zone stays open.
        if (zona.stato == ZonaMarcata::Stato::Dentro) return;
        zona = {};
        // The unit is delimited again, since the point may have left the zone in another unit than
        // the one it was reading. The loop then looks for a further zone.
        const int fine = DelimitaUnita(nav.testo, nav.posizione, nav.unita, 1).fine;
        nav.posizione = LeggiLimiti(nav, {nav.posizione, fine}, tenuta, ModoLettura::Normale);
    }
}

void LeggiUnita(Navigazione& nav, Limiti limiti, int origine) {
    const bool perRighe = !nav.inCampo && nav.unita == Unita::Riga;
    // LeggiArresto answers for the line last delimited, so no other DelimitaUnita may come between
    // the one in LeggiAllaPosizione and this test.
    if (perRighe && !LeggiArresto()) return AnnunciaRigheVuote(nav);
    if (nav.unita == Unita::Nessuna || limiti.inizio < 1 || limiti.inizio > limiti.fine) return;

    const bool indietro = nav.posizione < origine || nav.direzione < 0;
    // Attributes cannot be undone backwards, so after a move back the value is built again from
    // the start of the range up to the unit.
    if (ConZone(nav) && indietro) {
        nav.attributo = nav.attributoIniziale;
        SorvolaCaratteri(nav, nav.primo, limiti.inizio - 1);
    }
    ControllaZonaMarcata(zona, nav.opzioni, nav.attributo);
    nav.posizione = LeggiLimiti(nav, limiti, tenuta, ModoLettura::Normale);
    if (ConZone(nav) && !indietro) LeggiOltreLeZone(nav);
    if (!perRighe) return;

    // A page break is a line of its own: Down must first stop on it, and then start from it.
    if (CarattereIn(nav.testo, limiti.inizio) == SaltoPagina) {
        nav.posizione = limiti.inizio;
    } else if (nav.posizione > nav.primo && Sotto(nav) == SaltoPagina &&
               !Contiene(FineRiga, Sotto(nav, -1))) {
        // Steps back onto the line's last character. From the break itself RigaSuccessiva would go
        // past it, taking it for the one already heard.
        --nav.posizione;
    }
}

// False when the navigation is over.
bool LeggiAllaPosizione(Navigazione& nav, int origine) {
    if (nav.inCampo && nav.posizione > nav.ultimo) {
        if (nav.opzioni == 0) {
            nav.stato = Stato::TastoPerChiamante;
        } else {
            TrovatoFuori(nav);
        }
        return false;
    }
    if (nav.unita == Unita::Carattere || (nav.inCampo && nav.unita != Unita::FinoAllaFine))
        tenuta = Tenuta::Inizio;
    Limiti limiti = DelimitaUnita(nav.testo, nav.posizione, nav.unita, nav.direzione);
    // A unit that ends before the range is stretched to its first character: with primo 5, an end
    // of 3 becomes 5.
    limiti.fine = std::max(limiti.fine, nav.primo);

    // Can only be the status given on entry, since ServiTasto clears it before each key.
    if (nav.stato == Stato::FuoriPerCaratteri) {
        if (nav.unita > Unita::Carattere) tenuta = Tenuta::TonoAlCursore;
        if (nav.posizione == nav.ultimo || nav.inCampo) LeggiUnita(nav, limiti, origine);
        return true;
    }
    if (!lettaConAlt && limiti.fine <= nav.ultimo) LeggiUnita(nav, limiti, origine);

    // Passing the end closes the navigation only on these two conditions; otherwise the position
    // stays beyond the end and the next key starts from there.
    const bool versoLaFine = nav.stato == Stato::FuoriTesto || nav.tasto.codice == Tasto::Invio;
    if (!versoLaFine || nav.posizione <= nav.ultimo) return true;
    if (nav.unita == Unita::Paragrafo) {
        nav.posizione = nav.ultimo;
        return true;
    }
    TrovatoFuori(nav);
    return false;
}

// Movements.

void VaiAlBordo(Navigazione& nav, bool inizio) {
    nav.unita = Unita::Carattere;
    if (nav.inCampo) {
        // The comparison itself gives the position: from 8 Inizio goes to 1, but from 1 it goes to
        // 0, which ConcludiMovimento treats as leaving the field. Fine goes one place past the
        // text, also outside.
        nav.posizione = inizio ? nav.posizione > 1 : nav.ultimo + 1;
        return;
    }
    const Unita unita = UnitaLettura == Unita::FinoAllaFine ? Unita::Riga : UnitaLettura;
    const Limiti limiti = DelimitaUnita(nav.testo, nav.posizione, unita, inizio ? -1 : 1);
    // An empty unit ends before it starts, and the position stays in it.
    nav.posizione = inizio ? limiti.inizio : std::max(limiti.fine, limiti.inizio);
}

void CaratterePrecedente(Navigazione& nav) {
    nav.unita = Unita::Carattere;
    // A CR LF is passed as one character: with the CR at 4 and the LF at 5, from 6 the position
    // becomes 4.
    nav.posizione = InizioDelCapo(nav.testo, nav.posizione - 1);
}

void CarattereSeguente(Navigazione& nav) {
    nav.unita = Unita::Carattere;
    nav.direzione = 1;
    nav.posizione += Sotto(nav) == '\r' && Sotto(nav, 1) == '\n' ? 2 : 1;
}

void RigaPrecedente(Navigazione& nav) {
    nav.unita = Unita::Riga;
    // The character before a page break already belongs to the previous line, so no search is
    // needed.
    if (Sotto(nav) == SaltoPagina) {
        --nav.posizione;
        return;
    }
    nav.direzione = -1;
    // Starts before the line end the point may be on, or the search would stop at once. In
    // "ab\r\ncd" from 6 it stops on the LF at 4, then moves to the CR at 3; from the first line it
    // reaches 0, outside the text.
    nav.posizione = InizioDelCapo(nav.testo, nav.posizione) - 1;
    while (nav.posizione >= 1 && !SeparaRighe(Sotto(nav))) --nav.posizione;
    nav.posizione = InizioDelCapo(nav.testo, nav.posizione);
}

void RigaSuccessiva(Navigazione& nav) {
    nav.unita = Unita::Riga;
    nav.direzione = 1;
    if (nav.posizione < nav.primo) {
        nav.posizione = nav.primo;
        return;
    }
    const int origine = nav.posizione;
    while (nav.posizione <= nav.ultimo && !SeparaRighe(Sotto(nav))) ++nav.posizione;
    if (Sotto(nav) == SaltoPagina && nav.posizione != origine) return;
    nav.posizione += Sotto(nav) == '\r' && Sotto(nav, 1) == '\n' ? 2 : 1;
}

void ParolaPrecedente(Navigazione& nav) {
    nav.unita = Unita::Parola;
    tenuta = Tenuta::Inizio;
    // Only has to land inside the earlier word, as the reading finds its limits. In "uno due" from
    // 5, both a field and a text end on 3.
    nav.posizione -= nav.inCampo ? 1 : 2;
    while (nav.posizione >= 1 && SeparaParole(Sotto(nav))) --nav.posizione;
}

// The step back in a text keeps an unread word from being skipped: in "uno due", a position
// already on the "d" at 5 goes to 4 and returns to 5.
void ParolaSeguente(Navigazione& nav) {
    nav.unita = Unita::Parola;
    // In a text, reading a word leaves the position just after it.
    if (!nav.inCampo) --nav.posizione;
    while (nav.posizione <= nav.ultimo && !SeparaParole(Sotto(nav))) ++nav.posizione;
    while (nav.posizione <= nav.ultimo && SeparaParole(Sotto(nav))) ++nav.posizione;
}

// False when the movement left the range.
bool ConcludiMovimento(Navigazione& nav, int origine) {
    if (nav.opzioni == 0 && nav.unita == Unita::Carattere) {
        // Marks are passed in the direction of the move. Inizio also moves back, but must pass
        // them forwards or it would run off the start.
        const int passo = nav.posizione < origine && nav.tasto.codice != Tasto::Inizio ? -1 : 1;
        while (Sotto(nav) == Marca) nav.posizione += passo;
    }
    if (nav.posizione < 1 || nav.posizione > nav.ultimo) {
        nav.direzione = nav.posizione < 1 ? -1 : 1;
        // However far the movement went, the caller finds 0 or ultimo + 1, and the direction tells
        // the side.
        nav.posizione = nav.posizione < 1 ? 0 : nav.ultimo + 1;
        EsciDalTesto(nav);
        return false;
    }
    // Comes after the test above: a position from 1 up to primo is brought to primo and does not
    // count as leaving.
    nav.posizione = std::max(nav.posizione, nav.primo);
    // After a move back this span is empty, and LeggiUnita rebuilds the attribute instead.
    if (ConZone(nav)) SorvolaCaratteri(nav, origine + 1, nav.posizione - 1);
    return true;
}

// Keys. Each of these sets the status when the navigation is over.

void LeggiConAlt(Navigazione& nav, Unita unita, ModoLettura modo) {
    // The point may be outside the text, so the unit is looked for at the nearest character inside
    // it.
    int dove = std::max(std::min(nav.posizione, nav.ultimo), 1);
    if (nav.posizione > nav.ultimo && unita == Unita::Parola) {
        while (dove > 1 && CarattereIn(nav.testo, dove) <= ' ') --dove;
    }
    Limiti limiti = DelimitaUnita(nav.testo, dove, unita);
    if (limiti.inizio < 1 || std::max(limiti.inizio, limiti.fine) > nav.ultimo) {
        nav.stato = Stato::FuoriPerCaratteri;
        return;
    }
    limiti.inizio = std::max(limiti.inizio, nav.primo);
    nav.unita = unita;
    // The place after a field's text is where the user types next, so it is kept.
    if (!nav.inCampo || nav.posizione < 1) nav.posizione = dove;
    // The position returned is dropped, because these keys read without moving the point.
    LeggiLimiti(nav, limiti, Tenuta::TonoAlCursore, modo);
    lettaConAlt = true;
}

void ComandoAlt(Navigazione& nav) {
    const std::string lettera = Destra(nav.tasto.testo, 1);
    // The place of the letter is the value of the Unita, C being 1 and P 5, so the letters must
    // keep the order of that enum. Zero means that the key is not served here.
    const int unita = lettera.empty() ? 0 : Posizione(nav.inCampo ? "CTYFP" : "CTYFPG", lettera);
    if (lettera == "A") {
        if (nav.posizione >= std::max(nav.primo, 1) && nav.posizione <= nav.ultimo)
            MostraMessaggio("Còdice ASCII:" + TestoNumero(Sotto(nav)), Voce::Messaggi);
        // With no unit, LeggiUnita stays silent and the text is not read again after the message.
        nav.unita = Unita::Nessuna;
    } else if (lettera == "E" || lettera == "L") {
        LeggiConAlt(nav, Unita::Parola, lettera == "E" ? ModoLettura::Fonetica : ModoLettura::Compitata);
    } else if (unita > 0) {
        const bool fonetica = lettera == "C" || nav.tasto.codice == Tasto::AltMaiuscoloCarattere;
        LeggiConAlt(nav, static_cast<Unita>(unita), fonetica ? ModoLettura::Fonetica : ModoLettura::Normale);
    } else {
        nav.stato = Stato::TastoPerChiamante;
    }
}

void FermaORiprendi(Navigazione& nav) {
    nav.unita = nav.unita == Unita::FinoAllaFine ? Unita::Nessuna : Unita::FinoAllaFine;
    nav.posizione = std::max(nav.posizione, nav.primo);
}

void EseguiTasto(Navigazione& nav) {
    switch (nav.tasto.codice) {
        case Tasto::Esc: nav.stato = Stato::Esc; return;
        case Tasto::Inizio: return VaiAlBordo(nav, true);
        case Tasto::Fine: return VaiAlBordo(nav, false);
        case Tasto::Sinistra: return CaratterePrecedente(nav);
        case Tasto::Destra: return CarattereSeguente(nav);
        case Tasto::Control(Tasto::Sinistra): return ParolaPrecedente(nav);
        case Tasto::Control(Tasto::Destra): return ParolaSeguente(nav);
        case Tasto::AltCarattere:
        case Tasto::AltMaiuscoloCarattere: return ComandoAlt(nav);
    }
    if (!nav.inCampo) {
        switch (nav.tasto.codice) {
            case Tasto::Invio: return FermaORiprendi(nav);
            case Tasto::Sopra: return RigaPrecedente(nav);
            case Tasto::Sotto: return RigaSuccessiva(nav);
        }
    }
    // Reached by keys not served above; in a field these include Invio, Sopra and Sotto.
    nav.stato = Stato::TastoPerChiamante;
}

// False when the navigation is over.
bool ServiTasto(Navigazione& nav, int& origine) {
    for (;;) {
        DimenticaLettura();
        nav.stato = Stato::Nulla;
        nav.direzione = 0;
        // In a text a movement key is judged by where it lands, so keys pressed before that was heard go;
        // in a field or a menu item they are what the user is typing.
        if (nav.tasto.codice > 0 && !nav.inCampo) SvuotaTastiera();
        if (nav.opzioni != 0) ControllaZonaMarcata(zona, nav.opzioni, nav.attributo);
        origine = nav.posizione;
        EseguiTasto(nav);
        if (nav.stato != Stato::Nulla) return false;
        // Only an Alt reading can turn the loop: a key pressed meanwhile is served at once, with
        // its own origine.
        const auto premuto = lettaConAlt ? LeggiTasto() : std::nullopt;
        if (!premuto) return ConcludiMovimento(nav, origine);
        nav.tasto = InterpretaTasto(*premuto);
    }
}

}  // namespace

void NavigaTesto(Navigazione& nav) {
    nav.finito = false;
    int origine = nav.posizione;
    if (nav.chiamata == Chiamata::SoloTasto) {
        ServiTasto(nav, origine);
        return;
    }
    if (nav.chiamata == Chiamata::Completa) DimenticaLettura();
    if (nav.stato == Stato::SoloSeNelTesto && (nav.posizione == 0 || nav.posizione > nav.ultimo)) {
        TrovatoFuori(nav);
        // Replaces the status set by TrovatoFuori, which depends on the unit.
        nav.stato = Stato::FuoriTesto;
        return;
    }
    if (nav.inCampo && (nav.unita == Unita::FinoAllaFine || nav.unita > Unita::Frase))
        nav.unita = Unita::Carattere;

    do {
        // In a do loop, continue goes to the condition, so the key already in the record is served
        // before anything is read.
        if (nav.stato == Stato::PrimaIlTasto) continue;
        if (!LeggiAllaPosizione(nav, origine) || nav.chiamata != Chiamata::Completa) return;
        nav.tasto = InterpretaTasto();
    } while (ServiTasto(nav, origine));
}
