/*
 * Lets the user move about in an archive with the folder menus and turns the choices into commands
 * for a decompressor or for BACKUP. ConsultaArchivio alternates menu and action until an action
 * gives a Seguito; an empty optional opens the menu again. Estrai and CercaEdEstrai check the
 * entry names, ask for the destination and hand over to EstraiIn, which takes the selected
 * archives one by one. The global Interrotto carries a failure or a cancelled search from one step
 * to the next.
 */
#include "filemanager/ESTRAI.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/DESTINA.h"
#include "filemanager/ESTERNI.h"
#include "filemanager/FILESEL.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/GSC.h"
#include "filemanager/LANCIA.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SERVCART.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// A list number of its own, apart from 1 and 2, which the folder comparison uses for its two
// sides.
constexpr int ElencoArchivio = 3;
const std::string Aiutante = "XUNZIP.COM";

struct Estrazione {
    std::vector<std::string> voci;  // paths inside the archive, or patterns
    bool tutto = false;
    bool daRicerca = false;
    bool conCartelle = true;  // only after a search is the user asked
};

// The archiver's part of the command, from its name on.
ComandoCompressore ComandoPer(const std::string& archivio, const Estrazione& estrazione,
                              const Luogo& destinazione) {
    // The text begins with the archiver's bare name, so that EstraiDa can put the archiver's
    // folder straight before it.
    const TipoArchivio tipo = TipoDellArchivio(archivio);
    // Used by the types other than Zip, which name the destination right after the archive, as in
    // " C:\A.ARJ D:\OUT\".
    const std::string versoCartella = " " + archivio + " " + ConBarraFinale(destinazione.Intero());
    ComandoCompressore comando{.programma = NomeCompressore(Decompressore(tipo)) + "# ",
                               .file = estrazione.voci,
                               .conLista = estrazione.daRicerca && estrazione.voci.size() > 1};
    if (tipo == TipoArchivio::Zip) {
        comando.programma += (estrazione.conCartelle ? "-od " : "-o ") + archivio;
    } else if (tipo == TipoArchivio::Arj) {
        // After a search the user's answer about folders decides. Otherwise the paths are kept
        // ("x") just when a whole folder is taken, and single entries come out without them ("e").
        const bool conPercorsi = estrazione.daRicerca ? estrazione.conCartelle : estrazione.tutto;
        comando.programma += (conPercorsi ? "x -y" : "e -y") + versoCartella;
        comando.prefisso = '!';
    } else {
        // EstraiDa sends TipoArchivio::Altro to BACKUP before it calls this function, so that type
        // does not get here from there.
        comando.programma += "x -o+" + versoCartella;
    }
    // After a search, types other than Zip carry the destination only in programma.
    if (tipo == TipoArchivio::Zip || !estrazione.daRicerca) comando.opzioni = destinazione.Intero();
    return comando;
}

// The exit code; nothing when there is no archiver.
std::optional<int> EstraiDa(const std::string& archivio, const Estrazione& estrazione,
                            const Luogo& destinazione) {
    const TipoArchivio tipo = TipoDellArchivio(archivio);
    // BACKUP receives just the first character of the archive's path, and this way goes round both
    // the archiver search and the helper.
    if (tipo == TipoArchivio::Altro)
        return EseguiCompressore({.programma = CartellaEseguibili() + "BACKUP " + Sinistra(archivio, 1),
                                  .file = estrazione.voci,
                                  .opzioni = destinazione.Intero(),
                                  .ricarica = true});

    const auto cartella = CercaCompressore(Decompressore(tipo));
    // The empty result makes EstraiIn stop without announcing a code.
    if (!cartella) return std::nullopt;
    // After a search the state is not written and the helper is not looked for here. In the other
    // cases a missing helper is told as a command that did not start.
    if (!estrazione.daRicerca && !ScriviStatoSintesi(Aiutante)) return CodiceCompressore::NonAvviato;
    ComandoCompressore comando = ComandoPer(archivio, estrazione, destinazione);
    // The order is helper, space, archiver folder, archiver command: the helper is what runs, and
    // the rest is its argument.
    comando.programma = CartellaProgrammi + Aiutante + " " + *cartella + comando.programma;
    return EseguiCompressore(comando);
}

// Must not be called with Fatto, which would fall into the default case and be announced as an
// error number; EstraiIn keeps it out.
void AnnunciaMancataEstrazione(int codice, const std::string& archivio, const Luogo& destinazione) {
    switch (codice) {
        case CodiceCompressore::Danneggiato:
            SegnaleErrore();
            MostraMessaggio(
                "Il ≡file: ≡≡" + archivio +
                "≡, non è un ≡file compresso, oppure è stato danneggiato. Impossìbile decomprimerlo.");
            break;
        case CodiceCompressore::PienoInEstrazione:
            SegnaleErrore();
            MostraMessaggio("Il disco: " + destinazione.unita +
                            ", è pieno. Non è stato possìbile completare la decompressione.");
            break;
        case CodiceCompressore::Fermato: ParlaTesto("Decompressione interròtta."); break;
        case CodiceCompressore::NonAvviato:
            MostraMessaggio("Errore. Comando di decompressione non valido. Decompressione non effettuata.");
            break;
        default: MostraMessaggio("Errore numero:" + TestoNumero(codice));
    }
}

// The names come from the archive, and one with ".." would leave the destination.
bool VociInnocue(const Estrazione& estrazione) {
    // Only a whole component counts: "A\..\B" is refused, "A..B" passes. One such entry refuses
    // the whole extraction, not just itself.
    const auto risale = [](const std::string& voce) {
        return std::ranges::count(Dividi(voce, "\\"), "..") > 0;
    };
    if (std::ranges::none_of(estrazione.voci, risale)) return true;
    AnnunciaOperazioneImpossibile();
    return false;
}

// ScegliDestinazione gets no name as an argument; the proposal stands in the global NomeProposto
// during the call.
std::optional<Arrivo> ScegliDove(std::string proposto) {
    const ValoreTemporaneo nome(NomeProposto, std::move(proposto));
    return ScegliDestinazione(false, "dei ≡file decomprèssi.");
}

bool EstraiIn(const Arrivo& arrivo, const Selezionati& file, const Estrazione& estrazione) {
    const auto estrai = [&](const Luogo& destinazione) {
        // The same entries are asked of each archive. If the second of three fails, the third is
        // not tried, and what the first gave stays extracted.
        for (const int n : file.voci) {
            const auto codice = EstraiDa(PercorsoDelFile(n), estrazione, destinazione);
            // An empty optional differs from Fatto as well, so a missing archiver also interrupts.
            // The flag is set anew at each turn, so a success clears what an earlier step left in
            // it.
            Interrotto = codice != CodiceCompressore::Fatto;
            if (!Interrotto) continue;
            if (codice) AnnunciaMancataEstrazione(*codice, PercorsoDelFile(n), destinazione);
            return;
        }
    };
    if (!PortaADestinazione(arrivo, false, estrai)) return false;
    MostraMessaggio("Decompressiòne terminàta.");
    return true;
}

// The names are checked before the user is asked for a destination. Termina comes only from a
// completed extraction; a refusal, a cancelled choice or a failure gives Ricomincia.
Seguito Estrai(const Selezionati& file, const Estrazione& estrazione) {
    if (!VociInnocue(estrazione)) return Seguito::Ricomincia;
    const auto arrivo = ScegliDove(NomeSenzaEstensione(file.nome));
    return arrivo && EstraiIn(*arrivo, file, estrazione) ? Seguito::Termina : Seguito::Ricomincia;
}

// Where the user is in the archive. An action that gives nothing leads back to its folder menu.
struct Visita {
    // A reference: the selection must outlive the visit, as the caller's argument does in
    // ConsultaArchivio.
    const Selezionati& file;
    bool conEstrazione;
    std::string archivio;
    Luogo luogo;
    Ordinamento ordinamento = Ordinamento::Nessuno;

    // Porzione counts from 1, so this starts just after the root: "\DOC\A" gives "DOC\A", and the
    // root itself gives an empty string.
    std::string Interna() const { return Porzione(luogo.cartella, Lunghezza(Radice) + 1); }
    std::string Titolo() const {
        return "≡File contenùti nel ≡file compresso: ≡≡" + archivio + "≡" +
               (luogo.InRadice() ? "" : ", " + ParolaCartella() + ": " + Porzione(luogo.cartella, 2));
    }
};

std::optional<Seguito> EstraiSelezionate(const Visita& visita, int elenco, std::string_view selezione) {
    const auto voci = ArgomentiFile(visita.Interna(), elenco, selezione);
    if (!visita.conEstrazione || voci.empty()) return std::nullopt;
    // The other fields keep their defaults, so this counts neither as a search nor as a whole
    // folder, and ComandoPer chooses the command accordingly.
    return Estrai(visita.file, {voci});
}

std::optional<Seguito> ScegliDaElenco(Visita& visita, const std::optional<EstensioniScelte>& estensioni) {
    SceltaElenco elenco{.elenco = ElencoArchivio,
                        .titolo = visita.Titolo() + (estensioni ? ", con " + estensioni->frase : "") + ".",
                        .luogo = visita.luogo,
                        .multipla = visita.conEstrazione || estensioni,
                        .stato = estensioni ? estensioni->stato : "",
                        .ordinamento = visita.ordinamento};
    const CodiceTasto tasto = MenuElencoFile(elenco);
    // Stored before the key is looked at, so that a new sort order lasts even when the user leaves
    // the list without choosing.
    visita.ordinamento = elenco.ordinamento;
    // The navigation request stands first in the test and so is looked at after every key. If
    // there is one, the folder menu opens again at visita.luogo.
    if (SeguiRichiestaNavigazione(visita.luogo) || tasto != Tasto::Invio) return std::nullopt;
    return EstraiSelezionate(visita, ElencoArchivio, elenco.stato);
}

std::string Cerca(const Visita& visita) {
    RichiestaRicerca ricerca{
        .luogo = visita.luogo, .multipla = visita.conEstrazione, .ordinamento = visita.ordinamento};
    return RicercaFile(ricerca);
}

// Its path in the archive.
std::string PercorsoTrovato(const VoceElenco& trovata) {
    // "\DOC\A.TXT" becomes "DOC\A.TXT", the form that the archiver receives; a name that does not
    // begin with the root stays whole.
    const std::string percorso = Rifila(trovata.nome);
    return percorso.starts_with(Radice) ? percorso.substr(Radice.size()) : percorso;
}

// Their paths in the archive; none when the user chose none.
std::vector<std::string> CercaVoci(const Visita& visita) {
    const std::string trovata = Cerca(visita);
    // An empty text has two meanings, and Interrotto must be tested first to tell a cancelled
    // search from a multiple choice left in the list files.
    if (Interrotto) return {};
    if (!trovata.empty()) return {PercorsoTrovato(VoceDaTesto(trovata))};
    const SorgenteVoci lista = LeggiFileSelezionati();
    // The list is in memory by now; deleting its files keeps a later search from reading this
    // choice as its own.
    EliminaListaFileSelezionati();
    std::vector<std::string> voci;
    for (int n = 1; n <= lista.Conta(); ++n) voci.push_back(FileDellaLista(lista, n).nome);
    return voci;
}

// False after Esc.
bool ChiediSeConCartelle(Estrazione& estrazione) {
    // False also stands when no entry has a folder in its name: the question would then have no
    // point, and the function returns true without asking.
    estrazione.conCartelle = false;
    if (std::ranges::none_of(estrazione.voci, [](const std::string& voce) { return Contiene(voce, '\\'); }))
        return true;
    const bool molte = estrazione.voci.size() > 1;
    Domanda domanda{.testo = std::string("Vuoi decomprìmere con ") + (molte ? "le sotto" : "la sotto") +
                             ParolaCartella(molte) + "?",
                    .conEsc = true};
    // Esc and No differ: Esc gives up the extraction, No goes on without folders.
    if (FaiDomanda(domanda) == Tasto::Esc) return false;
    estrazione.conCartelle = domanda.risposta == Risposta::Si;
    return true;
}

// Where nothing is extracted, the user hears what was found, and the folder menu goes on where it lies.
void MostraTrovata(Visita& visita) {
    const std::string testo = Cerca(visita);
    if (Interrotto || testo.empty()) return;
    const VoceElenco trovata = VoceDaTesto(testo);
    const auto [cartella, nome] = SeparaCartellaNome(PercorsoTrovato(trovata));
    // For "\DOC\A.TXT" the menu goes on in "\DOC". Only the folder changes, the drive of the
    // archive stays.
    visita.luogo.cartella = Radice + SenzaBarraFinale(cartella);
    MostraMessaggio("≡File: ≡≡" + nome + "≡, " + DescriviFile(trovata.Coda()) + ".");
}

std::optional<Seguito> CercaEdEstrai(Visita& visita) {
    // A backup set has no listing to search.
    if (visita.file.backup) return std::nullopt;
    if (!visita.conEstrazione) {
        MostraTrovata(visita);
        return std::nullopt;
    }
    Estrazione estrazione{.voci = CercaVoci(visita), .daRicerca = true};
    // An empty list covers both a cancelled search and one without a choice; either way the folder
    // menu opens again.
    if (estrazione.voci.empty() || !VociInnocue(estrazione)) return std::nullopt;
    // No name is proposed, because the entries found may come from several folders.
    const auto arrivo = ScegliDove("");
    // Giving up the destination leaves the archive, while Esc at the next question only leads back
    // to its menu.
    if (!arrivo) return Seguito::Ricomincia;
    if (!ChiediSeConCartelle(estrazione)) return std::nullopt;
    if (!EstraiIn(*arrivo, visita.file, estrazione)) return Seguito::Ricomincia;
    // The archive went out with its diskette.
    if (arrivo->nuovoDisco) return Seguito::Termina;
    // Unlike Estrai, a finished extraction stays in the archive, so that the user can search
    // again.
    return std::nullopt;
}

std::optional<Seguito> EseguiAzione(Visita& visita, AzioneCartella azione) {
    // Files and subfolders stand in separate lists; this is the number of the folder list that
    // goes with ElencoArchivio.
    constexpr int Cartelle = ElencoCartelle(ElencoArchivio);
    switch (azione) {
        // Both cases select the whole list; with a single file that is the file itself.
        case AzioneCartella::UnicoFile:
        case AzioneCartella::TuttiIFile:
            return EstraiSelezionate(visita, ElencoArchivio, TutteSelezionate(ElencoArchivio));
        case AzioneCartella::TutteLeSottocartelle:
            return EstraiSelezionate(visita, Cartelle, TutteSelezionate(Cartelle));
        case AzioneCartella::TuttaLaCartella:
            // A pattern takes the place of the single entries, and tutto makes ComandoPer keep the
            // paths for Arj.
            return Estrai(visita.file, {.voci = TuttiIFileDi(visita.Interna()), .tutto = true});
        case AzioneCartella::ElencoCompleto: return ScegliDaElenco(visita, std::nullopt);
        case AzioneCartella::PerEstensione:
            if (const auto estensioni = MenuEstensioni(visita.archivio, ElencoArchivio))
                return ScegliDaElenco(visita, estensioni);
            return std::nullopt;
        case AzioneCartella::Ricerca: return CercaEdEstrai(visita);
        default: return std::nullopt;
    }
}

}  // namespace

Seguito ConsultaArchivio(const Selezionati& file, bool conEstrazione) {
    // Needs at least one selected archive. Only the first is browsed, but Estrai and EstraiIn
    // apply the choice to all that are in file.
    const std::string archivio = PercorsoDelFile(file.voci.front());
    Visita visita{file, conEstrazione, archivio, {UnitaDellArchivio(archivio), Radice}};
    for (;;) {
        SceltaCartella scelta{
            .modo = conEstrazione ? ModoCartella::ArchivioInEstrazione : ModoCartella::ArchivioInLettura,
            .elenco = ElencoArchivio,
            .luogo = visita.luogo};
        const CodiceTasto tasto = MenuCartella(scelta);
        if (tasto != Tasto::Invio)
            return tasto == Tasto::ControlCarattere ? Seguito::Termina : Seguito::Ricomincia;
        // Taken over before the action runs, since the actions build their entry paths from
        // visita.luogo.
        visita.luogo = scelta.luogo;
        if (const auto seguito = EseguiAzione(visita, scelta.azione)) return *seguito;
    }
}

Seguito EstraiTutto(const Selezionati& file) {
    // The pattern for the root needs no listing, so no archive has to be opened in the menus
    // first.
    return Estrai(file, {.voci = TuttiIFileDi(""), .tutto = true});
}
