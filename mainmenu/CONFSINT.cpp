/*
 * Shows a menu in which several synthesizer settings can be ticked at once, then runs the dialog
 * of each ticked item in menu order. Rate and volume share one input loop, Regola, and differ only
 * in the texts and the function they pass to it. The other dialogs work on two globals,
 * LivelloParlato for how much is spoken and TipoSintetizzatore for the device, and speech has to
 * be initialised or restarted after they change. Esc in a dialog leaves its setting at the last
 * value accepted.
 */
#include "mainmenu/CONFSINT.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "mainmenu/PARLATO.h"
#include "speech/CONFIG.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using enum Sintetizzatore;
using Parte::Aggiunta, Parte::Dettagli;

constexpr std::string_view GuidaSintetizzatore = "SINTVOCE";

// What Regola needs to serve one setting. The text in limiti is used twice, in the opening message
// and again after a value out of range.
struct Regolazione {
    std::string limiti, attuale, invito;
    std::string definizione, storico;
    std::string domanda;
    void (*applica)(int variazione);
};

// Here valore is the global itself, by reference, so it is written only once the typed number has
// passed the range check.
void Regola(int& valore, const Regolazione& regolazione) {
    MostraMessaggio(regolazione.limiti + regolazione.attuale + TestoNumero(valore) + regolazione.invito);
    while (true) {
        // The field is built anew on each round from the value in force. With 8 in force, a
        // rejected entry reopens the field at 8, not at the wrong number.
        Campo campo{
            .definizione = regolazione.definizione, .valore = Cifre(valore), .storico = regolazione.storico};
        if (ImmettiCampo(campo) == Tasto::Esc) return;
        const int voluto = ValoreIntero(campo.valore);
        if (voluto < RegolazioneMinima || voluto > RegolazioneMassima) {
            SegnaleErrore();
            MostraMessaggio("Erròre. " + regolazione.limiti);
            continue;
        }
        // The new value is stored before applica runs, which is why the variation passed is 0: the
        // change is already in the global.
        valore = voluto;
        regolazione.applica(0);
        // With speech off the volume is neither applied nor saved there.
        SalvaImpostazioni();
        if (!Conferma(regolazione.domanda)) return;
    }
}

void ConfiguraVelocita() {
    Regola(VelocitaVoce, {.limiti = "La velocità può variàre da: 1, fino a: 20.",
                          .attuale = " L'attuàle velocità è:",
                          .invito = ". Scrìvi il valòre che vuòi assegnàre alla velocità.",
                          .definizione = "  2N Velocità",
                          .storico = "VELOCITA",
                          .domanda = "Vuòi cambiàre ancòra la velocità?",
                          .applica = CambiaVelocita});
}

void ConfiguraVolume() {
    Regola(VolumeVoce, {.limiti = "Il volùme può variàre da: 1, fino a: 20.",
                        .attuale = " L'attuàle volùme è:",
                        .invito = ". Scrìvi il valòre che vuòi assegnàre al volùme.",
                        .definizione = "  2N Volùme",
                        .storico = "VOLUME",
                        .domanda = "Vuòi cambiàre ancòra il volùme?",
                        .applica = CambiaVolume});
}

void ConfiguraModo() {
    // Position of the last item. Parlato::Spento is translated to and from it by hand, while the
    // other levels are cast directly, so their enum values must stay equal to their menu
    // positions.
    constexpr int VoceSpento = 3;
    const auto scelta = ScegliTra(
        "Modo di impiègo del sintetizzatore di voce",
        {"Totale attivaziòne" + Dettagli +
             "Modo adatto per gestire questo programma con il solo impiego del sintetizzatòre di voce",
         "Parziale attivaziòne" + Dettagli +
             "Modo consigliàto per gestire questo programma con l'impiego combinato di un ≡display Braìlle e del sintetizzatòre di voce",
         "Disattivaziòne" + Dettagli + "Gestione di questo programma senza l'uso del sintetizzatore di voce"},
        LivelloParlato == Parlato::Spento ? VoceSpento : static_cast<int>(LivelloParlato));
    if (!scelta) return;
    LivelloParlato = *scelta == VoceSpento ? Parlato::Spento : static_cast<Parlato>(*scelta);
    InizializzaSintesi();
    SalvaImpostazioni();
}

void ConfiguraPorta() {
    // The choice is made in the child program SERVIZI, which receives the row of the present port
    // as text.
    EseguiProgrammaFiglio("SERVIZI", CodiceServizi::Porte, Cifre(RigaPortaSintetizzatore()));
}

// The list must keep the order of the enum, because position less one is cast to it: the fifth
// item, Dìfon 2, gives 4, and Nessuno, the first, gives 0. Esc gives nothing, which is distinct
// from choosing Nessuno.
std::optional<Sintetizzatore> ScegliSintetizzatore() {
    const auto scelta = ScegliTra(
        "Sintetizzatòre di voce",
        {"Nessuno", "Audiològic, vecchia versione", "Audiològic, nuova versione",
         "Qualsìasi, con progràmma" + Dettagli +
             "Sìntesi vocale qualsìasi, gestita con un programma in grado di intercettare l'òutput stàndard del ≡computer. Ad esempio, il programma: PARLA, oppure il programma: PiCiVOX, oppùre il programma: Filtro Vocàle",
         "Dìfon 2", "Audiobraìlle", "Apòllo",
         "Qualsìasi, su porta seriale" + Dettagli +
             "Sìntesi vocale connéssa con una porta seriale del ≡computer, e non comprésa tra le altre voci."},
        static_cast<int>(TipoSintetizzatore) + 1);
    if (!scelta) return std::nullopt;
    return static_cast<Sintetizzatore>(*scelta - 1);
}

void ConfiguraTipo() {
    const auto tipo = ScegliSintetizzatore();
    if (!tipo) return;
    const bool parla = LivelloParlato != Parlato::Spento;
    // Only a real synthesizer is written to the file. Choosing Nessuno leaves the earlier one
    // remembered there, and CommutaSintesiVocale can bring it back.
    if (*tipo != Nessuno) {
        RicordaSintetizzatore(*tipo);
    } else if (parla && TipoSintetizzatore != Nessuno) {
        MostraMessaggio(
            "Attenzione. Con questo comando, hai disattivato l'uso del sintetizzatòre di voce.\r"
            "Potrai ripristinàrlo premendo: Còntrol, F 12");
    }
    // Speaking already with this same type, there is nothing to restart. With speech off the same
    // type still goes on to the question, since the user may want speech back.
    if (parla && *tipo == TipoSintetizzatore) return;
    if (!parla && !Conferma("La sìntesi vocàle è attualménte disattivàta. Vuòi attivàrla?")) {
        // Refusing keeps the new type for later but leaves LivelloParlato at Spento.
        TipoSintetizzatore = *tipo;
        return SalvaImpostazioni();
    }
    // Spoken before the type changes, so it still goes to the synthesizer in use until now.
    // RiavviaSintesi then sets the level to Totale and may end the program.
    ParlaTesto("Attèndere,");
    TipoSintetizzatore = *tipo;
    RiavviaSintesi();
}

}  // namespace

void ConfiguraSintetizzatore() {
    const Sintetizzatore tipo = TipoSintetizzatore;
    // The volume test compares by enum order, so moving a type across ResidenteNuovo would change
    // who is offered the volume.
    const bool conVelocita = tipo != LettoreSchermo && tipo != Seriale;
    const bool conVolume = tipo <= ResidenteNuovo || tipo == Audiobraille;
    // An empty item is not shown.
    const std::pair<std::string, void (*)()> parti[] = {
        {conVelocita ? "Velocità" : "", ConfiguraVelocita},
        {conVolume ? "Volùme" : "", ConfiguraVolume},
        {"", nullptr},
        {"Modo" + Aggiunta + "di impiègo del sintetizzatòre di voce" + Dettagli +
             "Scèlta del livèllo di attivaziòne del sintetizzatòre di voce",
         ConfiguraModo},
        {RigaPortaSintetizzatore() == 0
             ? ""
             : "Pòrta" + Dettagli + "scèlta della pòrta seriàle a cui è collegàto il sintetizzatòre di voce",
         ConfiguraPorta},
        {"Tipo" + Aggiunta + "di sintetizzatòre di voce da usare" + Dettagli +
             "Scèlta del tipo di sintetizzatòre di voce da usàre con questo programma",
         ConfiguraTipo},
    };
    // Tipo stands last in the list: its restart may end the program, and dialogs placed after it
    // would then not run.
    Menu menu{.titolo = "Configurazione sintetizzatòre di voce", .modo = ModoMenu::Selezione};
    for (const auto& [voce, configura] : parti) menu.voci.push_back(voce);
    ImpostaContesto(GuidaSintetizzatore);
    if (ScegliVoceMenu(menu) != Tasto::Invio) return;
    // Hidden items keep their place in both lists, so n matches menu.stato with the rows of parti:
    // Tipo is 6 even when rate, volume and port are not offered. The third row has a null function
    // and must stay without a text, so that it cannot be ticked.
    for (int n = 1; const auto& [voce, configura] : parti) {
        // Every choice in a menu changes the context.
        ImpostaContesto(GuidaSintetizzatore);
        if (CarattereIn(menu.stato, n++) == StatoVoce::Selezionata) configura();
    }
}
