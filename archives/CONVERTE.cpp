/*
 * Converts field values from one type or size to another and rewrites the whole current archive
 * with them. Each record is rebuilt field by field into a new archive, which takes the place of
 * the current one only after the last record has been converted. A refusal by the user or a text
 * that is no date stops the walk before that.
 */
#include "archives/CONVERTE.h"

#include "archives/COPIE.h"
#include "archives/DATE.h"
#include "archives/RISCRIVE.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/DOMANDA.h"
#include "speech/FILEDOS.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// Rounding loses something too.
ValoreConvertito InNumero(const CampoArchivio& a, const std::string& testo) {
    // The loss shows in the comparison keys: 2.75 written with one decimal no longer has the key
    // of the text.
    if (const auto numero = FormattaPerRegistrazione(a, testo))
        return {numero, ChiaveDiConfronto(a, *numero) != ChiaveDiConfronto(a, testo)};
    // What cannot be written as a number keeps its last characters: "12345" in a width of 3
    // becomes "345", marked as cut.
    return {AllineaDestra(Destra(testo, a.lunghezza), a.lunghezza), Lunghezza(testo) > a.lunghezza};
}

// Positions count from 1: "20240315" becomes "15/03/24".
std::string DataBreve(std::string_view data) {
    return Porzione(data, 7, 2) + "/" + Porzione(data, 5, 2) + "/" + Porzione(data, 3, 2);
}

bool ConfermaTroncamento(const CampoArchivio& campo) {
    SegnaleErrore();
    ParlaTesto("Attenzione.");
    return Conferma("La riduzione della lunghezza del campo: " + campo.nome +
                    ", comporta il troncamento dei dati. Procedere?");
}

void AnnunciaDataErrata(int record, const CampoArchivio& campo) {
    SegnaleErrore();
    ParlaTesto("Attenzione. Nel record:" + TestoNumero(record) + ", il campo: " + campo.nome +
               ", non può essere convertito a campo di tipo: data. Operazione interrotta.");
}

}  // namespace

ValoreConvertito ConvertiValore(const CampoArchivio& da, const CampoArchivio& a, std::string_view valore) {
    if (da.tipo == a.tipo && da.lunghezza == a.lunghezza && da.decimali == a.decimali)
        return {std::string(valore)};
    if (a.tipo == TipoCampo::Numerico) return InNumero(a, Rifila(TogliSpaziFinali(valore)));

    std::string testo(TogliSpaziFinali(valore));
    // Numbers are padded on the left. Without this, "   42" would count as five characters and
    // seem cut in a field of two.
    if (da.tipo == TipoCampo::Numerico) testo = Rifila(testo);
    if (da.tipo == TipoCampo::Data && a.tipo == TipoCampo::Carattere && !testo.empty())
        testo = DataBreve(testo);
    // A date is written anew, however long its text was: a blank stays blank, and nothing is cut.
    if (da.tipo == TipoCampo::Carattere && a.tipo == TipoCampo::Data) {
        if (Rifila(testo).empty()) return {Spazi(a.lunghezza)};
        return {ConverteDataDigitata(testo)};
    }
    // Measured on the text as reworked above, so a date needs eight characters, with its slashes.
    const bool troncato = Lunghezza(testo) > a.lunghezza;
    if (a.tipo == TipoCampo::Carattere || a.tipo == da.tipo)
        return {AllineaSinistra(testo, a.lunghezza), troncato};

    // The first letter alone decides, but "Si" in a field of one still counts as cut.
    if (da.tipo == TipoCampo::Carattere && a.tipo == TipoCampo::Logico)
        return {FormattaPerRegistrazione(a, Sinistra(Rifila(testo), 1)), troncato};
    // The remaining pairs of types have no conversion: the field is left blank, which is a loss if
    // it held anything.
    return {Spazi(a.lunghezza), !testo.empty()};
}

bool RiscriviConNuoviCampi(const Campi& campi, const std::vector<int>& origini) {
    if (!CopiaPrimaDelleModifiche()) return false;
    const std::string percorso = Corrente().percorso;
    NuovoArchivio nuovo(percorso, IntestazioneDbf(campi));
    bool troncamentoAccettato = false;
    const bool completo = PerOgniRecord([&](int numero, std::string_view record) {
        // The first byte of a DBF record is its deletion mark, so deleted records stay deleted.
        std::string convertito(1, record.front());
        for (std::size_t n = 0; n < campi.size(); ++n) {
            if (origini[n] == 0) {
                convertito += Spazi(campi[n].lunghezza);
                continue;
            }
            const CampoArchivio& origine = CampoNumero(origini[n]);
            const auto [valore, troncato] = ConvertiValore(origine, campi[n], origine.Nel(record));
            // The flag is set before the question, which is thus put only at the first loss; a yes
            // covers all later fields and records.
            if (troncato && !std::exchange(troncamentoAccettato, true) && !ConfermaTroncamento(campi[n]))
                return false;
            if (!valore) {
                AnnunciaDataErrata(numero, origine);
                return false;
            }
            convertito += *valore;
        }
        nuovo.Aggiungi(convertito);
        return true;
    });
    if (!completo) return false;
    // A memo file with contents is kept, because memo fields carried over still refer to its
    // blocks.
    if (ConCampiMemo(campi) && DimensioneFile(PercorsoMemo(percorso)) < 1) nuovo.CreaFileMemo();
    return nuovo.SostituisciCorrente(true, Ordine::Conserva);
}
