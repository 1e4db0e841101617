/*
 * Asks for the fields of a new archive one at a time, then creates its files. A field is appended
 * empty and filled in by the questions that follow: name, type, then length and decimals where the
 * type needs them. Nothing is written until the user wants no more fields, so giving up during a
 * question drops the whole definition without touching the disk. During the questions a key can
 * show the fields defined so far, after which the same question is put again.
 */
#include "archives/DEFINIZ.h"

#include "archives/CAMPI.h"
#include "archives/DIALOGHI.h"
#include "archives/RISCRIVE.h"
#include "archives/STATO.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VOCI.h"

// The field being defined is the last one. Each question returns false when the definition is given up.
namespace {

constexpr CodiceTasto TastoRiepilogo = Tasto::F8;
const TastiLocali ConRiepilogo{{"8: Riepìlogo campi già definiti"}};

// While the first field is being defined there is nothing to summarise, and the key is not
// offered. The list already counts the field in progress, hence the comparison with 1.
TastiLocali TastiDopoIlPrimo(const Campi& campi) {
    return campi.size() > 1 ? ConRiepilogo : TastiLocali{};
}

void RiepilogoCampi(const Campi& campi) {
    std::vector<std::string> righe;
    for (const auto& campo : campi) {
        // The last field has no name until its first question is answered, so it ends the list.
        // Once named it appears too, with just the properties already given.
        if (campo.nome.empty()) break;
        std::string riga = "Càmpo" + TestoNumero(righe.size() + 1) + ": " + campo.nome;
        if (campo.tipo != TipoCampo::Nessuno) riga += ". Tipo: " + ParolaTipo(campo.tipo);
        if (campo.lunghezza != 0) riga += ". Lunghezza:" + TestoNumero(campo.lunghezza);
        if (campo.decimali > 0) riga += ". Decimali:" + TestoNumero(campo.decimali);
        righe.push_back(riga);
    }
    MostraLista("Riepilogo campi già definiti", righe);
}

// Whether the dialog ended with an answer. The summary is shown here.
bool Risposto(CodiceTasto tasto, const Campi& campi) {
    if (tasto == TastoRiepilogo) RiepilogoCampi(campi);
    return tasto == Tasto::Invio;
}

bool ChiediNome(Campi& campi) {
    const int numero = std::ssize(campi);
    Campo campo{
        .definizione = " 10  Nome del " + OrdinaleInLettere(numero, FormaOrdinale::Maschile) + " càmpo",
        .storico = "NOMECARC",
        .tastiLocali = TastiDopoIlPrimo(campi)};
    while (true) {
        // After the summary or a refused name the same field opens again with the text typed so
        // far, and the cursor goes back to its initial setting.
        campo.cursore = 0;
        const CodiceTasto tasto = ImmettiCampo(campo);
        if (tasto == Tasto::Esc) return false;
        // The name is checked only after Enter, because Risposto is false for the other keys. The
        // index passed is that of the field being named, counted from 0.
        if (Risposto(tasto, campi) && VerificaNomeCampo(campo.valore, campi, numero - 1)) break;
    }
    campi.back().nome = campo.valore;
    return true;
}

bool ChiediTipo(Campi& campi) {
    Menu menu{
        .titolo = "tipo del càmpo: " + campi.back().nome,
        .voci =
            {"Carattere" + Parte::Dettagli +
                 "càmpo di caratteri alfabetici e numerici: può contenere, per esempio, parole, nomi, numeri telefònici",
             "Numerico" + Parte::Dettagli +
                 "càmpo di soli caratteri numerici: deve contenere numeri, eventualmente anche decimali",
             "Data" + Parte::Dettagli +
                 "può contenere date, complete di: giorno, mese e anno. Il sècolo deve essere il 1900",
             "Logico" + Parte::Dettagli + "può contenere soltanto: sì, oppure: no",
             "Memo" + Parte::Dettagli +
                 "serve a collegarsi con un testo, che può contenere qualsiasi dato, senza limiti di lunghezza"},
        .tastiLocali = TastiDopoIlPrimo(campi)};
    // A key other than Enter asks again. The definition is given up through AbbandonaMenu, which
    // is tested before each new showing of the menu.
    do {
        if (AbbandonaMenu) return false;
        ParlaTesto("Tipo:");
    } while (!Risposto(ScegliVoceMenu(menu), campi));
    // The choice is an index into TipiCampo, so the entries of the menu must keep the order of
    // that table.
    AssegnaTipo(campi.back(), TipiCampo[menu.scelta - 1]);
    return true;
}

// The number reaches the caller on Enter alone; after the summary the question returns with the
// value it had.
bool ChiediMisura(const Campi& campi, const std::string& nome, const std::string& storico, int& misura) {
    const std::string definizione = "  3 N" + nome + Parte::Dettagli + " del càmpo: " + campi.back().nome;
    while (!AbbandonaMenu) {
        if (Risposto(ChiediNumero(definizione, storico, misura, ConRiepilogo), campi)) return true;
    }
    return false;
}

bool ChiediLunghezza(Campi& campi) {
    const std::string nome = campi.back().tipo == TipoCampo::Numerico ? "Cifre intère" : "Lunghezza";
    while (true) {
        // Starting again from 0 makes the field empty after a refusal, so the refused number is
        // not proposed again.
        int lunghezza = 0;
        if (!ChiediMisura(campi, nome, "LUNCARC", lunghezza)) return false;
        if (lunghezza > MassimaLunghezzaCampo) {
            Rifiuta("Erròre. La lunghézza del càmpo non può superàre: 254");
        } else if (lunghezza <= 0) {
            SegnaleErrore();
        } else {
            // For a numeric field these are the integer digits alone; ImpostaCifre receives them
            // together with the decimals once both are known.
            campi.back().lunghezza = lunghezza;
            return true;
        }
    }
}

bool ChiediDecimali(Campi& campi) {
    while (true) {
        int decimali = 0;
        if (!ChiediMisura(campi, "Decimali", "DECCARC", decimali)) return false;
        if (ImpostaCifre(campi.back(), campi.back().lunghezza, decimali)) return true;
    }
}

bool DefinisciCampo(Campi& campi) {
    // The empty field must be there before the questions, as each of them writes into the last
    // element.
    campi.emplace_back();
    if (!ChiediNome(campi) || !ChiediTipo(campi)) return false;
    if (campi.back().tipo == TipoCampo::Carattere) return ChiediLunghezza(campi);
    // Only characters and numbers are measured by the user. The other types are complete after the
    // type question.
    return campi.back().tipo != TipoCampo::Numerico || (ChiediLunghezza(campi) && ChiediDecimali(campi));
}

bool AltroCampo(const Campi& campi) {
    Domanda domanda{.testo = "Altro càmpo", .tastiLocali = ConRiepilogo};
    while (!Risposto(FaiDomanda(domanda), campi)) continue;
    // The loop above ends on Enter alone, so Esc does not close the definition; the question is
    // put again.
    return domanda.risposta != Risposta::No;
}

}  // namespace

bool DefinisciCampi() {
    ImpostaVoce(Voce::Normale);
    ParlaTesto("Definizione dei campi.");
    Campi campi;
    do {
        if (!DefinisciCampo(campi)) return false;
        // A field that the structure cannot take is removed, and the ones before it stay. The user
        // can then define another in its place or finish with those.
        if (!VerificaStruttura(campi)) campi.pop_back();
    } while (AltroCampo(campi));

    Slot& slot = Corrente();
    NuovoArchivio archivio(slot.percorso, IntestazioneDbf(campi));
    // The memo file is prepared before the confirmation, and just for structures that have a memo
    // field.
    if (ConCampiMemo(campi)) archivio.CreaFileMemo();
    slot.campiConsultati = slot.campiNomeLetto = "";
    return archivio.Conferma(false);
}
