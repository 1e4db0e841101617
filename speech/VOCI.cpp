#include "speech/VOCI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/AVVISI.h"
#include "dialogs/COMUNE.h"
#include "platform/speech_driver.h"
#include "speech/CONFIG.h"
#include "speech/SINTESI.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"

namespace {

using machine::newDriver::Parameter;

Voce VoceScelta = Voce::Normale;
std::vector<Voce> PilaVociSalvate;

// Every table has a row for each voice, in their order.
constexpr int ColoriEco[] = {7, 5, 15, 6, 14};

constexpr struct {
    int base, pendenza;
    const char *prima, *dopo;
} VociVecchie[] = {{108, 77, "<* E AM-3 VM", " AP4 AA1 *>"},
                   {110, 100, "<* E AM0 VM", " AP6 AA6 VP6 *>"},
                   {107, 55, "<* E AM+8 VM", " AP6 AA1 *>"},
                   {95, 80, "<* E AM13 VM", " AP3 AA0 VP0 *>"}};

constexpr struct {
    int intonazione, escursione, velocitaMinima, altezza, volumeInPiu, parlante;
} VociNuove[] = {{5, 120, 50, -3, 0, 0},
                 {10, 120, 50, 1, 0, 1},
                 {4, 80, 120, 6, 0, 3},
                 {2, 100, 46, 30, 0, 4},
                 {9, 80, 37, -7, 3, 2}};

constexpr const char* VociDifon[] = {"=----", "=>>", "=>", "=----"};

int Indice(Voce voce) {
    return static_cast<int>(voce) - 1;
}

// The devices' formulas are worked in tenths, because a double misses some of their exact halves.
int InteroDaDecimi(int decimi) {
    return static_cast<int>(std::floor(decimi / 10.0));
}

void ImpostaParametro(Parameter parametro, int valore) {
    machine::newDriver::setParameter(CanaleSintesi, parametro, valore);
}

void ImpostaVolumeNuovo(int volume) {
    ImpostaParametro(Parameter::volume, InteroDaDecimi(24 * volume - 300 + 5));
}

void ImpostaVoceNuova(Voce voce) {
    const auto& dati = VociNuove[Indice(voce)];
    ImpostaParametro(Parameter::intonation, dati.intonazione);
    ImpostaParametro(Parameter::rate,
                     Arrotonda(dati.escursione * (VelocitaVoce - 1) / 19.0) + dati.velocitaMinima);
    ImpostaParametro(Parameter::pitch, dati.altezza);
    ImpostaVolumeNuovo(VolumeVoce + dati.volumeInPiu);
    ComandoSintesiResidente(dati.parlante);
}

std::string ComandoVecchio(Voce voce) {
    if (voce == Voce::Evidenza) return {};
    const auto& [base, pendenza, prima, dopo] = VociVecchie[Indice(voce)];
    return prima + Cifre(std::max(InteroDaDecimi(10 * base - (21 - VelocitaVoce) * pendenza + 5), -100)) +
           dopo;
}

std::string ComandoDifon(Voce voce) {
    if (voce == Voce::Evidenza) return {};
    return VociDifon[Indice(voce)] + Ripeti('<', 9 - VelocitaVoce) + Ripeti('>', VelocitaVoce - 9);
}

std::string ComandoApollo(Voce voce) {
    const int passo = GradinoApollo();
    switch (voce) {
        case Voce::Valori: return "@$0@W" + Cifre(passo) + "@V3";
        case Voce::Messaggi: return "@$2@V3@W" + Cifre(std::min(passo + 2, 9));
        case Voce::Etichette: return "@$0@W" + Cifre(passo) + "@V6";
        case Voce::Evidenza: return "@$0@V2@W" + Cifre(std::max(passo - 1, 1));
        default: return "@$0@W" + Cifre(passo) + "@V1";
    }
}

}  // namespace

int GradinoApollo() {
    return Arrotonda((std::clamp(VelocitaVoce, RegolazioneMinima, RegolazioneMassima) - 1) * 8 / 19.0) + 1;
}

void ImpostaVoce(Voce voce) {
    if (voce >= Voce::Normale && voce <= Voce::Evidenza) VoceScelta = voce;
    ImpostaColoreTesto(ColoriEco[Indice(VoceScelta)]);
    if (LivelloParlato == Parlato::Spento) return;
    switch (TipoSintetizzatore) {
        case Sintetizzatore::ResidenteVecchio:
        case Sintetizzatore::Audiobraille: return InviaAlSintetizzatore(ComandoVecchio(VoceScelta));
        case Sintetizzatore::ResidenteNuovo: return ImpostaVoceNuova(VoceScelta);
        case Sintetizzatore::Difon: return InviaAlSintetizzatore(ComandoDifon(VoceScelta));
        case Sintetizzatore::Apollo: return InviaAlSintetizzatore(ComandoApollo(VoceScelta));
        default: return;
    }
}

Voce VoceCorrente() {
    return VoceScelta;
}

void PilaVoce(Pila operazione) {
    if (operazione == Pila::Salva) return PilaVociSalvate.push_back(VoceScelta);
    if (PilaVociSalvate.empty()) return ImpostaVoce(Voce::Normale);
    ImpostaVoce(PilaVociSalvate.back());
    PilaVociSalvate.pop_back();
}

void CambiaVelocita(int variazione) {
    VelocitaVoce = std::clamp(VelocitaVoce + variazione, RegolazioneMinima, RegolazioneMassima);
    if (VelocitaVoce == RegolazioneMinima || VelocitaVoce == RegolazioneMassima) {
        SegnaleErrore();
    } else {
        SegnaleConferma();
    }
    // The rate travels with the voice.
    ImpostaVoce(VoceScelta);
    SalvaImpostazioni();
    MostraMessaggio("Velocità:" + TestoNumero(VelocitaVoce));
}

void CambiaVolume(int variazione) {
    using enum Sintetizzatore;
    if (LivelloParlato == Parlato::Spento) return;
    for (const auto senzaVolume : {LettoreSchermo, Difon, Apollo, Seriale})
        if (TipoSintetizzatore == senzaVolume) return;
    const int voluto = VolumeVoce + variazione;
    VolumeVoce = std::clamp(voluto, RegolazioneMinima, RegolazioneMassima);
    if (VolumeVoce != voluto) {
        SegnaleErrore();
    } else {
        SegnaleConferma();
    }
    SalvaImpostazioni();
    InviaVolume();
    MostraMessaggio("Volùme:" + TestoNumero(VolumeVoce));
}

void InviaVolume() {
    using enum Sintetizzatore;
    if (LivelloParlato == Parlato::Spento) return;
    if (TipoSintetizzatore == ResidenteNuovo) ImpostaVolumeNuovo(VolumeVoce);
    if (TipoSintetizzatore == ResidenteVecchio || TipoSintetizzatore == Audiobraille)
        InviaAlSintetizzatore("<* E GM" + Cifre(InteroDaDecimi(24 * VolumeVoce - 280)) + " *>");
}
