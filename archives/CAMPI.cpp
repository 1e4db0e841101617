/*
 * Turns field definitions into menu items, spoken descriptions and editor prompts, and checks new
 * names, sizes and values. The lists hold one item per field in field order, so that a position
 * counted from 1 is also the field number; ScegliCampi relies on this to turn marks into fields.
 * AllineaStatoAiCampi brings the slot's own marks and numbers back into agreement with the
 * structure. AccettaValore leaves the judgement on a value to FormattaPerRegistrazione and puts a
 * refusal into words.
 */
#include "archives/CAMPI.h"

#include <algorithm>

#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

std::string ParolaTipo(TipoCampo tipo) {
    switch (tipo) {
        case TipoCampo::Carattere: return "carattere";
        case TipoCampo::Numerico: return "numerico";
        case TipoCampo::Data: return "data";
        case TipoCampo::Memo: return "memo";
        case TipoCampo::Logico: return "logico";
        // A type outside the known five is named by its own letter.
        default: return {static_cast<char>(tipo)};
    }
}

std::vector<std::string> NomiCampi() {
    std::vector<std::string> nomi;
    for (const auto& campo : Struttura().campi) nomi.push_back(campo.nome);
    return nomi;
}

std::vector<std::string> ElencoCampiConTipo(bool senzaMemo) {
    std::vector<std::string> voci;
    for (const auto& campo : Struttura().campi) {
        std::string voce = campo.nome + Parte::Dettagli +
                           (campo.tipo == TipoCampo::Logico ? "lògico" : ParolaTipo(campo.tipo));
        if (campo.tipo == TipoCampo::Carattere || campo.tipo == TipoCampo::Numerico)
            voce += "," + TestoNumero(campo.lunghezza) + " caratteri";
        // A memo to be left out becomes an empty item and is not skipped: if field 2 is a memo,
        // field 3 must still be item 3.
        voci.push_back(senzaMemo && campo.tipo == TipoCampo::Memo ? "" : voce);
    }
    return voci;
}

std::optional<Campi> ScegliCampi(const std::string& titolo) {
    const auto marche = ScegliAlcuni(titolo, ElencoCampiConTipo());
    if (!marche) return std::nullopt;
    // Stays empty if the user confirms without marks, which callers can tell from the missing
    // result after Esc.
    Campi scelti;
    for (int campo = 1; campo <= NumeroCampi(); ++campo) {
        if (CarattereIn(*marche, campo) == StatoVoce::Selezionata) scelti.push_back(CampoNumero(campo));
    }
    return scelti;
}

std::vector<std::string> DescrizioneCampo(int numero) {
    const CampoArchivio& campo = CampoNumero(numero);
    std::vector<std::string> righe = {"Campo" + TestoNumero(numero) + ": " + campo.nome,
                                      "  Tipo: " + ParolaTipo(campo.tipo)};
    if (campo.tipo == TipoCampo::Carattere) righe.push_back("  Lunghezza:" + TestoNumero(campo.lunghezza));
    if (campo.tipo == TipoCampo::Numerico) {
        righe.push_back("  Cifre intere:" + TestoNumero(campo.CifreIntere()));
        if (campo.decimali > 0) righe.push_back("  Decimali:" + TestoNumero(campo.decimali));
    }
    return righe;
}

std::string InvitoCampo(const CampoArchivio& campo) {
    // The letter of a type that is not ours could mean anything to the editor.
    const TipoCampo tipo = std::ranges::count(TipiCampo, campo.tipo) ? campo.tipo : TipoCampo::Carattere;
    // The prompt is the length, one type letter, a space and the name. A telephone field gets T in
    // place of the letter of its type.
    return TreCifre(campo.lunghezza) + (CampoTelefonico(campo) ? 'T' : static_cast<char>(tipo)) + " " +
           campo.nome;
}

void StrutturaArchivio() {
    const VoceTemporanea voce{Voce::Normale};
    // Three bytes of the header: year, month and day, in that order. They are read below in
    // reverse, to be spoken with the day first.
    const std::string data = Porzione(IntestazioneCorrente(), PostoData + 1, 3);
    // Other programs count the years from 1900.
    const int anno = CarattereIn(data, 1);
    std::vector<std::string> righe = {
        "Archivio: " + Corrente().titolo,
        "Data aggiornamento: " + Cifre(CarattereIn(data, 3)) + " " + NomeMese(CarattereIn(data, 2)) +
            TestoNumero(anno < 100 ? anno : 1900 + anno),
        "Record totali:" + TestoNumero(Corrente().numeroRecord),
        "Lunghezza di ogni record:" + TestoNumero(Struttura().lunghezzaRecord) + " ≡byte",
        "Campi per ogni record:" + TestoNumero(NumeroCampi())};
    for (int campo = 1; campo <= NumeroCampi(); ++campo) {
        for (const auto& riga : DescrizioneCampo(campo)) righe.push_back(riga);
    }
    MostraLista("struttura archivio: " + Corrente().titolo, righe);
}

void AllineaStatoAiCampi() {
    Slot& slot = Corrente();
    // The marks are read by field number, so each text needs one character per field. If either
    // length is wrong, or no field is left to consult, both sets go back to all fields marked.
    if (Lunghezza(slot.campiConsultati) != NumeroCampi() || Lunghezza(slot.campiNomeLetto) != NumeroCampi() ||
        !Contiene(slot.campiConsultati, StatoVoce::Selezionata)) {
        slot.campiConsultati = slot.campiNomeLetto = Ripeti(StatoVoce::Selezionata, NumeroCampi());
    }
    // Needs a structure with at least one field, as std::clamp requires an upper bound not below
    // the lower one.
    slot.campoCorrente = std::clamp(slot.campoCorrente, 1, NumeroCampi());
    // 0 means that no field has been chosen, and makes LeggiCampoScelto ask for one.
    if (slot.campoScelto < 0 || slot.campoScelto > NumeroCampi()) slot.campoScelto = 0;
}

bool VerificaNomeCampo(std::string& nome, const Campi& campi, int indice) {
    // The caller's text is changed even when the name is then refused. Comparing in capitals makes
    // names that differ just by case count as equal.
    nome = Maiuscole(TogliSpazi(nome));
    bool usato = false;
    // The field at `indice` is left out of the comparison, so that a field being edited can keep
    // its own name.
    for (int n = 0; n < std::ssize(campi); ++n)
        usato = usato || (n != indice && Maiuscole(campi[n].nome) == nome);
    if (!nome.empty() && !usato) return true;
    SegnaleErrore();
    // An empty name gets the error sound without a message.
    if (!nome.empty()) {
        MostraMessaggio("Il nome: " + nome + ", è già assegnato ad un altro càmpo", Voce::Normale);
        SegnaleErrore();
    }
    return false;
}

bool ImpostaCifre(CampoArchivio& campo, int intere, int decimali) {
    if (decimali < 0 || decimali > MassimiDecimali)
        return Rifiuta("Erròre. I decimàli pòssono èssere da 0 a" + TestoNumero(MassimiDecimali));
    // The decimal point takes up a place too: 5 whole digits and 2 decimals need 8 characters, 5
    // digits without decimals need 5.
    const int lunghezza = decimali > 0 ? intere + decimali + 1 : intere;
    // Both checks come before the assignments, so a refused size leaves the field as it was. The
    // limit is spelled out in the message, which has to follow any change of
    // MassimaLunghezzaCampo.
    if (lunghezza > MassimaLunghezzaCampo)
        return Rifiuta("Erròre. La lunghézza del campo non può superàre: 254");
    campo.lunghezza = lunghezza;
    campo.decimali = decimali;
    return true;
}

bool VerificaStruttura(const Campi& campi) {
    return StrutturaAmmessa(campi) || Rifiuta("Erròre. L'archìvio non può contenére anche questo càmpo.");
}

std::optional<std::string> AccettaValore(const CampoArchivio& campo, std::string_view valore) {
    const auto registrato = FormattaPerRegistrazione(campo, valore);
    if (registrato) return registrato;
    if (campo.tipo != TipoCampo::Numerico) {
        Rifiuta("Erròre. Il valóre è troppo lungo per il càmpo: " + campo.nome + ".");
    } else if (TestoNumerico(valore)) {
        // Once refused, a text that is a number can only be too big: with 3 whole digits, 1234
        // ends here, while 12A gets the message below.
        Rifiuta("Erròre. Nùmero troppo grande. Cifre intère disponìbili:" + TestoNumero(campo.CifreIntere()) +
                ".");
    } else {
        Rifiuta("Erròre. Il valóre immésso non è un nùmero.");
    }
    return std::nullopt;
}
