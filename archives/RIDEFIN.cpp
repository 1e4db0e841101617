/*
 * Walks the user through the fields of the current archive on a draft, and has the archive
 * rewritten only when the walk has passed the last field. EsaminaCampo deals with one field a
 * round and hands it to the functions that modify, move, delete or insert. Beside the fields the
 * draft keeps their origins, which tell the rewriting and AggiornaSlot which present field each
 * one continues. Abandoning the walk drops the draft and leaves the archive as it was.
 */
#include "archives/RIDEFIN.h"

#include <algorithm>

#include "archives/APERTURA.h"
#include "archives/CAMPI.h"
#include "archives/CONVERTE.h"
#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VOCI.h"

// Each question returns false when the walk is abandoned.
namespace {

const std::vector<std::string> NomiTipi = {"Caràttere", "Numèrico", "Data", "Lògico", "Mèmo"};

// The fields as they will be, each with the number of the present one whose data it carries, or 0.
struct Progetto {
    // Runs in parallel with origini: the same index means the same field in both, so the two must
    // grow and shrink together, as they do in Inserisci and Togli.
    Campi campi;
    std::vector<int> origini;
    // Counts from 1. The walk is over when it exceeds the number of fields.
    int corrente = 1;

    CampoArchivio& InEsame() { return campi[corrente - 1]; }
    // The new field takes the place numbered posto and pushes the later ones back; a posto one
    // past the last appends it.
    void Inserisci(int posto, const CampoArchivio& campo, int origine) {
        campi.insert(campi.begin() + posto - 1, campo);
        origini.insert(origini.begin() + posto - 1, origine);
    }
    // The cursor stays, so it now points to the field that followed, or past the end if the last
    // one was removed.
    void Togli() {
        campi.erase(campi.begin() + corrente - 1);
        origini.erase(origini.begin() + corrente - 1);
    }
    std::string Ordinale() const { return OrdinaleInLettere(corrente, FormaOrdinale::Maschile); }
};

// Its item in the menu of types; 0 when it has none.
int VoceDelTipo(TipoCampo tipo) {
    const auto trovato = std::ranges::find(TipiCampo, tipo);
    // The same item number indexes both TipiCampo and NomiTipi, so the two lists must keep the
    // same order.
    return trovato == std::end(TipiCampo) ? 0 : trovato - TipiCampo + 1;
}

std::string TipoEMisure(const CampoArchivio& campo) {
    const int voce = VoceDelTipo(campo.tipo);
    std::string testo = voce > 0 ? NomiTipi[voce - 1] : ParolaTipo(campo.tipo);
    if (campo.tipo == TipoCampo::Carattere)
        testo += campo.lunghezza == 1 ? ", un carattere" : "," + TestoNumero(campo.lunghezza) + " caratteri";
    if (campo.tipo != TipoCampo::Numerico) return testo;
    testo +=
        campo.CifreIntere() == 1 ? ", una cifra intèra" : "," + Cifre(campo.CifreIntere()) + " cifre intere";
    if (campo.decimali == 1) testo += ", una cifra decimale";
    if (campo.decimali > 1) testo += "," + TestoNumero(campo.decimali) + " cifre decimali";
    return testo;
}

int ScegliPosizioneCampo(const Campi& campi, int attuale, const std::string& titolo) {
    std::vector<std::string> nomi;
    for (const auto& campo : campi) nomi.push_back(campo.nome);
    ParlaTesto(titolo);
    return ScegliPosto(titolo, nomi, attuale);
}

bool ChiediNome(Progetto& progetto) {
    // A reference into the draft, assigned only once the name has been accepted; Esc leaves the
    // old name there.
    std::string& nome = progetto.InEsame().nome;
    Campo campo{.definizione = " 10  Nome del " + std::string(nome.empty() ? "nuovo " : "") +
                               progetto.Ordinale() + " campo",
                .valore = nome,
                .storico = "CAMPIARC"};
    do {
        campo.cursore = 0;
        if (ImmettiCampo(campo) == Tasto::Esc) return false;
    } while (!VerificaNomeCampo(campo.valore, progetto.campi, progetto.corrente - 1));
    nome = campo.valore;
    return true;
}

// Esc keeps the type, when there is one to keep.
bool ChiediTipo(CampoArchivio& campo) {
    int voce = VoceDelTipo(campo.tipo);
    do {
        ParlaTesto("Tipo:");
        // Esc gives back the previous item. If that is 0 there is no type to keep and the question
        // returns, which is why AbbandonaMenu is tested inside the loop: without it a user leaving
        // every dialog would be asked again and again.
        voce = ScegliTra("tipo del campo: " + campo.nome, NomiTipi, std::max(voce, 1)).value_or(voce);
        if (AbbandonaMenu) return false;
    } while (voce == 0);
    AssegnaTipo(campo, TipiCampo[voce - 1]);
    return true;
}

bool ChiediLunghezza(const std::string& definizione, int& lunghezza) {
    while (ChiediNumero(definizione, "LUNCARC", lunghezza) != Tasto::Esc) {
        if (lunghezza >= 1 && lunghezza <= MassimaLunghezzaCampo) return true;
        // Only a length that is too large gets the message; zero or less gets just the signal.
        // Either way the next question starts from 0.
        if (lunghezza > MassimaLunghezzaCampo)
            Rifiuta("Erròre. La lunghézza del campo non può superàre: 254");
        SegnaleErrore();
        lunghezza = 0;
    }
    return false;
}

bool ChiediCifre(CampoArchivio& campo) {
    const std::string delCampo = Parte::Dettagli + " del campo: " + campo.nome;
    int intere = campo.CifreIntere(), decimali = campo.decimali;
    do {
        // Each count is first checked by itself here, and ImpostaCifre then judges the two
        // together. If it refuses, both questions come again with the figures just typed, which
        // the local variables have kept.
        if (!ChiediLunghezza("  3 NCifre intère" + delCampo, intere) ||
            ChiediNumero("  3 NDecimali" + delCampo, "DECCARC", decimali) == Tasto::Esc) {
            return false;
        }
    } while (!ImpostaCifre(campo, intere, decimali));
    return true;
}

bool ChiediDefinizione(Progetto& progetto) {
    CampoArchivio& campo = progetto.InEsame();
    if (!ChiediNome(progetto) || !ChiediTipo(campo)) return false;
    if (campo.tipo == TipoCampo::Numerico) return ChiediCifre(campo);
    // Only numeric and character fields have a size to ask for. For the other types the definition
    // ends with the type.
    return campo.tipo != TipoCampo::Carattere ||
           ChiediLunghezza("  3 NLunghézza" + Parte::Dettagli + " del càmpo: " + campo.nome, campo.lunghezza);
}

// Defines the current field of `proposto`, which is adopted unless it is too large.
bool Definisci(Progetto& progetto, Progetto proposto) {
    // The questions work on a copy, since the parameter is passed by value; an Esc halfway leaves
    // no half-defined field in the draft.
    if (!ChiediDefinizione(proposto)) return false;
    // The cursor moves on in the copy only. If VerificaStruttura refuses the fields, the walk is
    // still at the same field and presents it again, because true means just that the walk
    // continues.
    ++proposto.corrente;
    if (VerificaStruttura(proposto.campi)) progetto = proposto;
    return true;
}

bool InserisciCampo(Progetto& progetto) {
    Progetto proposto = progetto;
    // The walk resumes after the inserted field: with the cursor at 5 and a new field put at 2, it
    // goes on from 3, so the fields in between are presented again.
    proposto.corrente = ScegliPosizioneCampo(progetto.campi, 0, "Posiziòne del nuovo càmpo");
    // No place chosen: the draft is unchanged and the same field is presented again.
    if (proposto.corrente == 0) return true;
    // Origin 0 marks a field that takes no data from a present one.
    proposto.Inserisci(proposto.corrente, {}, 0);
    return Definisci(progetto, proposto);
}

void SpostaCampo(Progetto& progetto) {
    // Copied, not referenced, because Togli erases the element before it is inserted again. The
    // place chosen is the final one: moving B of A B C D to 4 first leaves A C D, then gives A C D
    // B.
    const CampoArchivio campo = progetto.InEsame();
    const int origine = progetto.origini[progetto.corrente - 1];
    if (const int posto = ScegliPosizioneCampo(progetto.campi, progetto.corrente,
                                               "Destinaziòne del campo: " + campo.nome)) {
        progetto.Togli();
        progetto.Inserisci(posto, campo, origine);
    }
    ++progetto.corrente;
}

void EliminaCampo(Progetto& progetto) {
    if (progetto.campi.size() == 1) {
        Rifiuta("Non è possìbile eliminàre l'ùnico càmpo dell'archìvio.");
    } else if (Conferma("Conférmi eliminàre il campo: " + progetto.InEsame().nome)) {
        progetto.Togli();
    }
}

bool EsaminaCampo(Progetto& progetto) {
    // The values follow the menu items, which count from 1; 0 is left for a menu closed without a
    // choice.
    enum Azione { Abbandona, Conserva, Modifica, Sposta, Elimina, Inserisci };
    const std::string nome = progetto.InEsame().nome;
    const std::string titolo =
        progetto.Ordinale() + " campo: " + nome + ", " + TipoEMisure(progetto.InEsame()) + ".";
    ParlaTesto(titolo);
    const auto scelta = ScegliTra(
        titolo, {"Conservàre" + Parte::Dettagli + "Làscia immutàta la definiziòne del campo: " + nome,
                 "Modificàre", "Spostàre", "Eliminàre", "Inserìre nuòvo càmpo"});
    switch (scelta.value_or(Abbandona)) {
        case Conserva: ++progetto.corrente; break;
        // The draft is passed twice, once as the target and once as the copy to be edited.
        case Modifica: return Definisci(progetto, progetto);
        case Sposta: SpostaCampo(progetto); break;
        case Elimina: EliminaCampo(progetto); break;
        case Inserisci: return InserisciCampo(progetto);
        default: return false;
    }
    // SpostaCampo and EliminaCampo return nothing, so a user who left every dialog while in them
    // is noticed here.
    return !AbbandonaMenu;
}

// What the slot remembers of each field follows the field.
void AggiornaSlot(const std::vector<int>& origini) {
    Slot& slot = Corrente();
    // The old strings are read while those of the slot are being rebuilt, hence the copy. They
    // must hold an entry for each present field, as they are indexed by origin.
    const Slot prima = slot;
    slot.campiConsultati = slot.campiNomeLetto = "";
    slot.campoScelto = 0;
    for (const int origine : origini) {
        // A field without origin starts as Selezionata in both strings.
        slot.campiConsultati += origine > 0 ? prima.campiConsultati[origine - 1] : StatoVoce::Selezionata;
        slot.campiNomeLetto += origine > 0 ? prima.campiNomeLetto[origine - 1] : StatoVoce::Selezionata;
        // The length reached so far is the new number of this field. With origins 1, 3, 2 and
        // field 3 chosen before, the choice becomes 2. If the chosen field was deleted, no origin
        // matches and it stays 0.
        if (origine > 0 && origine == prima.campoScelto) slot.campoScelto = Lunghezza(slot.campiConsultati);
    }
    AllineaStatoAiCampi();
}

}  // namespace

void RidefinisciCampi() {
    if (!ArchivioScrivibile()) return;
    ImpostaVoce(Voce::Normale);
    ParlaTesto("Ridefiniziòne dei campi.");
    AllineaStatoAiCampi();
    Progetto progetto{.campi = Struttura().campi};
    // At the start each field is its own origin: 1, 2, 3 and so on.
    for (int campo = 1; campo <= NumeroCampi(); ++campo) progetto.origini.push_back(campo);
    // The size is read afresh in each round, since insertions and deletions change it.
    while (progetto.corrente <= std::ssize(progetto.campi)) {
        if (!EsaminaCampo(progetto)) return;
    }
    // The slot is touched only after the rewriting has succeeded; otherwise its state would
    // describe fields that the archive does not have.
    if (RiscriviConNuoviCampi(progetto.campi, progetto.origini)) AggiornaSlot(progetto.origini);
}
