/*
 * Runs the calculator's dialogs as a state machine: EseguiCalcoli repeats the current step until
 * Fine, and the functions it calls choose the next one through VaiA. A step left unchanged is
 * asked again, which is how rounding or recalling a number leads back to the same field. The
 * operands and the count of numbers entered live in the chain, while results pass through the
 * shared UltimoRisultato, which the expression field sets and the results menu can change. Simple
 * calculations and expressions meet in MenuRisultato, from which the user can pass from one kind
 * to the other.
 */
#include "calculator/CALCOLI.h"

#include "calculator/CATENA.h"
#include "calculator/NUMERI.h"
#include "calculator/REGISTRI.h"
#include "calculator/SUBCALC.h"
#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/FILEDOS.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr CodiceTasto TastoRileggi = Tasto::F4, TastoRiprendi = Tasto::F5, TastoRegistra = Tasto::F9,
                      TastoArrotonda = Tasto::F10;
// Names both the history of the number field and the file to which results are added, so a result
// memorized from the menu can be recalled while typing a number.
constexpr char MemoriaRapida[] = "NUMMEM";

enum class Passo { PrimoNumero, Operazione, SecondoNumero, Risultato, Espressione, Fine };

// The values are the positions in the menu built by VociRisultato, counted from 1, and are cast to
// and from menu.scelta. The state of an item is at its value less 1. A change of order must be
// made in all these places, and in the state strings passed to MenuRisultato.
enum class VoceRisultato {
    Registrazione = 1,
    Memorizzazione,
    Espressione,
    Continua,
    NuovoCalcolo,
    Annulla,
    Ritorno
};

// The state that survives from one step to the next. The cursor is kept so that a field shown
// again after a local key resumes where it was, and voceRisultato so that the results menu reopens
// on the last choice.
struct Calcolo {
    Calcoli tipo = Calcoli::Semplici;
    Passo passo = Passo::Fine;
    Catena catena;
    int cursore = 0;
    std::string espressioneIniziale;
    VoceRisultato voceRisultato = VoceRisultato::Registrazione;
};

// Entering SecondoNumero counts one more number each time, so whoever goes back from that step
// must lower conta first, as InterrompiCalcolo does. In 2 + 3 * 4, conta is 1, 2 and 3 at the
// three fields.
void VaiA(Calcolo& calcolo, Passo passo) {
    calcolo.passo = passo;
    calcolo.cursore = 0;
    if (passo == Passo::PrimoNumero) calcolo.catena.conta = 1;
    if (passo == Passo::SecondoNumero) ++calcolo.catena.conta;
}

// Replaces the whole chain, so the earlier operations and their expression are dropped; just the
// last operation is kept, as the one first proposed in the operations menu.
void IniziaCalcoliSemplici(Calcolo& calcolo, double primoNumero) {
    ImpostaContesto("CALCSEMP");
    calcolo.tipo = Calcoli::Semplici;
    calcolo.catena = {{.a = primoNumero, .operazione = calcolo.catena.operazione}};
    VaiA(calcolo, Passo::PrimoNumero);
}

// Sets no context, since CalcoloEspressione does it when the field opens.
void IniziaEspressione(Calcolo& calcolo, std::string espressione) {
    calcolo.tipo = Calcoli::Espressione;
    calcolo.espressioneIniziale = std::move(espressione);
    VaiA(calcolo, Passo::Espressione);
}

// The last result becomes the first number of the next operation.
void RipartiDalRisultato(Calcolo& calcolo) {
    // After an expression there is no chain to extend, so a new one begins. This also sets the
    // step to PrimoNumero, which callers must then replace with the step they want. After simple
    // calculations the chain and its count go on.
    if (calcolo.tipo == Calcoli::Espressione) IniziaCalcoliSemplici(calcolo, UltimoRisultato);
    calcolo.catena.a = UltimoRisultato;
    calcolo.catena.b = 0;
}

// Used when the operation is already known from a key, so the operations menu is skipped and the
// name is spoken instead.
void PassaAlSecondoNumero(Calcolo& calcolo, Operazione operazione) {
    ParlaTesto(NomeOperazione(operazione));
    calcolo.catena.operazione = operazione;
    VaiA(calcolo, Passo::SecondoNumero);
}

// Clearing b makes the next second number start from an empty field. The count stays as it is,
// because VaiA raises it when that field is entered.
void TornaAllOperazione(Calcolo& calcolo) {
    calcolo.catena.b = 0;
    ParlaTesto(NumeroDaLeggere(calcolo.catena.a));
    VaiA(calcolo, Passo::Operazione);
}

// Only NuovoCalcolo means that the next step has already been set, so callers must then leave
// without changing it.
enum class DopoRegistrazione { Conclusa, Rinuncia, NuovoCalcolo };
// The registration dialog, whose keys can start another calculation from the number.
DopoRegistrazione Registra(Calcolo& calcolo, double& numero) {
    using Seguito = EsitoRegistrazione::Seguito;
    // The number may be an operand inside the chain or UltimoRisultato itself, hence the
    // reference: the dialog works on the caller's own value.
    const EsitoRegistrazione esito = RegistraNumero(numero, true);
    if (esito.seguito == Seguito::Nessuno) return DopoRegistrazione::Conclusa;
    if (esito.seguito == Seguito::Rinuncia) return DopoRegistrazione::Rinuncia;

    calcolo.voceRisultato = VoceRisultato::Registrazione;
    if (esito.seguito == Seguito::Espressione) {
        IniziaEspressione(calcolo, NumeroSenzaSpazi(numero));
    } else {
        // The number goes by value, so it survives the replacement of the chain even when it
        // refers to one of its operands.
        IniziaCalcoliSemplici(calcolo, numero);
    }
    if (esito.seguito == Seguito::Operazione) {
        // The field for the first number is skipped on this path, so the number is put in the
        // quick memory here.
        AggiungiAStorico(FileStorico(MemoriaRapida), NumeroSenzaSpazi(calcolo.catena.a));
        PassaAlSecondoNumero(calcolo, esito.operazione);
    }
    return DopoRegistrazione::NuovoCalcolo;
}

// Esc after the first number.
void InterrompiCalcolo(Calcolo& calcolo) {
    // With conta at 1 or 2 there is no earlier operation to fall back on, so the way back is to
    // the first number; from 3 on, it is to the result before the last operation.
    const bool allInizio = calcolo.catena.conta <= 2;
    if (!ScegliTra("calcolo in corso", {allInizio ? "Ritorno al primo nùmero" : "Annulla ultima operazione",
                                        "Abbandono calcolo" + Parte::Tasto + "15"})) {
        return VaiA(calcolo, Passo::Fine);
    }
    // A second number already typed stays in b and is proposed again when its field is next
    // reached.
    if (allInizio) return VaiA(calcolo, Passo::PrimoNumero);
    // At the operations menu the last operation has been carried out and must be undone in the
    // chain. In the second number's field the operation is still pending, so taking back the count
    // is enough.
    if (calcolo.passo == Passo::Operazione) {
        AnnullaOperazione(calcolo.catena);
    } else {
        --calcolo.catena.conta;
    }
    TornaAllOperazione(calcolo);
}

void ScegliOperazione(Calcolo& calcolo) {
    // The values of Operazione double as menu positions, and the menu opens on the operation used
    // last.
    const auto scelta =
        ScegliTra("operazioni", VociOperazioni(), static_cast<int>(calcolo.catena.operazione));
    if (!scelta) return InterrompiCalcolo(calcolo);
    calcolo.catena.operazione = static_cast<Operazione>(*scelta);
    VaiA(calcolo, Passo::SecondoNumero);
}

// Builds the list of local keys for the field, which depends on the step and on what has been
// stored: keys that recall numbers are listed only when there is something to recall.
TastiLocali TastiNumero(const Calcolo& calcolo) {
    TastiLocali tasti;
    const auto aggiungi = [&](std::initializer_list<std::string> voci) {
        tasti.voci.insert(tasti.voci.end(), voci);
    };
    const bool primo = calcolo.passo == Passo::PrimoNumero;
    if (!primo) {
        // At the second field a is still the number the chain began with; from the third on it
        // holds the result of the previous operation.
        const std::string quale = calcolo.catena.conta == 2 ? "il primo nùmero" : "l'ùltimo risultàto";
        aggiungi({"4: Legge " + quale + ", e l'operazione in corso"});
    }
    if (CiSonoRegistrazioni()) aggiungi({"5: Riprende un nùmero precedentemente registrato"});
    if (DimensioneFile(FileStorico(MemoriaRapida)) > 0) {
        aggiungi(
            {"23: Risale al precedente nùmero memorizzato", "33: Avanza al successivo nùmero memorizzato"});
    }
    aggiungi({"9: Registra il nùmero impostato", "10: Arrotonda il nùmero impostato"});
    if (primo) {
        aggiungi(
            {"+: addizione di un secondo nùmero",
             "-: se primo carattere indica un nùmero negativo, altrimenti passa a sottrarre un secondo nùmero",
             "*: moltiplicazione per un secondo nùmero", "/: divisione per un secondo nùmero",
             "%: percentuale", "^: elevazione alla potenza di un secondo nùmero"});
    } else {
        aggiungi(
            {"+: passa a sommare, al risultàto, un altro nùmero",
             "-: se primo carattere indica un nùmero negativo, altrimenti passa a sottrarre, al risultàto, un altro nùmero",
             "*: passa a moltiplicare il risultàto per un altro nùmero",
             "/: passa a dividere il risultàto per un altro nùmero", "%: percentuale",
             "^: passa ad elevare il risultàto alla potenza di un altro nùmero",
             "=: esegue l'operazione impostata, equivale al tasto: Invio"});
    }
    return tasti;
}

// An operator or "=" typed in a number field.
void EseguiOperatore(Calcolo& calcolo, std::string_view tasto) {
    // Empty for "=", which asks for the result in the second field and leaves the first field as
    // it is.
    const auto operazione = OperazioneDelTasto(tasto);
    if (calcolo.passo == Passo::SecondoNumero) {
        if (!operazione) return VaiA(calcolo, Passo::Risultato);
        // The pending operation must be carried out before PassaAlSecondoNumero overwrites it with
        // the new one. Typing * after 2 + 3 gives 5, which becomes a, and the field for the third
        // number opens with * as the operation.
        UltimoRisultato = EseguiOperazione(calcolo.catena);
        MostraMessaggio("Risultàto: " + FormattaNumero(UltimoRisultato));
        RipartiDalRisultato(calcolo);
    }
    if (operazione) PassaAlSecondoNumero(calcolo, *operazione);
}

// Shows the field once and acts on the key that closed it. Keys that set no step return to the
// same field through the loop in EseguiCalcoli.
void ChiediNumero(Calcolo& calcolo) {
    Catena& catena = calcolo.catena;
    const bool primo = calcolo.passo == Passo::PrimoNumero;
    double& numero = primo ? catena.a : catena.b;
    // Zero is shown as an empty field, so that typing need not erase it first. For a change of
    // sign the second field is only displayed.
    Campo campo{.definizione = "50 N " + OrdinaleInLettere(catena.conta, FormaOrdinale::Maschile) + " nùmero",
                .valore = numero == 0 ? "" : NumeroSenzaSpazi(numero),
                .cursore = calcolo.cursore,
                .storico = MemoriaRapida,
                .tastiLocali = TastiNumero(calcolo),
                .soloMostra = !primo && catena.operazione == Operazione::CambioSegno};
    const CodiceTasto esito = ImmettiCampo(campo);
    calcolo.cursore = campo.cursore;
    // Stored before the key is examined, since registering, rounding and the operators all work on
    // the number just typed.
    numero = Valore(campo.valore);

    switch (esito) {
        case TastoRileggi:
            Annuncia(TestoNumero(catena.a) + ", " + NomeOperazione(catena.operazione) + ".");
            break;
        case TastoRiprendi: {
            const std::string ripreso = MenuNumeriRegistrati(DatoRegistrato::Valore);
            numero = Valore(ripreso);
            // Positions count from 1, so after a recalled number of 4 characters the cursor is at
            // 5, just past its end.
            calcolo.cursore = Lunghezza(ripreso) + 1;
            break;
        }
        // The outcome can be ignored: a new calculation has already set its step, and otherwise
        // the same field returns.
        case TastoRegistra: Registra(calcolo, numero); break;
        case TastoArrotonda: numero = ArrotondaNumero(numero); break;
        case Tasto::Carattere:
            ParlaTesto(campo.valore.empty() ? "Zero." : NumeroDaLeggere(numero));
            EseguiOperatore(calcolo, campo.testoTasto);
            break;
        case Tasto::Invio:
            if (campo.valore.empty()) ParlaTesto("Zero.");
            VaiA(calcolo, primo ? Passo::Operazione : Passo::Risultato);
            break;
        // Esc ends at once only when there is nothing to lose but the first number; later it asks
        // what to abandon.
        case Tasto::Esc: primo ? VaiA(calcolo, Passo::Fine) : InterrompiCalcolo(calcolo); break;
    }
}

// The order must match VoceRisultato, whose values are positions in this list.
std::vector<std::string> VociRisultato() {
    using namespace Parte;
    return {
        "Registrazione" + Aggiunta + "permanente del risultàto" + Dettagli +
            "Immissione in memoria permanente del risultàto, identificato tramite un nome a scèlta dell'utente, che potrà essere successivamente impiegato nei calcoli",
        "Memorizzazione" + Aggiunta + "rapida del risultàto" + Dettagli +
            "Immissione rapida in memoria del risultàto, per riutilizzarlo a breve termine. A differenza della registrazione, il nùmero non viene identificato con un nome",
        "Espressione equivalente" + Aggiunta + "ai calcoli svolti" + Dettagli +
            "Passa all'espressione numèrica che corrisponde ai calcoli svolti, con possibilità di riesaminarli e di modificarli",
        "Continua" + Dettagli + "Esegue altri calcoli semplici, a partire da questo risultàto",
        "Nuovo calcolo" + Dettagli + "Esegue nuovi calcoli semplici, ripartendo da zero",
        "Annulla ultima operazione",
        "Ritorno" + Parte::Tasto + "15",
    };
}

TastiLocali TastiRisultato() {
    return {{"4: Rilettura risultàto", "9: Registra il risultàto", "10: Arrotonda il risultàto",
             "+: Continua, sommando, al risultàto, un altro nùmero",
             "-: Continua, sottraendo, al risultàto, un altro nùmero",
             "*: Continua, moltiplicando il risultàto per un altro nùmero",
             "/: Continua, dividendo il risultàto per un altro nùmero",
             "^: Continua, elevando il risultàto alla potenza di un altro nùmero"}};
}

// Acts on the item chosen in the results menu; true when the menu must be shown again.
bool EseguiVoceRisultato(Calcolo& calcolo, StatoVoci& stato) {
    switch (calcolo.voceRisultato) {
        case VoceRisultato::Registrazione:
            // Giving up the registration returns to the menu; a completed one ends the
            // calculations, and a new calculation goes on from the step set by Registra.
            return Registra(calcolo, UltimoRisultato) == DopoRegistrazione::Rinuncia;
        case VoceRisultato::Memorizzazione:
            AggiungiAStorico(FileStorico(MemoriaRapida), NumeroSenzaSpazi(UltimoRisultato));
            // The state belongs to MenuRisultato, so the item stays hidden while this menu is
            // repeated and the same result is not added twice. The choice moves on to Continua, as
            // it cannot rest on a hidden item.
            stato[static_cast<int>(VoceRisultato::Memorizzazione) - 1] = StatoVoce::Nascosta;
            calcolo.voceRisultato = VoceRisultato::Continua;
            return true;
        case VoceRisultato::Espressione: {
            // CalcoloEspressione overwrites UltimoRisultato even when the expression has an error,
            // so the result is put back if the user then leaves with Esc.
            const double risultato = UltimoRisultato;
            if (CalcoloEspressione(calcolo.catena.espressione, 0)) break;
            UltimoRisultato = risultato;
            return true;
        }
        case VoceRisultato::Continua:
            // The order matters: restarting after an expression sets the step to PrimoNumero, and
            // the next call replaces it with Operazione.
            RipartiDalRisultato(calcolo);
            TornaAllOperazione(calcolo);
            break;
        case VoceRisultato::NuovoCalcolo: IniziaCalcoliSemplici(calcolo, 0); break;
        case VoceRisultato::Annulla:
            AnnullaOperazione(calcolo.catena);
            TornaAllOperazione(calcolo);
            break;
        case VoceRisultato::Ritorno: break;
    }
    return false;
}

// The calculations end here, unless the user's choice sets another step. `operazione` comes before the
// result.
void MenuRisultato(Calcolo& calcolo, std::string operazione, StatoVoci stato) {
    // Kept to notice when rounding or another command has changed the result: the operation shown
    // before it would no longer give that number, so its text is dropped.
    const double calcolato = UltimoRisultato;
    // Set before the menu opens, so that every return which sets no other step ends the
    // calculations.
    VaiA(calcolo, Passo::Fine);
    while (true) {
        if (UltimoRisultato != calcolato) operazione.clear();
        Menu menu{.titolo = "Risultàto: " + operazione + FormattaNumero(UltimoRisultato) + '\0' +
                            "operazioni dopo risultàto calcolo",
                  .voci = VociRisultato(),
                  .stato = stato,
                  .scelta = static_cast<int>(calcolo.voceRisultato),
                  .tastiLocali = TastiRisultato()};
        const CodiceTasto esito = ScegliVoceMenu(menu);
        calcolo.voceRisultato = static_cast<VoceRisultato>(menu.scelta);
        switch (esito) {
            case Tasto::Esc: return;
            case Tasto::Invio:
                if (!EseguiVoceRisultato(calcolo, stato)) return;
                break;
            case TastoRegistra:
                // Unlike the menu item, this key returns to the menu after a completed
                // registration too.
                if (Registra(calcolo, UltimoRisultato) == DopoRegistrazione::NuovoCalcolo) return;
                break;
            case TastoArrotonda: UltimoRisultato = ArrotondaNumero(UltimoRisultato); break;
            case Tasto::Carattere:
                ParlaTesto(NumeroDaLeggere(UltimoRisultato));
                RipartiDalRisultato(calcolo);
                calcolo.voceRisultato = VoceRisultato::Registrazione;
                // A key that stands for no operation counts as an addition.
                return PassaAlSecondoNumero(calcolo,
                                            OperazioneDelTasto(menu.testoTasto).value_or(Operazione::Piu));
        }
    }
}

void MostraRisultato(Calcolo& calcolo) {
    Catena& catena = calcolo.catena;
    UltimoRisultato = EseguiOperazione(catena);
    // Written after the operation has been carried out, so it relies on EseguiOperazione leaving
    // a, b and the operation in the chain.
    const std::string operazione = FormattaNumero(catena.a) + " " + NomeOperazione(catena.operazione) + " " +
                                   FormattaNumero(catena.b) + " uguale: ";
    // One state for each of the seven items, all alike here. The text of the operation is given
    // only at the highest level of assistance.
    MenuRisultato(calcolo, LivelloAssistenza == Assistenza::Massima ? operazione : "", "       ");
}

void ChiediEspressione(Calcolo& calcolo) {
    const std::string& iniziale = calcolo.espressioneIniziale;
    // The cursor starts after the end of a given expression, ready to continue it: for "12+3", of
    // 4 characters, at 5.
    if (!CalcoloEspressione(iniziale, iniziale.empty() ? 0 : Lunghezza(iniziale) + 1))
        return VaiA(calcolo, Passo::Fine);
    // The third and sixth states differ, those of Espressione and Annulla, which work on a chain
    // of simple operations that an expression does not have.
    MenuRisultato(calcolo, "", "  a  a ");
}

}  // namespace

// Returns the kind of calculation in use at the end, which may differ from the one requested,
// since the user can change from one to the other along the way.
Calcoli EseguiCalcoli(Calcoli tipo) {
    Calcolo calcolo;
    tipo == Calcoli::Semplici ? IniziaCalcoliSemplici(calcolo, 0) : IniziaEspressione(calcolo, "");
    while (true) {
        switch (calcolo.passo) {
            case Passo::PrimoNumero:
            case Passo::SecondoNumero: ChiediNumero(calcolo); break;
            case Passo::Operazione: ScegliOperazione(calcolo); break;
            case Passo::Risultato: MostraRisultato(calcolo); break;
            case Passo::Espressione: ChiediEspressione(calcolo); break;
            case Passo::Fine: return calcolo.tipo;
        }
    }
}

// Returns true with the value in UltimoRisultato, or false on Esc. An error is spoken and the
// field opens again with the same text, so the user can correct it.
bool CalcoloEspressione(std::string espressione, int cursore) {
    ImpostaContesto("CALCESPR");
    Campo campo{.definizione = "     Espressiòne",
                .valore = std::move(espressione),
                .cursore = cursore,
                .storico = "CALCESPR"};
    if (CiSonoRegistrazioni()) campo.tastiLocali = {{"5: Riprende un nùmero precedentemente registrato."}};
    while (true) {
        // The mode is on only while the field is open, and is turned off before any menu or error
        // message follows.
        ImpostaModoCalcolo(true);
        const CodiceTasto esito = ImmettiCampo(campo);
        ImpostaModoCalcolo(false);

        if (esito == Tasto::Esc) return false;
        if (esito == TastoRiprendi) {
            const std::string ripreso = MenuNumeriRegistrati(DatoRegistrato::Valore);
            // Inserts the recalled number at the cursor: with "2+*3", the cursor at 3 and "15"
            // recalled, the text becomes "2+15*3" and the cursor moves to 5, after the number.
            campo.valore =
                Sinistra(campo.valore, campo.cursore - 1) + ripreso + Porzione(campo.valore, campo.cursore);
            campo.cursore += Lunghezza(ripreso);
        } else if (esito == Tasto::Invio) {
            const Valutazione valutazione = ValutaEspressione(campo.valore);
            // Without a value the result becomes 0, before the error is checked; a caller that
            // needs the earlier result must save it.
            UltimoRisultato = valutazione.valore.value_or(0);
            if (valutazione.errore == CodiceErroreEspressione::Nessuno) return true;
            ParlaTesto(MessaggioErroreEspressione(valutazione.errore) + ".");
        }
    }
}
