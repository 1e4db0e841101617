/*
 * Runs the menu of one folder, in rounds: read the folder if need be, build the menu, offer it and
 * act on the key. Actions that change the place or the folder are done here and start a new round;
 * the others end the menu with Invio and leave their code in scelta.azione for the caller. Since a
 * disk can be changed while the menu waits, OffriMenu checks it after a key and before acting, and
 * a menu that no longer fits is built again.
 */
#include "filemanager/SELFILE1.h"

#include <algorithm>
#include <optional>

#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/GSC.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBPERIF.h"
#include "filemanager/VOCICART.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// The key that ends the folder menu; nothing to have it built again.
using Uscita = std::optional<CodiceTasto>;
constexpr Uscita Ricostruisci = std::nullopt;

// An empty list is read again each time, as it does not show whether the folder was read. False
// means that the user gave up on the disk or that the reading failed; both end the menu with Esc.
bool LeggiSeServe(const SceltaCartella& scelta) {
    const Luogo& luogo = scelta.luogo;
    if (!DiscoSostituito(luogo.Disco()) && ContaVoci(scelta.elenco) > 0 &&
        CartellaGiaLetta(luogo.Intero(), scelta.elenco, scelta.filtro))
        return true;
    return VerificaDiscoPronto(luogo.Disco()) != Rimedio::Rinuncia &&
           LeggiCartella(luogo.Intero(), scelta.elenco, scelta.filtro);
}

// On another disk the folder may not be there.
bool SeguiCambioDisco(Luogo& luogo) {
    // True tells of another disk even if the folder exists there too, because the menu has to be
    // built again in either case.
    if (!DiscoSostituito(luogo.Disco())) return false;
    if (!CartellaEsistente(luogo)) luogo.cartella = Radice;
    return true;
}

Uscita ScegliSottocartella(SceltaCartella& scelta, Ordinamento& ordinamento) {
    const int cartelle = ElencoCartelle(scelta.elenco);
    // A single subfolder is entered at once, without a list. When the name is empty the place
    // stays as it is.
    std::string nome = NomeVoceElenco(cartelle, 1);
    if (ContaVoci(cartelle) > 1) {
        SceltaElenco elenco{.elenco = cartelle,
                            .titolo = ParolaSottocartella(scelta.luogo, true) + " " +
                                      PercorsoParlato("di", scelta.luogo.Intero()) + ".",
                            .luogo = scelta.luogo,
                            .multipla = scelta.modo == ModoCartella::Gestione,
                            .dueLati = scelta.dueLati,
                            .ordinamento = ordinamento};
        const CodiceTasto tasto = MenuElencoFile(elenco);
        ordinamento = elenco.ordinamento;
        if (tasto == Tasto::Tab) return tasto;
        if (SeguiRichiestaNavigazione(scelta.luogo) || tasto != Tasto::Invio) return Ricostruisci;
        // Several marked folders cannot be entered, so their marks go to the caller in
        // scelta.selezione, with azione still at Sottocartelle. With a single mark that folder is
        // entered.
        if (std::ranges::count(elenco.stato, StatoVoce::Selezionata) > 1) {
            scelta.selezione = elenco.stato;
            return Tasto::Invio;
        }
        nome = elenco.multipla ? NomeVoceElenco(cartelle, PrimaSelezionata(elenco.stato)) : elenco.nome;
    }
    if (!nome.empty()) scelta.luogo.cartella = UnisciPercorso(scelta.luogo.cartella, nome);
    return Ricostruisci;
}

bool ImpostaEtichetta(char unita) {
    // Label and serial are written back together, so the present serial is read first and kept.
    auto disco = EtichettaESeriale(unita);
    if (!disco) return false;
    Campo campo{
        .definizione = DefinizioneCampo(11, "", std::string("Etichetta da assegnare al disco: ") + unita),
        .valore = disco->label == NessunaEtichetta ? "" : disco->label,
        .storico = "ETICHET"};
    // Esc changes nothing and is no failure; false, which closes the folder menu, is for a disk
    // that could not be read or written.
    if (ImmettiCampo(campo) == Tasto::Esc) return true;
    disco->label = campo.valore;
    return ScriviEtichettaESeriale(unita, *disco);
}

Uscita EseguiAzione(SceltaCartella& scelta, Ordinamento& ordinamento) {
    Luogo& luogo = scelta.luogo;
    switch (scelta.azione) {
        case AzioneCartella::Sottocartelle: return ScegliSottocartella(scelta, ordinamento);
        case AzioneCartella::CreaCartella: CreaCartella(luogo); break;
        case AzioneCartella::Elimina: SvuotaOEliminaCartella(Sgombero::Elimina, luogo); break;
        case AzioneCartella::Rinomina: RinominaCartella(luogo); break;
        case AzioneCartella::AllaRadice: luogo.cartella = Radice; break;
        case AzioneCartella::AllaPrecedente: luogo.cartella = CartellaSuperiore(luogo.cartella); break;
        case AzioneCartella::Etichetta:
            if (!ImpostaEtichetta(luogo.Disco())) return Tasto::Esc;
            break;
        // An action that is not done here belongs to the caller, who finds it in scelta.azione.
        default: return Tasto::Invio;
    }
    return Ricostruisci;
}

// What was chosen on one disk is done on the next only if that offers the very same item.
bool AncoraOfferta(const SceltaCartella& scelta, const Menu& menu) {
    // Items are counted from 1, so item 3 is voci[2]. Only the text of the item is compared, not
    // its details.
    const auto testo = [&](const Menu& di) { return ScomponiVoceMenu(di.voci[menu.scelta - 1]).testo; };
    return testo(CostruisciMenuCartella(scelta)) == testo(menu);
}

// Shows the menu until a key ends it or makes it out of date.
Uscita OffriMenu(SceltaCartella& scelta, Menu& menu, Ordinamento& ordinamento) {
    Luogo& luogo = scelta.luogo;
    for (;;) {
        menu.larghezza = 0;  // the items' own keys work only in a menu that measures them
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        const std::string digitato = tasto < 0 ? menu.testoTasto : "";
        if (menu.scelta == 0) return Tasto::Esc;  // an empty archive offers nothing
        if (tasto == Tasto::Esc || tasto == Tasto::Tab) return tasto;
        // In an archive ^R is left to the caller, while "." still leads to its root.
        if (digitato == "^R" && luogo.InArchivio()) return tasto;
        if (digitato == "^R" || digitato == ".") {
            luogo.cartella = Radice;
            // Without this a root already read would not be read again, and the key would refresh
            // nothing.
            DimenticaCartellaLetta();
            return Ricostruisci;
        }
        // The place that the user heard, kept to be compared with the one after the disk check.
        const Luogo annunciato = luogo;
        const bool cambiato = SeguiCambioDisco(luogo);
        // What was meant for a folder must not be done to the root.
        const bool spostato = luogo != annunciato;
        if (tasto == Tasto::Invio) {
            // The reading comes before the comparison, as AncoraOfferta builds its menu from the
            // list and needs that of the disk now in the drive.
            if (!LeggiSeServe(scelta)) return Tasto::Esc;
            if (spostato || !AncoraOfferta(scelta, menu)) return Ricostruisci;
            // The item numbers are the values of AzioneCartella, so the order of the menu and of
            // the enum must agree.
            scelta.azione = static_cast<AzioneCartella>(menu.scelta);
            return EseguiAzione(scelta, ordinamento);
        }

        if (tasto == Tasto::F9) {
            if (!spostato) SvuotaOEliminaCartella(Sgombero::Svuota, luogo);
            return Ricostruisci;
        }
        if (digitato == "^V")
            ControlloAntivirus(luogo.Disco());
        else if (tasto == Tasto::F8)
            EsameContenuto(luogo);
        else if (!LeggiSeServe(scelta))
            return Tasto::Esc;
        else if (AnnunciaInfoDisco(luogo.Disco(), tasto))
            menu.scelta = -menu.scelta;
        // The disk may also have been changed during the operation, so it is checked again.
        // `cambiato` keeps the first finding, which the second check need not repeat.
        if (SeguiCambioDisco(luogo) || cambiato) return Ricostruisci;
    }
}

}  // namespace

CodiceTasto MenuCartella(SceltaCartella& scelta) {
    if (scelta.luogo.cartella.empty()) scelta.luogo.cartella = Radice;
    if (scelta.modo == ModoCartella::Programma) scelta.filtro = Filtro::Programmi;
    // Cleared at the start, so that marks found afterwards come from this call.
    scelta.selezione.clear();
    Ordinamento ordinamento = Ordinamento::Nessuno;
    int voceIniziale = static_cast<int>(scelta.voceIniziale);
    for (;;) {
        if (!LeggiSeServe(scelta)) return Tasto::Esc;
        Menu menu = CostruisciMenuCartella(scelta);
        ParlaTesto(menu.titolo + ".");
        if (const std::string frase = FraseSenzaFile(scelta); !frase.empty()) ParlaTesto(frase);
        // No menu is shown: the action set by the caller is carried out, and a request to build
        // again counts as Invio.
        if (scelta.modo == ModoCartella::SenzaMenu)
            return EseguiAzione(scelta, ordinamento).value_or(Tasto::Invio);

        // The starting item holds for the first round alone. With 5, the menu opens on item 5 if
        // that is available; later rounds get 0 and open on the first visible item.
        const int voce = std::exchange(voceIniziale, 0);
        menu.scelta =
            CarattereIn(menu.stato, voce) == StatoVoce::Normale ? voce : IndiceVoceVisibile(menu.stato, 1);
        if (const Uscita uscita = OffriMenu(scelta, menu, ordinamento)) return *uscita;
    }
}
