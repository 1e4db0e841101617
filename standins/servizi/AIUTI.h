// What the services program tells: where the user is, the help texts, the date.
#pragma once

#include <string_view>

// The count, the mode, the title, the word, its article and its ending, joined by "|".
void AnnunciaMenu(std::string_view richiesta);
// The maximum length, "," and the label.
void AnnunciaCampo(std::string_view richiesta);
// The maximum length, a blank and the value of a number field.
void AnnunciaNumero(std::string_view richiesta);
void AnnunciaData();
// The general help when the context has none of its own.
void LeggiGuida(std::string_view contesto);
