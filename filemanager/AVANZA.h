// The progress window of long operations, and the keys that the user may press during one.
#pragma once

#include <optional>
#include <string_view>

#include "speech/CODTASTI.h"
#include "speech/GUARDIA.h"

// Open for the life of the guard. Inside another one it leaves the window to that.
class FinestraAvanzamento : Guardia {
public:
    explicit FinestraAvanzamento(std::string_view operazione);
    ~FinestraAvanzamento();

private:
    bool propria_;
};
// Shows the percentage in the open window and answers a waiting key. True when the user asks to interrupt.
// Without a name, the operation is the window's.
bool IndicatoreAvanzamento(int percento, std::string_view operazione = {});

// The key that is waiting, if any, translated without serving the hot keys. `soloTastiera` leaves alone the
// keys that were put back.
std::optional<CodiceTasto> TastoInAttesa(bool soloTastiera = false);
