/*
 * Builds and takes apart the paths of the selection lists, held as a drive part and a folder that
 * begins with ":\", so that the two joined give a full path. Positions in strings count from 1,
 * and 0 means not found. PercorsoCompleto completes the folder and leaves the entry to
 * NomeCompleto, which passes a bare name through NomeLeggibile and a path with its own drive
 * through DividiPercorso; UnisciPercorso then joins the parts in capitals. Relative paths depend
 * on the current drive and folders at the moment of the call.
 */
#include "filemanager/SUBSELF.h"

#include <algorithm>

#include "dialogs/SUBSYS.h"
#include "filemanager/NOMIFILE.h"
#include "speech/FILEDOS.h"
#include "speech/TESTO.h"

namespace {

std::string NomeLeggibile(std::string_view voce) {
    const std::string testo = Sinistra(voce, LunghezzaNomeFisso);
    const int punto = Posizione(testo, ".");
    // The fixed form pads the name to 8 columns and has the extension from column 10: "LETTERA
    // TXT" gives "LETTERA.TXT". In the readable form the dot itself is the separator.
    const int separatore = punto > 0 ? punto : 9;
    const std::string estensione = SenzaSpaziFinali(Porzione(testo, separatore + 1));
    return SenzaSpaziFinali(Sinistra(testo, separatore - 1)) + (estensione.empty() ? "" : "." + estensione);
}

std::string NomeOggetto(Filtro tipo, bool plurale) {
    switch (tipo) {
        case Filtro::Testi: return plurale ? "testi" : "testo";
        case Filtro::Archivi: return plurale ? "archivi" : "archivio";
        case Filtro::FileDati: return plurale ? "≡file" : "≡file d" + ParolaTipoFile;
        case Filtro::Compressi: return plurale ? "≡file compressi" : "≡file compresso";
        default: return "≡file";
    }
}

std::string_view ArticoloDavantiAVocale(std::string_view articolo) {
    constexpr std::pair<std::string_view, std::string_view> forme[] = {
        {"Il", "L'"}, {"i", "gli"}, {"del", "dell'"}, {"dei", "degli"}};
    for (const auto& [comune, davantiAVocale] : forme)
        if (articolo == comune) return davantiAVocale;
    return articolo;
}

}  // namespace

bool DentroUnArchivio(std::string_view percorso) {
    return CarattereIn(percorso, 2) == '<';
}

bool Luogo::InArchivio() const {
    return DentroUnArchivio(unita);
}

Luogo LuogoCorrente(char unita) {
    if (unita == 0) unita = UnitaCorrente();
    return {std::string(1, unita), Radice + CartellaCorrente(unita)};
}

bool CartellaEsistente(const Luogo& luogo) {
    return TipoPercorso(luogo.Intero()) == Percorso::Cartella;
}

bool SeguiRichiestaNavigazione(Luogo& luogo) {
    // The request is cleared as it is read, so that it moves the user once only.
    const Risalita richiesta = std::exchange(RichiestaNavigazione, Risalita::Nessuna);
    if (richiesta == Risalita::Radice) luogo.cartella = Radice;
    if (richiesta == Risalita::Precedente) luogo.cartella = CartellaSuperiore(luogo.cartella);
    return richiesta != Risalita::Nessuna;
}

std::string ConBarraFinale(std::string_view cartella) {
    return std::string(cartella) + (cartella.ends_with('\\') ? "" : "\\");
}

std::string SenzaBarraFinale(std::string_view cartella) {
    // "C:\", ":\" and a lone "\" keep their backslash, without which they would no longer name a
    // root; ":\DOS\" becomes ":\DOS".
    if (cartella.size() > 1 && cartella.ends_with('\\') && !cartella.ends_with(Radice))
        cartella.remove_suffix(1);
    return std::string(cartella);
}

std::string UnisciPercorso(std::string_view cartella, std::string_view nome) {
    return Maiuscole(ConBarraFinale(cartella).append(nome));
}

std::string CartellaSuperiore(std::string_view cartella) {
    // Takes a folder without its drive: ":\DOS\UTIL" gives ":\DOS", while ":\DOS" gives ":", which
    // is put back to the root. The root is thus its own parent.
    const std::string superiore = Sinistra(cartella, std::max(UltimaPosizione(cartella, "\\") - 1, 0));
    return superiore == ":" ? Radice : superiore;
}

char DiscoDelPercorso(std::string_view percorso) {
    const bool conDisco = CarattereIn(percorso, 2) == ':' || DentroUnArchivio(percorso);
    return conDisco ? Maiuscola(percorso[0]) : UnitaCorrente();
}

PercorsoDiviso DividiPercorso(std::string_view percorso) {
    const char unita = DiscoDelPercorso(percorso);
    // The drive letter goes first and the colon next, so that "C:\DOS\A.TXT" and ":\DOS\A.TXT"
    // both go on as "\DOS\A.TXT". The drive has to be read before this cut.
    if (CarattereIn(percorso, 2) == ':') percorso.remove_prefix(1);
    if (percorso.starts_with(':')) percorso.remove_prefix(1);

    const int barra = UltimaPosizione(percorso, "\\");
    const std::string cartella = Sinistra(percorso, barra);
    Luogo luogo{std::string(1, unita), ":" + cartella};
    // Without a leading backslash the folder starts from the current one of the path's own drive:
    // with ":\DOS" current on C, "C:UTIL\A.TXT" lies in ":\DOS\UTIL".
    if (!cartella.starts_with('\\'))
        luogo.cartella = ConBarraFinale(LuogoCorrente(unita).cartella) + cartella;
    luogo.cartella = SenzaBarraFinale(luogo.cartella);
    return {luogo, Porzione(percorso, barra + 1)};
}

std::string NomeCompleto(std::string_view cartella, std::string_view voce) {
    // Only a bare name goes through NomeLeggibile, which would cut a longer path to the fixed
    // width.
    if (voce.find_first_of(":\\") == voce.npos) return UnisciPercorso(cartella, NomeLeggibile(voce));
    if (CarattereIn(voce, 2) == ':') {
        const auto [luogo, nome] = DividiPercorso(voce);
        return UnisciPercorso(luogo.Intero(), nome);
    }
    // ":\DOS\A.TXT" below "C:\DATI" becomes "C:\DATI\DOS\A.TXT"; the leading backslash has to go
    // too, or it would be doubled in the join.
    if (voce.starts_with(Radice)) voce.remove_prefix(1);
    if (voce.starts_with('\\')) voce.remove_prefix(1);
    return UnisciPercorso(cartella, voce);
}

std::string PercorsoCompleto(const Luogo& luogo, std::string_view voce) {
    std::string cartella = SenzaSpaziFinali(luogo.cartella);
    // "DOS", "\DOS" and ":\DOS" all become ":\DOS", and an empty folder becomes the root.
    if (!cartella.starts_with(Radice)) cartella = (cartella.starts_with('\\') ? ":" : Radice) + cartella;
    return NomeCompleto(luogo.unita + cartella, voce);
}

std::string PercorsiSelezionati(const Luogo& luogo, int elenco, std::string_view stato) {
    std::string percorsi;
    for (int n = 1; n <= ContaVoci(elenco); ++n) {
        // The state string holds one character for each entry, at the entry's own number.
        if (CarattereIn(stato, n) != StatoVoce::Selezionata) continue;
        if (!percorsi.empty()) percorsi += ';';
        percorsi += PercorsoCompleto(luogo, NomeVoceElenco(elenco, n));
    }
    return percorsi;
}

void TogliEsclusioni(StatoVoci& stato) {
    std::ranges::replace(stato, StatoVoce::Nascosta, StatoVoce::Normale);
}

std::optional<std::string> PercorsoReale(std::string_view percorso) {
    const auto reale = machine::files::canonicalPath(percorso);
    // With its disk out of the drive, an existing file would pass for a new one.
    const bool valido = reale && machine::files::info(DiscoDelPercorso(*reale) + Radice);
    // Set on both ways out, so that the outcome of an earlier operation does not remain.
    EsitoFile = valido ? Esito::Fatto : Esito::GiaEsistente;
    if (!valido) return std::nullopt;
    return *reale;
}

std::string ArticoloENome(std::string_view articolo, Filtro tipo, bool plurale) {
    if (tipo == Filtro::Archivi) articolo = ArticoloDavantiAVocale(articolo);
    // An article that ends in an apostrophe touches its noun: "del" gives "dell'archivio", but
    // "del testo".
    const bool attaccato = articolo.empty() || articolo.ends_with('\'');
    return std::string(articolo) + (attaccato ? "" : " ") + NomeOggetto(tipo, plurale);
}
