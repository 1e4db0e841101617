// Writing a block of text, which the text reader has set aside, into a destination file.
#pragma once

#include <string>

#include "textloader/DOCUMENT.h"

void ScriviInFileDestinazione(const Caricati& caricati, const std::string& destinazione);
