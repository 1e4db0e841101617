/*
 * Packs the selected files or folders into a ZIP archive on the other side by running PKZIP. A
 * Compressione gathers the request: ComprimiFile fills in the program folder, list, selection and
 * source, ScegliNome adds the archive name, and Comprimi turns it all into a command line. When
 * the archive goes to a diskette still to be inserted, PassaAlNuovoDisco first copies the
 * selection to a staging folder and makes that the source. Interrotto carries the outcome, and
 * Comprimi leaves it clear only when PKZIP reports success.
 */
#include "filemanager/ZIP.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/DESTINA.h"
#include "filemanager/FILESEL.h"
#include "filemanager/LANCIA.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SUBZELDO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

struct Compressione {
    std::string pkzip;  // its folder
    int elenco = 0;
    StatoVoci selezione;
    Luogo origine;
    std::string nome;
};

// A single LETTERA.TXT suggests LETTERA.ZIP. Several entries take the name of the folder they are
// in, or NomeProposto where the folder has no name, as at the root; NomeFileCompresso adds the
// extension to these later.
std::string NomeSuggerito(int elenco, std::string_view selezione) {
    const auto voci = VociSelezionate(elenco, selezione);
    if (voci.size() > 1) {
        const std::string cartella = SeparaCartellaNome(LuogoLato[Lato].cartella).nome;
        return cartella.empty() ? NomeProposto : cartella;
    }
    const std::string nome = voci.empty() ? "" : NomeSenzaEstensione(NomeVoceElenco(elenco, voci.front()));
    return nome.empty() ? "" : nome + ".ZIP";
}

bool ScegliNome(Compressione& compressione, const Arrivo& arrivo) {
    const auto nome = arrivo.SuFileEsistente()
                          ? ScegliFileDiArrivo(arrivo.azione, Filtro::Compressi)
                          : NomeFileCompresso(compressione.elenco, compressione.selezione);
    // After a cancelled choice the name is emptied, and the result tells the caller to go back to
    // the destination.
    compressione.nome = nome.value_or("");
    return nome.has_value();
}

// The files wait in the staging folder while the user changes the diskette and names the archive on it.
bool PassaAlNuovoDisco(Compressione& compressione, Arrivo arrivo) {
    auto transito = PreparaDestinazione(arrivo, false);
    if (!transito) return false;
    ByteCopiati = 0;
    Trasferimento copia;
    // These names are references into compressione, so the assignment to origine below changes
    // what Comprimi will read.
    auto& [pkzip, elenco, selezione, origine, nome] = compressione;
    if (DiCartelle(elenco))
        CopiaDirectorySelezionate(copia, origine, elenco, selezione, *transito);
    else
        CopiaFileSelezionati(copia, ListaDeiSelezionati(origine, elenco, selezione), *transito);
    if (Interrotto || !CambioDisco()) return false;
    origine = *transito;
    // Esc at the name leads back to browsing the new diskette; only leaving the browsing gives up.
    while (ApriLatoDestinazione(arrivo, true))
        if (ScegliNome(compressione, arrivo)) return true;
    return false;
}

// Nothing after Esc.
std::optional<std::string> OpzioniPerDisco(char unita) {
    // The questions concern A and B only; from C on no option is added.
    if (unita >= 'C') return "";
    Domanda domanda{
        .testo = "E' probabile che serva più di un dischetto. Vuoi fare la compressione su più dischetti?",
        .conEsc = true};
    // The question comes only when twice the free space is less than the selection, which allows
    // for an archive of half the size: with 1,000,000 bytes free, it is asked above 2,000,000. Yes
    // makes PKZIP span diskettes; otherwise its temporary file goes to CartellaTemp.
    if (SpazioLiberoDisco(unita) * 2 < ByteTotali && FaiDomanda(domanda) == Tasto::Esc) return std::nullopt;
    return domanda.risposta == Risposta::Si ? "-&f " : "-b" + CartellaTemp + " ";
}

void Comprimi(const Compressione& compressione) {
    const Luogo& destinazione = LuogoLato[AltroLato()];
    const auto opzioni = OpzioniPerDisco(destinazione.Disco());
    // Set in advance, so that leaving at the question also counts as no archive made.
    Interrotto = true;
    if (!opzioni) return;

    // PKZIP always runs on the hard disk, since it may ask for a change of diskette.
    const bool suC = compressione.origine.Disco() == 'C';
    const std::string origine = compressione.origine.Intero();
    // With a source on C, PKZIP runs in the source folder and the arguments need no path, which
    // keeps the command short. With a source elsewhere the arguments carry the path and PKZIP runs
    // in the current folder of C.
    const int codice = EseguiCompressore(
        {.programma = compressione.pkzip + "PKZIP -ex " + *opzioni +
                      (DiCartelle(compressione.elenco) ? "-rP " : "") +
                      PercorsoCompleto(destinazione, compressione.nome),
         .file = ArgomentiAbbreviati(suC ? "" : origine, compressione.elenco, compressione.selezione),
         .cartella = suC ? origine : LuogoCorrente('C').Intero()});
    AnnunciaEsitoCompressione(codice, destinazione.Disco());
    Interrotto = codice != CodiceCompressore::Fatto;
}

}  // namespace

Seguito ComprimiFile(int elenco, std::string_view selezione) {
    const auto pkzip = CercaCompressore(Compressore::Pkzip);
    if (!pkzip) return Seguito::Ricomincia;
    Compressione compressione{*pkzip, elenco, StatoVoci(selezione), LuogoLato[Lato]};
    // A named object, so it lasts until the function returns and also covers the browsing in
    // PassaAlNuovoDisco.
    const ValoreTemporaneo filtro(FiltroElenco[AltroLato()], Filtro::Compressi);

    std::optional<Arrivo> arrivo;
    // Cancelling the name returns to the choice of destination. For a new diskette the name is not
    // asked here, because PassaAlNuovoDisco asks it once the diskette is in.
    do arrivo = ScegliDestinazione(true, "del ≡file compresso.");
    while (arrivo && !arrivo->nuovoDisco && !ScegliNome(compressione, *arrivo));
    if (!arrivo) return Seguito::Ricomincia;

    DiAttendere();
    const bool pronta = !arrivo->nuovoDisco || PassaAlNuovoDisco(compressione, *arrivo);
    if (pronta) Comprimi(compressione);
    // Only after Comprimi, which reads from the staging folder; it is also removed when the
    // preparation was given up halfway.
    if (arrivo->nuovoDisco) EliminaCartellaDiTransito();
    return pronta ? Seguito::Termina : Seguito::Ricomincia;
}

std::optional<std::string> NomeFileCompresso(int elenco, std::string_view selezione,
                                             std::string_view aggiunta) {
    // Each turn offers the name left by the one before. "lettera" comes back as LETTERA.ZIP to be
    // confirmed, LETTERA.TXT does the same after an error, and a name with wildcards comes back
    // empty.
    for (std::string nome = NomeSuggerito(elenco, selezione);;) {
        Campo campo{.definizione = DefinizioneCampo(12, "FJ", "Nome ≡file comprèsso" + std::string(aggiunta)),
                    .valore = nome,
                    .storico = "NOMEZIP"};
        Interrotto = ImmettiCampo(campo) == Tasto::Esc;
        if (Interrotto) return std::nullopt;
        nome = Maiuscole(campo.valore);
        // An empty field comes back as "*.*".
        if (ContieneJolly(nome) || NomeSenzaEstensione(nome).empty()) {
            nome.clear();
            continue;
        }
        if (nome.ends_with(".ZIP")) return nome;
        if (Contiene(nome, '.'))
            Annuncia("Errore. L'estensiòne del ≡file comprèsso deve èssere: ZIP", Annuncio::Errore);
        nome = NomeSenzaEstensione(nome) + ".ZIP";
    }
}

void AnnunciaEsitoCompressione(int codice, char unita) {
    switch (codice) {
        case CodiceCompressore::Fatto: ParlaTesto("Compressione terminata."); break;
        case CodiceCompressore::Fermato: ParlaTesto("Compressione interrotta."); break;
        case CodiceCompressore::PienoInCompressione:
            MostraMessaggio(
                std::string("Il disco: ") + unita +
                ", non ha abbastanza spazio libero. Non è stato possìbile eseguire la compressione.");
            break;
        case CodiceCompressore::NonAvviato:
            MostraMessaggio("Errore. Comando di compressione non valido. Compressione non effettuata.");
            break;
        default: MostraMessaggio("Errore numero:" + TestoNumero(codice));
    }
}
