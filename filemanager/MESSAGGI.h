// The message box that has function keys of its own.
#pragma once

#include <string_view>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

// Each key is a description with its own key. F1 says the help text; the key that ends the wait is returned.
CodiceTasto MessaggioConTasti(std::string_view testo, std::string_view aiuto, const TastiLocali& tasti);
