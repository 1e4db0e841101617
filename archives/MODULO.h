// Forms: a dialog whose text carries a place on the screen opens there. The program's hook bodies are here
// too.
#pragma once

#include <string>
#include <string_view>

// The first five characters of a definition, the place, and the label.
std::string DefinizioneInModulo(std::string_view definizione, int riga, int colonna,
                                std::string_view etichetta);
