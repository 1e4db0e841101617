// The key reader: raw keys, their translation into key codes, the global hot keys, and the three signals.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/keyboard.h"
#include "speech/CODTASTI.h"
#include "speech/GUARDIA.h"

// A key as it came from the keyboard, with the shift state of the moment it was pressed.
using TastoGrezzo = machine::InputEvent;

// Neither waits. LeggiTasto serves the keys that were put back first.
std::optional<TastoGrezzo> LeggiTastoGrezzo();
std::optional<TastoGrezzo> LeggiTasto();
// Sleeps until a key comes or the time is over. It always looks at least once.
std::optional<TastoGrezzo> AttendiTasto(double secondi);
void RimettiTasto(const TastoGrezzo& tasto);
// Hands the keys that were put back to the machine, so that the next program reads them.
void RestituisciTasti();
void SvuotaTastiera();
// The same, and the keys typed in the same burst as those dropped are dropped as they come, until the user
// pauses.
void SvuotaRaffica();
// Whether the last key read came after a pause, as one does that the user pressed after hearing what was
// said; a key of a burst of typing does not.
bool TastoDopoPausa();
// A program's start: no key put back and no shift state is left of the program before; the keys typed ahead
// wait in the machine.
void AzzeraLettoreTasti();
bool TastoEsc(const TastoGrezzo& tasto);

// The two-byte form of recorded keystrokes: a character and 0, or 0 and a scan code.
TastoGrezzo TastoDaSequenza(std::string_view sequenza);
// The keystroke that InterpretaTasto translates into that key.
std::string SequenzaDelTasto(const TastoPremuto& tasto);

enum class TastiComando { Nessuno, Tutti, SenzaVelocita };
// Waits for a key, serving meanwhile the alarm, the time signal, the idle hook and the hot keys.
TastoPremuto InterpretaTasto(TastiComando comandi = TastiComando::Tutti);
// Translates a key already read, and never waits; a key without a meaning is Tasto::Nessuno.
TastoPremuto InterpretaTasto(const TastoGrezzo& tasto, TastiComando comandi = TastiComando::Tutti);
// For what confirms a deletion, an overwrite, a discard of changes or leaving: it takes only keys of a burst
// of typing begun after it was presented. A key that follows the one before without a pause, before such a
// burst, was typed before the question could be heard. It is dropped with the rest of its burst and the
// error signal, and the wait goes on.
class TastiMeditati {
public:
    // What to do once a key has been dropped: the key may have cut short what the dialog was saying.
    explicit TastiMeditati(std::function<void()> dopoScarto = {}) : dopoScarto_(std::move(dopoScarto)) {}
    TastoPremuto Interpreta(TastiComando comandi = TastiComando::Tutti);
    // For a key read already: false when it is to be dropped, which is done.
    bool Accetta(const TastoGrezzo& tasto);

private:
    bool Ammetti(bool dopoPausa);
    std::function<void()> dopoScarto_;
    bool rafficaPropria_ = false;
};
// Acts as if the key had been pressed: one chosen from a list, or replayed.
TastoPremuto InterpretaTasto(const TastoPremuto& tasto, TastiComando comandi = TastiComando::Tutti);

// The modifiers as they were at the last key translated, with the locks as they are now.
machine::ShiftState StatoTastiShift();
bool TastoShiftPremuto(machine::ShiftState tasti);
void ImpostaTastiIsolati(bool spenti);

// A negative code blocks that hot key, a positive one releases it.
void BloccaComando(CodiceTasto codice);
class ComandoBloccato : Guardia {
public:
    explicit ComandoBloccato(CodiceTasto codice) : codice_(codice) { BloccaComando(-codice_); }
    ~ComandoBloccato() { BloccaComando(codice_); }

private:
    CodiceTasto codice_;
};

// The key that a specification of a key list stands for. With `senzaMaiuscolo` Shift+Fn gives Fn, text
// "Maius".
TastoPremuto DecodificaTasto(std::string_view specifica, bool senzaMaiuscolo);
int ValoreTasto(std::string_view testo);

// The context names the help that Ctrl+F1 and Shift+F1 ask for.
void ImpostaContesto(std::string_view nome);
enum class Pila { Salva, Ripristina };
void PilaContesto(Pila operazione);
class ContestoTemporaneo : Guardia {
public:
    explicit ContestoTemporaneo(std::string_view nome) {
        PilaContesto(Pila::Salva);
        ImpostaContesto(nome);
    }
    ~ContestoTemporaneo() { PilaContesto(Pila::Ripristina); }
};

// Lets the user choose a character through the services program, starting from the given one.
std::optional<char> ValoreServizi(std::string_view carattere);

// Drops the keys that wait and the rest of their burst, and beeps when sound effects are on.
void SegnaleErrore();
// The same beep where it only marks a step of what the user is typing, so that the keys typed ahead stay.
void SegnalePasso();
void SegnaleConferma();
void SegnaleFineElenco();
// Waits until the signals already given have sounded: a key typed meanwhile was typed before what follows
// them could be heard.
void AttendiFineSegnali();
// A tone, when sound effects are on.
void EffettoSonoro(int hertz, double battiti = 1);
void CommutaEffettiSonori();
