// The phrases of SUBFILE.h, in which files, folders and drives are spoken.

#include "dialogs/FORMATO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// An archive has "<" just after the drive letter, where a plain path has the colon.
bool InArchivio(std::string_view percorso) {
    return CarattereIn(percorso, 2) == '<';
}

// Joins the preposition to the article, as Italian requires: "su" gives "sul disco: C". Lower case
// serves for the comparison, and only "di" and "in", which change form, are replaced. The path
// must not be empty, as its first character is read.
std::string FraseUnita(const std::string& preposizione, std::string_view percorso) {
    const std::string parola = Minuscole(preposizione);
    const std::string unita = DescriviUnita(percorso);
    if (parola == "di") return "del " + unita;
    if (parola == "in") return "nel " + unita;
    if (parola == "a" || parola == "da" || parola == "su") return preposizione + "l " + unita;
    if (parola == "con" || parola == "tra" || parola == "fra") return preposizione + " il " + unita;
    // An archive stands for a drive, but has a name of its own to be spoken by.
    const bool fisso = !InArchivio(percorso) && Maiuscola(percorso.front()) >= 'C';
    // With no preposition, "C:\" gives "C, radice" and "A:\" gives "disco: A".
    return SenzaSpaziIniziali(preposizione + " " + (fisso ? Sinistra(percorso, 1) + ", radice" : unita));
}

std::string CartelleParlate(std::string percorso) {
    const int duePunti = Posizione(percorso, ":");
    // The colon becomes a pause after the drive letter, or a space when no letter precedes it:
    // "C:\DOC\A.B" is spoken as "C, DOC A punto B".
    if (duePunti > 0) percorso[duePunti - 1] = duePunti == 1 ? ' ' : ',';
    return Rifila(Sostituisci(Sostituisci(percorso, "\\", " "), ".", " punto "));
}

}  // namespace

// Unpacks the DOS format: years from 1980 in the top seven bits, then four for the month and five
// for the day; seconds are stored halved. Date 22937 is 44, 12 and 25, hence "20241225".
DataEOra DecodificaDataOra(machine::FileStamp impaccata) {
    const int data = impaccata.date;
    const int ora = impaccata.time;
    return {Cifre(1980 + (data >> 9)) + DueCifre(data >> 5 & 15) + DueCifre(data & 31),
            DueCifre(ora >> 11) + DueCifre(ora >> 5 & 63) + DueCifre((ora & 31) * 2)};
}

void DiAttendere() {
    ParlaTesto("Attendere,\n");
}

std::string ParolaCartella(bool plurale) {
    return plurale ? "cartèlle" : "cartèlla";
}

std::string DescriviUnita(std::string_view unita) {
    if (!InArchivio(unita)) return "disco: " + Sinistra(unita, 1);
    // "C<:\DOC\L.ZIP>" is the archive C:\DOC\L.ZIP: its drive is spoken with it.
    return "≡file comprèsso: ≡≡" + Sinistra(unita, 1) + Porzione(unita, 3, Posizione(unita, ">") - 3) + "≡";
}

std::string NomeFileParlato(std::string_view percorso) {
    const auto [cartella, file] = SeparaCartellaNome(percorso);
    std::string nome = NormalizzaSpazi(file);
    // The comma makes a pause before the extension, or at a space when the name has no dot.
    const int separatore = Posizione(nome, Contiene(nome, '.') ? "." : " ");
    if (separatore > 0) nome[separatore - 1] = ',';
    return cartella.empty() ? nome : PercorsoParlato("", cartella) + ", " + nome;
}

std::string PercorsoParlato(std::string_view preposizione, std::string_view percorso) {
    const std::string parola(preposizione);
    // Only a bare root such as "C:\" is three characters long with this ending; it is spoken as a
    // drive, not as folders.
    if (percorso.size() == 3 && percorso.ends_with(":\\")) return FraseUnita(parola, percorso);
    if (!InArchivio(percorso))
        return (parola.empty() ? "" : parola + ": ") + CartelleParlate(std::string(percorso));
    const std::string cartelle = CartelleParlate(Porzione(percorso, Posizione(percorso, ">") + 1));
    // At the root of an archive no folders remain after the ">", and only the archive is named.
    return FraseUnita(parola, percorso) + (cartelle.empty() ? "" : ", " + ParolaCartella() + ": " + cartelle);
}

// Here coda is a packed record, not text: attribute, time, date and size, in that order. A folder
// is described without its size.
std::string DescriviFile(std::string_view coda) {
    const bool cartella = CarattereIn(coda, 1) & machine::attribute::folder;
    const auto [data, ora] = DecodificaDataOra({.date = Leggi16(coda, 3), .time = Leggi16(coda, 1)});
    return (cartella ? "" : FormattaNumero(Leggi32(coda, 5)) + " ≡byte, ") + DataInParole(data) +
           ", Ore: " + OraInParole(ora);
}
