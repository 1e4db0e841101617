/*
 * Reads the agenda file in fixed records of 101 bytes, counts the appointments and deadlines that
 * have passed or are near, and words the counts as a question. ContaPromemoria fills the two
 * groups of counts, and DomandaPromemoria puts each group that is not empty into a sentence of its
 * own.
 */
#include "mainmenu/PROMEMOR.h"

#include "dialogs/COMUNE.h"
#include "dialogs/FILESEQ.h"
#include "speech/ORARIO.h"
#include "speech/TESTO.h"

namespace {

constexpr std::size_t LunghezzaRecord = 101;
namespace CampoAgenda {
constexpr std::size_t Data = 0, Tipo = 4, Preavviso = 96, Stato = 100;
}
constexpr std::uint16_t TipoScadenza = 0xFFFF;

struct Nomi {
    std::string uno, molti;
};

std::string Quanti(int numero, const Nomi& nomi) {
    return numero == 0 ? "" : numero == 1 ? nomi.uno : TestoNumero(numero) + nomi.molti;
}

// Two appointments and one deadline among those passed give " 2 appuntaménti, e: una scadènza";
// the joining words are added only when both counts are above 0.
std::string Elenco(const Impegni& impegni, const Nomi& appuntamenti, const Nomi& scadenze) {
    return Quanti(impegni.appuntamenti, appuntamenti) +
           (impegni.appuntamenti > 0 && impegni.scadenze > 0 ? ", e:" : "") +
           Quanti(impegni.scadenze, scadenze);
}

std::string FraseTrascorsi(const Impegni& impegni) {
    const bool uno = impegni.Totale() == 1;
    return (impegni.appuntamenti > 0 ? (uno ? "E' trascòrso:" : "Sono trascòrsi:")
                                     : (uno ? "E' trascòrsa:" : "Sono trascòrse:")) +
           Elenco(impegni, {" un appuntaménto", " appuntaménti"}, {" una scadènza", " scadènze"});
}

std::string FraseImminenti(const Impegni& impegni) {
    return (impegni.Totale() == 1 ? "E' imminènte:" : "Sono imminènti:") +
           Elenco(impegni, {" un appuntamento", " appuntamenti"}, {" una scadenza", " scadenze"});
}

}  // namespace

Promemoria ContaPromemoria() {
    const std::string agenda = LeggiInteroFile(CartellaProgrammi + "DATI\\AGENDA.DAT").value_or("");
    Promemoria promemoria;
    if (agenda.size() % LunghezzaRecord != 0) return promemoria;

    const int oggi = ValoreIntero(DataCorrente());
    for (std::size_t inizio = 0; inizio < agenda.size(); inizio += LunghezzaRecord) {
        if (Contiene("EA", agenda[inizio + CampoAgenda::Stato])) continue;
        const std::int32_t data = Leggi32(agenda, inizio + CampoAgenda::Data);
        const std::int32_t preavviso = Leggi32(agenda, inizio + CampoAgenda::Preavviso);
        // Taking 100 for today: a date of 99 counts as passed whatever its notice; 105 counts as
        // near when the notice date is 98 or 100, but is left out when it is 101, or 0 for no
        // notice.
        if (data >= oggi && (preavviso == 0 || oggi < preavviso)) continue;
        Impegni& impegni = data < oggi ? promemoria.trascorsi : promemoria.imminenti;
        ++(Leggi16(agenda, inizio + CampoAgenda::Tipo) == TipoScadenza ? impegni.scadenze
                                                                       : impegni.appuntamenti);
    }
    return promemoria;
}

// At least one count has to be above 0, or the text would begin with the full stop.
std::string DomandaPromemoria(const Promemoria& promemoria) {
    std::string testo;
    if (promemoria.trascorsi.Totale() > 0) testo = FraseTrascorsi(promemoria.trascorsi);
    if (promemoria.imminenti.Totale() > 0)
        testo += (testo.empty() ? "" : ".\r") + FraseImminenti(promemoria.imminenti);
    return testo + ". Vuoi consultàre l'agenda?";
}
