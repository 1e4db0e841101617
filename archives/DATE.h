// Dates: their checks, their weekday, and their entry as day, month and year. A stored date is "yyyymmdd".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"
#include "speech/FRASI.h"

// True for a day of the calendar; VerificaData takes a blank text too.
bool ControllaGiornoMese(const Data& data);
bool VerificaData(std::string_view data);
// From 1, Monday, to 7; 0 for what is not a date.
int GiornoDellaSettimana(std::string_view data);
std::string NomeGiorno(int giorno);
// From "d/m/y", where two digits of year mean 19yy.
std::optional<std::string> ConverteDataDigitata(std::string_view testo);

// As the length of a definition with a form position, or else as the code of the label's first character.
constexpr int DataSenzaAnno = 4, DataConAnnoBreve = 6;

struct RichiestaData {
    std::string etichetta;  // with a form position, it is part of that form
    std::string valore;     // the entry changes this, but only into a valid date or an empty one
    TastiLocali tastiLocali;
    bool etichettaDetta = false;  // the caller has seen to speaking it

    std::string testoTasto;  // of the typed key that ended the entry
};
CodiceTasto ImmettiData(RichiestaData& richiesta);
// The same with the calendar's key. An empty date is eight blanks.
CodiceTasto CampoData(RichiestaData& richiesta);
