// Small dialogs that several parts of the archives program have in common.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

void MostraLista(const std::string& titolo, std::vector<std::string> righe,
                 TipoElenco tipo = TipoElenco::Normale);
// The marks of the items chosen; nothing after Esc.
std::optional<StatoVoci> ScegliAlcuni(const std::string& titolo, std::vector<std::string> voci,
                                      StatoVoci stato = {});
// The error signal and a message. Always false.
bool Rifiuta(const std::string& messaggio);

// A field for a whole number, shown empty for 0. Only Enter changes the number.
CodiceTasto ChiediNumero(const std::string& definizione, const std::string& storico, int& numero,
                         const TastiLocali& tasti = {});

// The place, from 1, to which one of the named things goes, or a new one when `attuale` is 0. 0 for none.
int ScegliPosto(const std::string& titolo, const std::vector<std::string>& nomi, int attuale);

// For a long operation: the key that is waiting, if any. The keyboard is looked at only once in many steps.
CodiceTasto TastoInAttesa(std::int64_t passo);
std::string Percentuale(std::int64_t fatti, std::int64_t totali);
