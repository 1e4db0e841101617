// Numbers, ordinals, dates, letters and other characters in Italian words.
#pragma once

#include <string>
#include <string_view>

std::string NumeroInLettere(double numero);

enum class FormaOrdinale { Maschile, MaschileConArticolo, Femminile, FemminileConArticolo };
std::string OrdinaleInLettere(int numero, FormaOrdinale forma);

enum class FormaAnno { SenzaSecoloCorrente, Intero };
std::string DataInParole(std::string_view data, FormaAnno anno = FormaAnno::Intero);

std::string NomeCarattere(char carattere);
// The alphabet word when letters are read explicitly, unless `semplice`.
std::string NomeLettera(char carattere, bool semplice);
std::string ParolaAlfabeto(char carattere);
void ParlaCarattere(char carattere, bool semplice);
void CompitaTesto(std::string_view testo);
// While set, the operators go by their arithmetic names.
void ImpostaModoCalcolo(bool attivo);

std::string DueCifre(int numero);
std::string TreCifre(int numero);

// Forgets the tables of names, which are read again at their next use. Other files close with their objects.
void ChiudiTuttiFile();
