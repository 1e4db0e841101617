#include "dialogs/SUBCAMPO.h"

#include <algorithm>

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/CAMPAPER.h"
#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "dialogs/RISPOSTE.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

constexpr int ColonneLunghezza = 3, ColonneTipo = 2;

void LeggiDefinizione(CampoInCorso& aperto) {
    const std::string& definizione = aperto.campo.definizione;
    const int massimo = ValoreIntero(Sinistra(definizione, ColonneLunghezza));
    aperto.massimo = massimo > 0 ? std::min(massimo, CampoIllimitato) : CampoIllimitato;
    aperto.tipo = Rifila(Porzione(definizione, ColonneLunghezza + 1, ColonneTipo));

    const Intestazione intestazione = AnalizzaIntestazione(definizione, TipoIntestazione::Campo);
    aperto.etichetta = intestazione.testo + intestazione.aggiunta;
    aperto.nelModulo = intestazione.riga != 0;
    aperto.riga = aperto.nelModulo ? intestazione.riga : 3;
    aperto.colonna = aperto.nelModulo ? std::max(intestazione.colonna, 1) : 2;
    const int spazio = aperto.nelModulo ? ColonneSchermo - aperto.colonna + 1 : ColonneSchermo - 2;
    aperto.larghezza = std::clamp(spazio, 1, aperto.massimo);
}

// True when the recorded answer settles the field without opening it.
bool Riproduci(CampoInCorso& aperto) {
    const auto risposta = PrendiRisposta(FormaUscita::Sequenza);
    if (!risposta) return false;
    const std::string valore = Sinistra(risposta->testo, aperto.massimo);
    aperto.campo.cambiato = valore != SenzaSpaziFinali(aperto.valore);
    aperto.valore = valore;
    if (risposta->uscita) RimettiTasto(TastoDaSequenza(*risposta->uscita));
    return risposta->conclusa && !risposta->uscita;
}

void PreparaValore(CampoInCorso& aperto) {
    std::string& valore = aperto.valore;
    if (aperto.Numerico()) {
        valore = SenzaSpaziIniziali(valore);
        if (valore.starts_with('.') && Lunghezza(SenzaSpaziFinali(valore)) != aperto.massimo)
            valore.insert(0, "0");
    }
    if (aperto.campo.cursore == 0) {
        valore = Sinistra(valore, aperto.massimo);
        valore.erase(valore.find_last_not_of(std::string_view(" \0", 2)) + 1);
    }
    aperto.valoreIniziale = valore;
    VaiAllaPosizione(aperto, std::min(aperto.campo.cursore, aperto.massimo));
}

void DisegnaCampo(CampoInCorso& aperto) {
    if (!aperto.nelModulo) {
        const int celle = std::min(LunghezzaVisibile(aperto.etichetta), ColonneSchermo);
        ScriviSchermo(TestoInCelle(aperto.etichetta, celle), 1, 1, Colore::NeroSuGrigio);
        DisegnaRiquadro(
            {.riga = 2, .altezza = 3, .larghezza = aperto.larghezza + 2, .colore = Colore::NeroSuGrigio});
        PosizionaCursore(1, 1, Cursore::Nascosto);
    }
    // The records of an archive fill the screen, and the box would hide them.
    const bool suTabella = aperto.nelModulo && ProgrammaCorrente == "ARCHIVI";
    if (!suTabella && !aperto.campo.tastiLocali.Vuoti()) MostraRiquadroTasti(aperto.campo.tastiLocali);
    DisegnaValore(aperto);
}

void PresentaCampo(const CampoInCorso& aperto) {
    const double scadenza = aperto.nelModulo ? 0 : ScadenzaTitolo(aperto.etichetta);
    const bool dopoLaFine = aperto.posizione > Lunghezza(aperto.valore);
    const char* invito = aperto.valore.empty() ? "Immétti " : dopoLaFine ? "Complèta " : "Modìfica ";
    if (!aperto.campo.etichettaDetta)
        ParlaTesto((AssistenzaMassima() ? invito : "") + aperto.etichetta + ":");
    ParlaValore(aperto);
    SegnaleFineElenco();
    if (dopoLaFine && !aperto.valore.empty()) AnnunciaFineScritto();
    AttendiLetturaTitolo(scadenza);
}

Uscita Passo(CampoInCorso& aperto) {
    DisegnaValore(aperto);
    PosizionaCursore(aperto.riga, aperto.colonna + aperto.posizione - aperto.scostamento - 1,
                     aperto.inserisce ? Cursore::Mezzo : Cursore::Normale);
    AnnunciaMaiuscole = true;
    const auto prossimo = std::exchange(aperto.prossimoTasto, std::nullopt);
    TastoPremuto tasto = prossimo ? InterpretaTasto(*prossimo) : InterpretaTasto();

    Uscita uscita;
    if (!MuoviNelValore(aperto, tasto)) {
        const DialogoAccessorio accessorio;
        uscita = ServiTasto(aperto, tasto);
    }
    aperto.tastoPrecedente = tasto.codice;
    return uscita;
}

TastoPremuto Modifica(CampoInCorso& aperto) {
    aperto.prossimoTasto = std::exchange(aperto.campo.primoTasto, std::nullopt);
    if (!aperto.prossimoTasto) PresentaCampo(aperto);
    Uscita uscita;
    while (!uscita) uscita = Passo(aperto);
    return *uscita;
}

void Chiudi(CampoInCorso& aperto, const TastoPremuto& uscita) {
    Campo& campo = aperto.campo;
    if (uscita.codice == Tasto::Invio && !campo.storico.empty())
        AggiungiAStorico(FileStorico(campo.storico), campo.valore);
    RegistraRisposta(campo.valore, uscita, FormaUscita::Sequenza);
    // Keys typed ahead belong to what follows: the next field, or the rest of a calculation. A question or
    // a message that comes next drops them itself.
    if (aperto.nelModulo)
        ScriviSchermo(TestoInCelle(campo.valore, aperto.larghezza), aperto.riga, aperto.colonna,
                      Colore::GrigioSuBlu);
    AnnunciaMaiuscole = false;
    campo.cursore = aperto.posizione;
}

}  // namespace

void DisegnaValore(CampoInCorso& aperto) {
    const int scostamento =
        std::clamp(aperto.scostamento, aperto.posizione - aperto.larghezza, aperto.posizione - 1);
    aperto.scostamento = std::max(0, std::min(scostamento, Lunghezza(aperto.valore) - aperto.larghezza + 1));
    // Here every character keeps its cell, or the cursor would stand on the wrong one.
    std::string parte = Porzione(aperto.valore, aperto.scostamento + 1, aperto.larghezza);
    std::ranges::replace(parte, Marca, ' ');
    ScriviSchermo(TestoInCelle(parte, aperto.larghezza), aperto.riga, aperto.colonna,
                  aperto.nelModulo ? Colore::NeroSuCiano : Colore::NeroSuGrigio);
    if (!aperto.nelModulo) ColoraCampo(aperto.riga, aperto.colonna, Lunghezza(parte), Colore::Normale);
}

void ParlaValore(const CampoInCorso& aperto) {
    ParlaPerTipo(aperto.valore, aperto.Numerico()    ? TipoElenco::Numero
                                : aperto.tipo == "T" ? TipoElenco::Cifre
                                                     : TipoElenco::Normale);
}

void AnnunciaFineScritto() {
    Annuncia(AssistenzaMassima() ? "Fine parte scritta. Spazio disponìbile per scrìvere." : "Fine scrìtto.");
}

void VaiAllaPosizione(CampoInCorso& aperto, int posizione) {
    aperto.posizione = std::clamp(posizione, 1, Lunghezza(aperto.valore) + 1);
}

bool MuoviNelValore(CampoInCorso& aperto, TastoPremuto& tasto) {
    int posizione = aperto.posizione;
    const MotoInRiga moto = NavigaInRiga(aperto.valore, posizione, tasto);
    const int partenza = aperto.posizione;
    VaiAllaPosizione(aperto, posizione);
    if (moto == MotoInRiga::Fatto || moto == MotoInRiga::AltroTasto) return moto == MotoInRiga::Fatto;

    const bool soloLettura = tasto.codice < 0;
    if (moto == MotoInRiga::PrimaDellInizio) {
        Annuncia("Inìzio campo", Annuncio::Errore);
        return soloLettura;
    }
    if (aperto.posizione > aperto.massimo) {
        Annuncia("Fine campo", Annuncio::Errore);
        aperto.posizione = aperto.massimo;
        return soloLettura;
    }
    // The first step past the text only reaches the room for writing; a second one leaves a form's field.
    AnnunciaFineScritto();
    return soloLettura || aperto.posizione != partenza;
}

std::string DefinizioneCampo(int lunghezza, std::string_view tipo, std::string_view etichetta) {
    return AllineaDestra(Cifre(std::clamp(lunghezza, 0, 999)), ColonneLunghezza) +
           AllineaSinistra(tipo, ColonneTipo) + std::string(etichetta);
}

std::string FraseDelCampo(std::string_view etichetta, int massimo) {
    return "Campo: " + std::string(etichetta) + "," +
           (massimo == CampoIllimitato ? " illimitàto" : TestoNumero(massimo) + " caràtteri");
}

CodiceTasto ImmettiCampo(Campo& campo) {
    CampoInCorso aperto{.campo = campo};
    LeggiDefinizione(aperto);
    campo.cambiato = false;
    if (aperto.tipo.starts_with('0')) return Tasto::Invio;
    if (AbbandonaMenu && !campo.soloMostra) return Tasto::Esc;
    if (Riproduci(aperto)) return Tasto::Invio;

    PreparaValore(aperto);
    std::optional<FinestraDialogo> finestra;
    if (!aperto.nelModulo) finestra.emplace();
    DisegnaCampo(aperto);
    const TastoPremuto uscita = campo.soloMostra ? TastoPremuto{Tasto::Invio} : Modifica(aperto);
    Chiudi(aperto, uscita);
    return ConsegnaUscita(uscita, campo.testoTasto);
}
