// Recorded answers: the queue in BufferRisposte that menus, fields and questions fill and replay.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/COMUNE.h"
#include "speech/CODTASTI.h"
#include "speech/GUARDIA.h"

// Menus and questions write their exit as a key code, fields as a keystroke of two bytes.
enum class FormaUscita { Codice, Sequenza };

struct RispostaRegistrata {
    std::string testo;
    std::optional<std::string> uscita;
    bool conclusa = false;  // otherwise the queue ended in the middle of it

    // The key that gives an exit written as a code.
    TastoPremuto TastoDiUscita() const;
};
// Takes the first answer out of the queue; nothing while recording.
std::optional<RispostaRegistrata> PrendiRisposta(FormaUscita forma);
// Does nothing unless recording.
void RegistraRisposta(std::string_view testo, const TastoPremuto& uscita, FormaUscita forma);

// For whatever a dialog opens on its own account. A replay answers the outer dialog outright, so the inner
// ones must stay out of the queue; and they must leave it its context and its table of texts.
class DialogoAccessorio : Guardia {
public:
    DialogoAccessorio();
    ~DialogoAccessorio();

private:
    bool registrava_;
    ValoreTemporaneo<std::string> risposte_{BufferRisposte, ""};
    std::vector<std::string> testi_;
};
