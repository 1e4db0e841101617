#include "speech/SUBSCHER.h"

#include <algorithm>
#include <vector>

#include "dialogs/COMUNE.h"
#include "dialogs/FORMATO.h"
#include "dialogs/VOCEMENU.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

using machine::video::screen;

constexpr int UltimaRigaEco = 25;
constexpr int RigheIngrandite = 50, RigheDialogoIngrandito = 11;
constexpr int LarghezzaLettera = 8, AltezzaLettera = 13, RigheVuoteLettera = 2;

struct GeometriaTasti {
    int riga = 0, colonna = 0, linee = 0, larghezza = 0;
};
struct SchermoSalvato {
    machine::Screen schermo;
    GeometriaTasti riquadro;
};

bool FinestraDaSalvare = false;
std::vector<bool> LivelliEco;
std::vector<SchermoSalvato> SchermiSalvati;
GeometriaTasti RiquadroTasti;
bool CapoPendente = false;

void PreparaAreaEco() {
    ImpostaRighe(RigheSchermo);
    if (FinestraEcoAttiva) {
        ColoraCampo(1, 1, (RigheSchermo - 1) * ColonneSchermo, Colore::Attenuato);
    } else {
        FinestraEcoAttiva = true;
        ScorriFinestra(1, 1, UltimaRigaEco, ColonneSchermo, RigaEco - UltimaRigaEco);
        ScorriFinestra(1, 1, RigheSchermo - 1, ColonneSchermo, 0);
        for (int colonna = 1; colonna <= ColonneSchermo; ++colonna)
            screen().put(RigheSchermo, colonna, {'─', Colore::Bianco});
        RigaEco = UltimaRigaEco;
    }
    RiquadroTasti.riga = RiquadroTasti.colonna = 0;
}

void ChiudiAreaEco() {
    RigaEco = 1;
    PulisciSchermo();
    FinestraEcoAttiva = false;
}

void RipristinaSchermo() {
    FinestraEcoAttiva = true;
    RigaEco = UltimaRigaEco;
    if (SchermiSalvati.empty()) return;
    const SchermoSalvato& salvato = SchermiSalvati.back();
    // Cell by cell, because the inner dialog may have changed the video mode.
    for (int riga = 1; riga <= screen().rows; ++riga)
        for (int colonna = 1; colonna <= screen().columns; ++colonna)
            screen().put(riga, colonna, salvato.schermo.get(riga, colonna));
    RipristinaCursore(salvato.schermo.cursor);
    RiquadroTasti = salvato.riquadro;
    SchermiSalvati.pop_back();
}

void EsciDalLivello() {
    FinestraDaSalvare = !LivelliEco.empty() && LivelliEco.back();
    if (!LivelliEco.empty()) LivelliEco.pop_back();
    if (FinestraDaSalvare) {
        RipristinaSchermo();
    } else if (FinestraEcoAttiva) {
        ChiudiAreaEco();
    }
}

// Returns the first column.
int NuovaRigaEco() {
    if (RigaEco == 0) RigaEco = FinestraEcoAttiva ? RigheSchermo : LeggiCursore().row;
    if (++RigaEco > UltimaRigaEco) {
        ScorriFinestra(FinestraEcoAttiva ? RigheSchermo + 1 : 1, 1, UltimaRigaEco, ColonneSchermo, 1);
        RigaEco = UltimaRigaEco;
    }
    CapoPendente = false;
    return 1;
}

// The entries that take a line of the key box, as indexes from 1.
std::vector<int> VociDelRiquadro(const TastiLocali& tasti) {
    std::vector<int> voci;
    for (int n = 1; n <= std::ssize(tasti.voci); ++n)
        if (!DecodificaVoceMenu(tasti.voci, n, TipoElenco::Normale).testo.empty()) voci.push_back(n);
    return voci;
}

std::string RiordinaLinea(const std::string& linea) {
    const int duePunti = Posizione(linea, ":");
    if (duePunti == 0) return linea;
    return Sinistra(linea, duePunti) + " " +
           InizialeMaiuscola(SenzaSpaziIniziali(Porzione(linea, duePunti + 1)));
}

int RigaDellaLettera(int rigaGrande) {
    return RigheSchermo + 1 + AltezzaLettera * (rigaGrande - 1);
}

}  // namespace

void GestisciFinestraEco(OperazioneEco operazione) {
    NascondiMouse();
    switch (operazione) {
        case OperazioneEco::Salva:
            if (FinestraDaSalvare) SchermiSalvati.push_back({screen(), RiquadroTasti});
            break;
        case OperazioneEco::Entra: LivelliEco.push_back(std::exchange(FinestraDaSalvare, true)); break;
        case OperazioneEco::Prepara: PreparaAreaEco(); break;
        case OperazioneEco::Esci: EsciDalLivello(); break;
        case OperazioneEco::Azzera:
            FinestraDaSalvare = false;
            LivelliEco.clear();
            SchermiSalvati.clear();
            ChiudiAreaEco();
            break;
    }
    if (!FinestraEcoAttiva) TestoAutomatico = false;
}

int ProfonditaFinestraEco() {
    return std::max<int>(LivelliEco.size(), 1);
}

int EcoCarattere(char carattere, int colonna) {
    if (FinestraEcoAttiva && (RigheSchermo >= UltimaRigaEco || Ingrandimento)) return colonna;
    if (colonna == 0) colonna = NuovaRigaEco();
    if (carattere == '\n') {
        colonna = NuovaRigaEco();
    } else if (carattere == '\r') {
        CapoPendente = true;
    } else {
        if (CapoPendente) colonna = NuovaRigaEco();
        screen().put(RigaEco, colonna, {carattere, static_cast<std::uint8_t>(ColoreEco)});
        colonna = colonna >= ColonneSchermo ? NuovaRigaEco() : colonna + 1;
    }
    if (!FinestraEcoAttiva) PosizionaCursore(RigaEco, colonna, Cursore::Nascosto);
    return colonna;
}

void ImpostaColoreTesto(int colore) {
    ColoreEco = colore;
}

void MostraRiquadroTasti(const TastiLocali& tasti) {
    if (ColonneSchermo < 80) return;
    std::vector<std::string> testi;
    auto& [riga, colonna, linee, larghezza] = RiquadroTasti;
    larghezza = 0;
    for (const int n : VociDelRiquadro(tasti)) {
        const VoceMenu voce = DecodificaVoceMenu(tasti.voci, n, TipoElenco::Normale);
        testi.push_back(DescriviTastoAiuto(voce.testo, voce.tasto, true));
        larghezza = std::max(larghezza, Lunghezza(testi.back()));
    }
    linee = std::min<int>(testi.size(), RigheSchermo - 5);
    if (linee == 0) return;

    larghezza = std::min(larghezza, ColonneSchermo - 2);
    riga = RigheSchermo - linee - 3;
    colonna = ColonneSchermo - larghezza - 1;
    DisegnaRiquadro({riga, colonna, linee + 2, larghezza + 2, 0, Colore::Magenta});
    for (int n = 1; n <= linee; ++n)
        ScriviSchermo(Sinistra(testi[n - 1], larghezza), riga + n, colonna + 1, Colore::Magenta);
}

TastoPremuto TastoDaRiquadro(const TastiLocali& tasti, CodiceTasto predefinito) {
    const auto& [riga, colonna, linee, larghezza] = RiquadroTasti;
    const std::vector<int> voci = VociDelRiquadro(tasti);
    const int linea = RigaMouse - riga;
    if (riga == 0 || linea < 1 || linea > std::min<int>(linee, voci.size())) return {predefinito};
    if (ColonnaMouse < colonna || ColonnaMouse > colonna + larghezza) return {predefinito};

    const std::string& voce = tasti.voci[voci[linea - 1] - 1];
    const int duePunti = Posizione(voce, ":");
    std::string specifica;
    if (Contiene(voce, Parte::Tasto)) {
        specifica = ScomponiVoceMenu(voce).tasto;
    } else if (duePunti >= 1 && duePunti <= 5) {
        specifica = SenzaSpaziFinali(Sinistra(voce, duePunti - 1));
    } else {
        return {predefinito};
    }
    const TastoPremuto tasto = DecodificaTasto(specifica, true);
    return tasto.codice < 0 ? tasto : TastoPremuto{tasto.codice};
}

std::string DescriviTastoAiuto(std::string_view voce, std::string_view tastoProprio, bool letteraSemplice) {
    const std::string testo(voce);
    if (!tastoProprio.empty()) {
        const TastoPremuto tasto{ValoreTasto(tastoProprio), std::string(tastoProprio)};
        return RiordinaLinea(NomeTasto(tasto, letteraSemplice) + ": " + testo);
    }
    const int valore = ValoreTasto(testo);
    if (valore >= Tasto::F1 && valore <= Tasto::F12) return RiordinaLinea("Maiùscolo F " + testo);

    const int duePunti = Posizione(testo, ":", 2);
    const bool giaDescritto = testo.starts_with("F ") && ValoreTasto(Porzione(testo, 3)) != 0;
    if (duePunti == 0 || giaDescritto) return testo;
    const TastoPremuto tasto =
        valore != 0 ? TastoPremuto{valore} : TastoPremuto{Tasto::Carattere, Sinistra(testo, duePunti - 1)};
    return RiordinaLinea(NomeTasto(tasto, letteraSemplice) + Porzione(testo, duePunti));
}

void ApplicaIngrandimento() {
    if (!Ingrandimento) return;
    RigheSchermo = RigheDialogoIngrandito;
    machine::video::setMode(ColonneSchermo, RigheIngrandite);
    machine::video::limitMouse(RigheSchermo);
}

void ScriviIngrandito(std::string_view testo) {
    if (!Ingrandimento) return;
    ScorriFinestra(RigheSchermo + 1, 1, RigheIngrandite, ColonneSchermo, 0);
    const int perRiga = ColonneSchermo / LarghezzaLettera;
    int disegnate = 0;
    for (int i = 1; i <= Lunghezza(testo); ++i) {
        const int rigaGrande = disegnate / perRiga + 1;
        if (RigaDellaLettera(rigaGrande) > RigheIngrandite) break;
        if (CarattereIn(testo, i) == Marca) continue;
        DisegnaCarattereGrande(CarattereVisibile(testo, i), rigaGrande, disegnate % perRiga + 1,
                               Colore::Giallo);
        ++disegnate;
    }
}

void DisegnaCarattereGrande(char carattere, int rigaGrande, int colonnaGrande, int colore) {
    const auto punti = machine::video::glyph(carattere);
    for (int y = 0; y < AltezzaLettera; ++y) {
        for (int x = 0; x < LarghezzaLettera; ++x) {
            const bool acceso = punti[RigheVuoteLettera + y] & (0x80 >> x);
            screen().put(RigaDellaLettera(rigaGrande) + y, LarghezzaLettera * (colonnaGrande - 1) + 1 + x,
                         {acceso ? '█' : ' ', static_cast<std::uint8_t>(colore)});
        }
    }
}
