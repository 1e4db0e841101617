/*
 * Speaks a range of text and returns where speech got to, with the attribute then in force.
 * LeggiTestoPerUnita trims the range and either hands it whole to ParlaIntervallo or has Scandisci
 * go through it by character. There LeggiCarattere lets ordinary characters pile up in a pending
 * piece, which ParlaPezzo speaks before a symbol, a note or a marked zone, and at the end. The
 * helpers return false to stop the loop, usually because speech was interrupted. The attribute
 * goes back to the caller, so a zone can continue into the next reading.
 */
#include "speech/LETTURA.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

using Zona = ZonaMarcata::Stato;

// Both break the text and are not spoken. SegnoNascosto also stands in for the start of a zone,
// having no action of its own in SuperaSegno.
constexpr char SegnoNota = 11, SegnoNascosto = '\xFF';
// The two top bits of the attribute tell the zones; any of the lower six counts as emphasis when
// the voice is chosen.
constexpr int BitPrimaZona = 0x40, BitSecondaZona = 0x80, BitEvidenza = 0x3F;

int OpzioneLettura = 0;

// A reading that goes through its range character by character.
struct Scansione : Lettura {
    // Not the same as a `modo` of Complessa: Scroll Lock can set it while `modo` stays Normale.
    bool complessa = false;
    int attributo = 0;
    ZonaMarcata zona;
    int corrente = 0;
    int inizioPezzo = 0;  // the first of the characters passed and not yet spoken
    int posizione = 0;    // where speech has got to
    // Stays true until something that counts as content is met; Scandisci then announces an empty
    // unit.
    bool vuota = true;
};

bool Simbolo(char carattere) {
    return carattere != ' ' && !Lettera(carattere) && !Cifra(carattere) &&
           (carattere < 'à' || carattere > 'ù');
}

char CarattereLetto(const Scansione& s) {
    const char carattere = CarattereIn(s.intervallo.testo, s.corrente);
    if (s.intervallo.unita == Unita::Carattere && Contiene(FineRiga, carattere)) return ' ';
    // The mark is passed on unchanged because ParlaSimbolo must recognise it.
    if (s.modo == ModoLettura::Normale || AnnunciaMaiuscole || carattere == Marca) return carattere;
    return CarattereVisibile(s.intervallo.testo, s.corrente);
}

// Whether a line break stands there with nothing before it on its line.
bool SuRigaVuota(std::string_view testo, int posizione) {
    if (!Contiene(FineRiga, CarattereIn(testo, posizione))) return false;
    // Steps from the second half of a line break to the first, so that the test below looks before
    // the pair and not inside it.
    if (posizione > 1 && Porzione(testo, posizione - 1, 2) == FineRiga) --posizione;
    return posizione == 1 || Contiene(FineRiga, CarattereIn(testo, posizione - 1));
}

// Speaks the pending piece, up to the current character. False when a key stopped it.
bool ParlaPezzo(Scansione& s) {
    Intervallo pezzo = s.intervallo;
    // The current character is left out of the piece and of the next one; the caller deals with
    // it. In "ab+c", stopping at 3 speaks 1 to 2 and starts again from 4.
    pezzo.primo = std::exchange(s.inizioPezzo, s.corrente + 1);
    pezzo.ultimo = s.corrente - 1;
    // Holds when nothing is spoken or there is just an announcement; real speech replaces it below
    // with the point it reached.
    s.posizione = s.corrente;
    if (pezzo.primo > pezzo.ultimo) return true;

    const char iniziale = CarattereIn(pezzo.testo, pezzo.primo);
    const bool rigaDiUnCarattere = s.opzioni && pezzo.unita == Unita::Riga && pezzo.primo == pezzo.ultimo;
    // Passed in silence with `vuota` still true, so that Scandisci says once that the line is
    // empty.
    if (rigaDiUnCarattere && Contiene(FineRiga, iniziale)) return true;
    if (rigaDiUnCarattere && iniziale == SaltoPagina) {
        s.vuota = false;
        Annuncia("Cambio pagina");
    } else if (s.opzioni && pezzo.unita == Unita::Carattere && SuRigaVuota(pezzo.testo, pezzo.primo)) {
        Annuncia("Riga vuota");
    } else if (s.modo == ModoLettura::Complessa) {
        // This inner reading has `modo` Normale and no options, so it cannot come back to this
        // branch.
        s.posizione = LeggiTestoPerUnita({{pezzo.testo, pezzo.primo, pezzo.ultimo}}).posizione;
    } else {
        s.posizione = ParlaIntervallo(pezzo);
    }
    return !ParlatoInterrotto();
}

// Names a symbol, once for all its repetitions, and passes them.
bool ParlaSimbolo(Scansione& s, char simbolo) {
    if (!ParlaPezzo(s)) return false;
    int volte = 1;
    // Stops at the end of the range. In "a===b" it leaves `corrente` on the third sign, and the
    // next piece starts at "b".
    for (; s.corrente < s.intervallo.ultimo && CarattereIn(s.intervallo.testo, s.corrente + 1) == simbolo;
         ++volte)
        ++s.corrente;
    s.posizione = s.inizioPezzo = s.corrente + 1;
    if (volte == 1 || simbolo == Marca) {
        ParlaCarattere(simbolo, false);
    } else {
        const std::string nome = NomeCarattere(simbolo);
        Annuncia(volte == 2 ? nome + ", " + nome : nome + ", per" + TestoNumero(volte) + " volte,");
    }
    return !ParlatoInterrotto();
}

bool Compita(Scansione& s, char carattere) {
    if (s.modo == ModoLettura::Fonetica && Lettera(carattere)) {
        ParlaTesto(ParolaAlfabeto(carattere) + ".");
    } else {
        ParlaCarattere(carattere, s.modo == ModoLettura::Compitata);
    }
    // The character is already spoken, so nothing is left pending for the last ParlaPezzo.
    s.posizione = s.inizioPezzo = s.corrente + 1;
    return !ParlatoInterrotto() && !ControllaInterruzione();
}

// A note, a hidden mark or the start of a zone: the text before it is spoken, the character itself is not.
bool SuperaSegno(Scansione& s, char segno) {
    if (!ParlaPezzo(s)) return false;
    if (segno == SegnoNota) {
        EffettoSonoro(100);
        if (s.opzioni & OpzioneUnita::FermaSuNota) {
            // The position returned is that of the note itself, and the state below tells the
            // caller why the reading stopped.
            s.posizione = s.corrente;
            StatoInterruzione = Interruzione::SuNota;
            return false;
        }
        if (s.intervallo.unita == Unita::Carattere) Annuncia("Nota.");
    }
    // Changed after the pending text was spoken, so that text keeps the previous voice.
    if (s.opzioni & OpzioneUnita::VoceDaAttributo)
        ImpostaVoce(s.attributo & BitEvidenza ? Voce::Evidenza : Voce::Valori);
    return !ParlatoInterrotto();
}

// False ends the reading.
bool LeggiCarattere(Scansione& s) {
    const char carattere = CarattereLetto(s);
    if (s.opzioni) {
        // The hook sees every character, even inside a zone, or the end of the zone would go
        // unnoticed.
        const int precedente = std::exchange(s.attributo, GancioCarattereLetto(s.attributo, carattere));
        if (s.attributo != precedente) {
            ControllaZonaMarcata(s.zona, s.opzioni, s.attributo);
            if (std::exchange(s.zona.entrato, false)) return SuperaSegno(s, SegnoNascosto);
        }
        // Text in a zone is dropped by moving the start of the piece past it. If character 4 opens
        // a zone and 9 closes it, 4 to 9 are silent and the next piece starts at 10.
        if (s.zona.stato != Zona::Fuori) {
            if (s.zona.stato == Zona::AppenaUscito) s.zona.stato = Zona::Fuori;
            s.inizioPezzo = s.corrente + 1;
            return true;
        }
        if (s.attributo == precedente) {
            if (carattere == SegnoNota || carattere == SegnoNascosto) return SuperaSegno(s, carattere);
            if (carattere > ' ') s.vuota = false;
        }
    }
    if (s.modo == ModoLettura::Compitata || s.modo == ModoLettura::Fonetica) return Compita(s, carattere);
    // An ordinary character just stays in the pending piece.
    if (!s.complessa || !Simbolo(carattere)) return true;
    if (carattere == SaltoPagina) s.vuota = false;
    return ParlaSimbolo(s, carattere);
}

void AnnunciaUnitaVuota(Unita unita) {
    switch (unita) {
        case Unita::Riga: return Annuncia("Riga vuota");
        case Unita::Frase: return Annuncia("Frase vuota");
        case Unita::Periodo: return Annuncia("Perìodo vuoto");
        case Unita::Paragrafo: return Annuncia("Paràgrafo vuoto");
        default: return;
    }
}

EsitoLettura Scandisci(const Lettura& lettura, bool complessa, int attributo) {
    const Intervallo& intervallo = lettura.intervallo;
    Scansione s{lettura, complessa, attributo};
    ControllaZonaMarcata(s.zona, s.opzioni, attributo);
    // A reading that begins inside a zone has not just entered it, so there is nothing to speak or
    // switch.
    s.zona.entrato = false;

    bool prosegue = true;
    for (s.corrente = s.inizioPezzo = intervallo.primo; prosegue && s.corrente <= intervallo.ultimo;
         ++s.corrente)
        prosegue = LeggiCarattere(s);
    prosegue = prosegue && ParlaPezzo(s);
    // The engine knows how far an empty range moves the position.
    if (intervallo.primo > intervallo.ultimo) s.posizione = ParlaIntervallo(intervallo);

    if (s.zona.stato == Zona::Dentro) {
        // After an interruption the next reading must not start as if still inside the zone. A
        // reading that ran to its end keeps the bits, and the zone goes on.
        if (!prosegue) s.attributo &= ~(BitPrimaZona | BitSecondaZona);
    } else if (prosegue && s.opzioni && s.vuota) {
        AnnunciaUnitaVuota(intervallo.unita);
    }
    return {s.posizione, s.attributo};
}

}  // namespace

EsitoLettura LeggiTestoPerUnita(const Lettura& richiesta, int attributo) {
    Lettura lettura = richiesta;
    // These names refer to the fields of the local copy, so they change when `lettura.intervallo`
    // is replaced below.
    auto& [testo, primo, ultimo, cursore, tenuta, unita] = lettura.intervallo;
    // No range at all: nothing is spoken, and the cursor and attribute come back unchanged.
    if (primo == 0 && ultimo == 0) return {cursore, attributo};
    primo = std::max(primo, 1);
    ultimo = std::min(ultimo, Lunghezza(testo));

    AzzeraInterruzione();
    const bool complessa = lettura.modo == ModoLettura::Complessa ||
                           (OpzioneLettura == 0 && TastoShiftPremuto(machine::shift::scrollLock));
    // The comparison depends on the order of the values in Unita.
    const bool automatica =
        unita > Unita::FinoAllaFine && FinestraEcoAttiva && LivelloParlato == Parlato::Parziale;
    const ValoreTemporaneo guardia(TestoAutomatico, TestoAutomatico || automatica);

    // Declared out here because `lettura.intervallo` looks into it until the reading is over.
    std::string preparato;
    int saltati = 0;
    // Marks become words only in a plain reading. With options or spelling the characters have to
    // remain those of the source.
    if (lettura.opzioni == 0 && lettura.modo <= ModoLettura::Complessa && unita != Unita::Carattere &&
        primo <= ultimo) {
        preparato = PreparaTesto(Porzione(testo, primo, ultimo - primo + 1));
        saltati = primo - 1;
        // The prepared text counts from 1 again. With `primo` at 11, `saltati` is 10 and a cursor
        // at 15 becomes 5.
        lettura.intervallo = {preparato, 1, Lunghezza(preparato), cursore - saltati, tenuta, unita};
    }

    const bool tuttaInsieme = lettura.opzioni == 0 && !complessa && lettura.modo == ModoLettura::Normale;
    EsitoLettura esito = tuttaInsieme ? EsitoLettura{ParlaIntervallo(lettura.intervallo), attributo}
                                      : Scandisci(lettura, complessa, attributo);
    // If the text was prepared `primo` is now 1, and adding `saltati` gives back the original
    // start.
    if (unita == Unita::Carattere || tenuta != Tenuta::Nessuna) esito.posizione = primo;
    esito.posizione += saltati;
    return esito;
}

void ControllaZonaMarcata(ZonaMarcata& zona, int opzioni, int attributo) {
    const bool dentro = ((opzioni & OpzioneUnita::PrimaZona) && (attributo & BitPrimaZona)) ||
                        ((opzioni & OpzioneUnita::SecondaZona) && (attributo & BitSecondaZona));
    if (dentro) {
        // Coming back in straight from AppenaUscito is no new entry. The caller clears `entrato`
        // and turns AppenaUscito into Fuori.
        if (zona.stato == Zona::Fuori) zona.entrato = true;
        zona.stato = Zona::Dentro;
    } else if (zona.stato == Zona::Dentro) {
        zona.stato = Zona::AppenaUscito;
    }
}

void ImpostaOpzioneLettura(int valore) {
    OpzioneLettura = valore;
}
