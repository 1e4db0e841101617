// Texts and numbers as the whole suite handles them: bytes of code page 437, positions from 1, and no call
// that fails on a position or a text out of range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr char Marca = '\xF0';  // ≡, which tells the speaker how to read what follows
constexpr char SaltoPagina = '\f';
inline const std::string FineRiga = "\r\n";

inline int Lunghezza(std::string_view testo) {
    return static_cast<int>(testo.size());
}
// The character at a position; 0 outside the text.
char CarattereIn(std::string_view testo, int posizione);
// Whatever of the asked part lies inside the text. A negative count means up to the end.
std::string Porzione(std::string_view testo, int da, int quanti = -1);
std::string Sinistra(std::string_view testo, int quanti);
std::string Destra(std::string_view testo, int quanti);
// Position of the first occurrence at or after `da`, or of the last one; 0 when there is none.
int Posizione(std::string_view testo, std::string_view cercato, int da = 1);
int UltimaPosizione(std::string_view testo, std::string_view cercato);
bool Contiene(std::string_view testo, std::string_view cercato);
bool Contiene(std::string_view testo, char cercato);

std::string Ripeti(char carattere, int volte);
std::string Spazi(int quanti);
// Padded with blanks, or cut, to exactly that width.
std::string AllineaSinistra(std::string_view testo, int larghezza);
// Padded on the left; a longer text stays whole.
std::string AllineaDestra(std::string_view testo, int larghezza, char riempimento = ' ');
std::string SenzaSpaziIniziali(std::string_view testo);
std::string SenzaSpaziFinali(std::string_view testo);
std::string Rifila(std::string_view testo);
std::string TogliSpazi(std::string_view testo);
// Trimmed, with every run of blanks made one.
std::string NormalizzaSpazi(std::string_view testo);
std::string Sostituisci(std::string_view testo, std::string_view vecchio, std::string_view nuovo);
// Every piece between separators, empty ones too; an empty text has none.
std::vector<std::string> Dividi(std::string_view testo, std::string_view separatore);

// These touch A-Z and a-z only; ConvertiMaiuscole knows the accents.
char Maiuscola(char carattere);
char Minuscola(char carattere);
std::string Maiuscole(std::string_view testo);
std::string Minuscole(std::string_view testo);
std::string InizialeMaiuscola(std::string_view testo);
bool Cifra(char carattere);
bool Lettera(char carattere);
// A word character: a digit, a letter or an accented letter.
bool LetteraOCifra(char carattere);

// "5", "-3".
std::string Cifre(std::int64_t numero);
// With a blank in the sign's place: " 5", "-3", " .5". The shortest text that reads back, at most 16 digits,
// and in exponent form only beyond 50 characters.
std::string TestoNumero(double numero);
// As the suite's files hold a number: " 5 ", "-3 ".
std::string NumeroPerFile(std::int64_t numero);
// The number that the text begins with, blanks skipped wherever they are; 0 when there is none.
double Valore(std::string_view testo);
// The same, rounded, and held within the range of an int.
int ValoreIntero(std::string_view testo);
// To the nearest integer, halves to the even one.
std::int64_t Arrotonda(double numero);

// Little-endian fields. Offsets count from 0, and bytes beyond the end read as 0.
std::uint16_t Leggi16(std::string_view byte, std::size_t scostamento = 0);
std::uint32_t Leggi32(std::string_view byte, std::size_t scostamento = 0);
std::string Byte16(std::uint16_t valore);
std::string Byte32(std::uint32_t valore);
