#include "dialogs/RISPOSTE.h"

#include "dialogs/LOCALI.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"

namespace {

constexpr char FineRisposta = '\1', InizioUscita = '\2';
constexpr std::size_t LunghezzaSequenza = 2;

}  // namespace

TastoPremuto RispostaRegistrata::TastoDiUscita() const {
    return ComePremuto({ValoreIntero(uscita.value_or(""))});
}

std::optional<RispostaRegistrata> PrendiRisposta(FormaUscita forma) {
    if (RegistraRisposte || BufferRisposte.empty()) return std::nullopt;
    std::size_t fine = BufferRisposte.find(FineRisposta);
    const std::size_t uscita = BufferRisposte.find(InizioUscita);

    RispostaRegistrata risposta{.testo = BufferRisposte.substr(0, std::min(fine, uscita))};
    if (uscita < fine) {
        // A keystroke may itself hold the byte that ends an answer.
        if (forma == FormaUscita::Sequenza)
            fine = BufferRisposte.find(FineRisposta, uscita + 1 + LunghezzaSequenza);
        risposta.uscita = BufferRisposte.substr(uscita + 1, fine - uscita - 1);
    }
    risposta.conclusa = fine != std::string::npos;
    BufferRisposte.erase(0, risposta.conclusa ? fine + 1 : fine);
    return risposta;
}

void RegistraRisposta(std::string_view testo, const TastoPremuto& uscita, FormaUscita forma) {
    if (!RegistraRisposte) return;
    BufferRisposte += testo;
    if (uscita.codice != Tasto::Invio) {
        BufferRisposte += InizioUscita;
        BufferRisposte += forma == FormaUscita::Codice
                              ? Cifre(uscita.codice)
                              : AllineaSinistra(SequenzaDelTasto(ComePremuto(uscita)), LunghezzaSequenza);
    }
    BufferRisposte += FineRisposta;
}

DialogoAccessorio::DialogoAccessorio()
    : registrava_(std::exchange(RegistraRisposte, false)), testi_(TabellaTesti()) {
    PilaContesto(Pila::Salva);
}

DialogoAccessorio::~DialogoAccessorio() {
    PilaContesto(Pila::Ripristina);
    MemorizzaTabellaTesti(std::move(testi_));
    RegistraRisposte = RegistraRisposte || registrava_;
}
