/*
 * Copies or moves files, either those selected on the current side or those reported by a child
 * program. Both paths choose a destination, then give PortaADestinazione a function that does the
 * transfer. For the side's own selection a name or pattern is settled first, with stricter rules
 * when both sides are in the same folder, and moved files are then hidden in the selection. For
 * reported files the child program is run again until a copy succeeds or it returns without asking
 * for one.
 */
#include "filemanager/OPERCOPI.h"

#include <algorithm>
#include <set>

#include "dialogs/AVVISI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/DESTINA.h"
#include "filemanager/FILESEL.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SUBZELDO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// A name or a pattern for the copies; empty when they keep theirs, and nothing when the user gave up.
using NuovoNome = std::optional<std::string>;

bool StessaCartella() {
    return LuogoLato[Lato] == LuogoLato[AltroLato()];
}

NuovoNome ChiediNome(const Selezionati& file, std::string proposto) {
    Campo campo{
        .definizione = DefinizioneCampo(12, "FJ",
                                        "Nome del ≡file di destinazione" + Parte::Dettagli +
                                            "della còpia di: " + LatoParlato("") + ",≡≡" + file.nome + "≡."),
        .valore = std::move(proposto),
        .storico = "FILEDEST"};
    if (ImmettiCampo(campo) == Tasto::Esc) return std::nullopt;
    return campo.valore;
}

// Both names are compared in fixed form, so the way they are written does not matter. The refusal
// is announced here, and callers need only ask again.
bool RifiutaSeStesso(const Selezionati& file, std::string_view nome) {
    if (!StessaCartella() || NomeInFormatoFisso(nome) != NomeInFormatoFisso(file.nome)) return false;
    Annuncia("Errore. Non si può copiare il ≡file su sé stesso.", Annuncio::Errore);
    return true;
}

bool NomiDistinti(const Selezionati& file) {
    std::set<std::string> nomi;
    // Inserting a name already present gives false and ends the search. "A.TXT" and "A.DOC" both
    // reduce to "A": with one new extension for all, their copies would collide.
    return std::ranges::all_of(
        file.voci, [&](int n) { return nomi.insert(NomeSenzaEstensione(NomeVoceElenco(Lato, n))).second; });
}

bool EstensioneLibera(const Selezionati& file, const std::string& estensione) {
    for (const int n : file.voci) {
        const std::string nome = ElencoVoce(Lato, n).nome;
        // The blanks that fill the fixed extension are trimmed before the comparison, as they are
        // in the typed one. A single file that already has the extension is enough to refuse it,
        // since its copy would fall on itself.
        if (Rifila(EstensioneFissa(nome)) != estensione) continue;
        SegnaleErrore();
        MostraMessaggio("Errore. L'estensiòne: " + estensione + ", è già assegnàta al ≡file: ≡≡" + nome +
                        "≡. Modificàrla.");
        return false;
    }
    return true;
}

NuovoNome ChiediEstensione(const Selezionati& file, bool sposta) {
    if (!NomiDistinti(file)) {
        SegnaleErrore();
        MostraMessaggio("Attenziòne. Alméno due ≡file, hanno lo stesso nome, e le " + ParolaCartella(true) +
                        " di orìgine, e di destinaziòne, coincìdono. Non si può procèdere alla copia.");
        return std::nullopt;
    }
    const std::string etichetta =
        std::string("Estensiòne, da assegnàre ai ≡file ") + (sposta ? "spostàti" : "copiàti");
    // Room for the dot that may come before the three characters: one that is longer is refused below.
    for (std::string estensione;;) {
        Campo campo{
            .definizione = DefinizioneCampo(4, "", etichetta), .valore = estensione, .storico = "EXTDEST"};
        if (ImmettiCampo(campo) == Tasto::Esc) return std::nullopt;
        estensione = Maiuscole(Rifila(campo.valore));
        if (estensione.starts_with('.')) estensione.erase(0, 1);
        std::string chiave = "????????." + estensione;
        // The form is checked first, and only a valid extension is looked for among the files.
        // After either refusal the field opens again with what was typed.
        if (ControllaNomeFile(chiave, "FJ") == ErroreNome::Nessuno && EstensioneLibera(file, estensione))
            return chiave;
    }
}

// Copies that stay beside their originals need other names.
NuovoNome NomeNellaStessaCartella(const Selezionati& file, bool sposta) {
    if (file.Conta() > 1) return ChiediEstensione(file, sposta);
    NuovoNome nome = "";
    // The name just refused is offered again. Esc leaves `nome` without a value, which ends the
    // loop before it is read.
    do nome = ChiediNome(file, *nome);
    while (nome && RifiutaSeStesso(file, *nome));
    return nome;
}

struct Meta {
    Arrivo arrivo;
    std::string nome;
};

// When the user gives up there is none, and `seguito` tells what the menu does then.
std::optional<Meta> ScegliMeta(const Selezionati& file, bool sposta, Seguito& seguito) {
    // Giving up normally returns to the menu; only Esc at the name of a single destination file,
    // below, ends it.
    seguito = Seguito::Ricomincia;
    for (;;) {
        const auto arrivo =
            ScegliDestinazione(file.Conta() == 1, sposta ? "dello spostamento" : "della còpia");
        if (!arrivo) return std::nullopt;
        NuovoNome nome = "";
        // The file's own name is proposed, to be changed or accepted.
        if (arrivo->azione == AzioneCartella::IndicaNome || arrivo->azione == AzioneCartella::CreaFile) {
            nome = ChiediNome(file, file.nome);
            if (!nome) seguito = Seguito::Termina;
        } else if (arrivo->SuFileEsistente()) {
            nome = ScegliFileDiArrivo(arrivo->azione, Filtro::Tutti);
        } else if (!arrivo->nuovoDisco && StessaCartella()) {
            nome = NomeNellaStessaCartella(file, sposta);
        }
        if (!nome) return std::nullopt;
        // An empty name means that the copies keep theirs and needs no comparison. If the file
        // would be copied onto itself, everything restarts from the choice of destination.
        if (nome->empty() || !RifiutaSeStesso(file, *nome)) return Meta{*arrivo, *nome};
    }
}

void RiferisciSorte(const FileTrasferito& file) {
    // The outcome is reported only when this program was called for a given file and that file has
    // a destination.
    if (ParametroNumerico != CodiceGestioneFile::SuFileDato || file.destinazione.empty()) return;
    // After a change of diskette the engine knows only the name that it gave.
    ParametroTesto = PercorsoCompleto(LuogoLato[AltroLato()], SeparaCartellaNome(file.destinazione).nome);
    SorteFileDato = file.rimosso ? CodiceCaricatore::Spostato : CodiceCaricatore::Copiato;
}

// False when the user must be offered the operations again.
bool CopiaTrovati(bool sposta) {
    const auto arrivo = ScegliDestinazione(false, sposta ? "dello spostaménto" : "della còpia");
    if (!arrivo) return false;
    const SorgenteVoci lista = LeggiFileSelezionati();
    const auto copia = [&](Luogo& destinazione) {
        // Made inside the function, so each call starts from a fresh Trasferimento.
        Trasferimento trasferimento{.sposta = sposta};
        CopiaFileSelezionati(trasferimento, lista, destinazione);
    };
    if (!PortaADestinazione(*arrivo, sposta, copia)) return false;
    SegnaleErrore();
    ParlaTesto(sposta ? "Spostaménto terminàto." : "Còpia terminàta.");
    return true;
}

}  // namespace

Seguito CopiaOSposta(const Selezionati& file, bool sposta) {
    Seguito seguito;
    const auto meta = ScegliMeta(file, sposta, seguito);
    Interrotto = !meta;
    if (!meta) return seguito;

    ModoPannelli = Pannelli::Due;
    // The list must follow the order of file.voci, because the results are matched to the entries
    // by position below.
    const SorgenteVoci lista = ListaDeiSelezionati(LuogoLato[Lato], Lato, SelezioneLato[Lato]);
    std::vector<FileTrasferito> trasferiti;
    const bool riuscito = PortaADestinazione(meta->arrivo, sposta, [&](Luogo& destinazione) {
        Trasferimento trasferimento{.sposta = sposta, .nuovoNome = meta->nome};
        trasferiti = CopiaFileSelezionati(trasferimento, lista, destinazione);
    });
    // Done before the outcome is tested, so files moved before a failure are hidden too. Results
    // may be fewer than the files; result 0 for entry 3 marks character 2 of the selection.
    for (std::size_t i = 0; i < trasferiti.size(); ++i)
        if (trasferiti[i].rimosso) SelezioneLato[Lato][file.voci[i] - 1] = StatoVoce::Nascosta;
    if (!riuscito) return Seguito::Ricomincia;

    AnnunciaFineCopia(sposta);
    RiferisciSorte(trasferiti.front());
    return Seguito::Termina;
}

void CopiaFileTrovati() {
    using namespace CodiceComandi;
    // The child must have run and asked for a copy or a move; any other result ends the loop.
    while (EseguiProgrammaFiglio("QUIRDA", ServiziSelezione) &&
           (RisultatoNumerico == CodiceComandi::Copia || RisultatoNumerico == Sposta)) {
        // The child returns the total of bytes as text, and it is set before the copy begins.
        ByteTotali = Arrotonda(Valore(RisultatoTesto));
        if (CopiaTrovati(RisultatoNumerico == Sposta)) break;
    }
    // Only after the loop, as each attempt at copying reads this list again.
    EliminaListaFileSelezionati();
    AggiornaElenco();
}
