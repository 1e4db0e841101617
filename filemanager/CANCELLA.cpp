#include "filemanager/CANCELLA.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FORMATO.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/AVANZA.h"
#include "filemanager/GSC.h"
#include "filemanager/SUBFILE1.h"
#include "platform/drives.h"
#include "speech/FILEDOS.h"

namespace {

using machine::DosError;
namespace files = machine::files;

bool Fallita() {
    AnnunciaOperazioneImpossibile();
    return false;
}

bool NonTrovato(DosError errore) {
    return errore == DosError::fileNotFound || errore == DosError::pathNotFound;
}

// Makes the call again for as long as the user puts the disk right. Nothing after a give-up.
template <class Chiamata>
std::optional<DosError> ConRimedio(std::string_view percorso, Chiamata chiamata) {
    Interrotto = false;
    DimenticaCartellaLetta();
    for (;;) {
        LeggiErroreCritico();
        const DosError errore = chiamata();
        if (errore == DosError::none) return errore;
        const Rimedio rimedio = GestisciErroreCritico(DiscoDelPercorso(percorso));
        if (rimedio == Rimedio::NonServe) return errore;
        if (rimedio == Rimedio::Rinuncia) return std::nullopt;
    }
}

// A file that stays all the same keeps its protection.
DosError CancellaAncheSeProtetto(std::string_view nome) {
    DosError errore = files::remove(nome);
    if (errore != DosError::accessDenied) return errore;
    const machine::Attributes attributi = AttributiFile(nome);
    if (files::setAttributes(nome, machine::attribute::none) != DosError::none) return errore;
    errore = files::remove(nome);
    if (errore != DosError::none) files::setAttributes(nome, attributi);
    return errore;
}

bool UtenteInterrompe() {
    // A key that was put back is meant for the next dialog.
    const auto tasto = TastoInAttesa(true);
    if (tasto == Tasto::F1) Annuncia("Cancellazione in corso");
    if (tasto == Tasto::F2) ParlaPerTipo("Esc: interruzione cancellazione", TipoElenco::EtichettaValore);
    if (tasto != Tasto::Esc) return false;
    Annuncia("Cancellazione interrotta", Annuncio::Errore);
    Interrotto = true;
    return true;
}

// One pass over a folder. NonServe: it is empty now.
Rimedio CancellaVoci(std::string_view cartella) {
    const auto dopoErrore = [&](bool innocuo) {
        const Rimedio rimedio = GestisciErroreCritico(DiscoDelPercorso(cartella));
        if (rimedio != Rimedio::NonServe || innocuo) return rimedio;
        AnnunciaOperazioneImpossibile();
        return Rimedio::Rinuncia;
    };
    LeggiErroreCritico();
    const auto voci = files::find(UnisciPercorso(cartella, "*.*"), OgniVoce);
    if (!voci && voci.error() != DosError::noMoreFiles) return dopoErrore(false);

    for (const machine::FileInfo& voce : *voci) {
        if (UtenteInterrompe()) return Rimedio::Rinuncia;
        const std::string percorso = UnisciPercorso(cartella, voce.name);
        if (Sottocartella(voce) && !(CancellaContenuto(percorso) && RimuoviCartella(percorso)))
            return Rimedio::Rinuncia;
        if (voce.isFolder()) continue;
        const DosError errore = CancellaAncheSeProtetto(percorso);
        if (errore == DosError::none) continue;
        if (const Rimedio rimedio = dopoErrore(NonTrovato(errore)); rimedio != Rimedio::NonServe)
            return rimedio;
    }
    // A link that cannot be listed, to a folder or outside the drive, goes as the listed ones do.
    if (const DosError errore = files::removeLinks(cartella); errore != DosError::none)
        return dopoErrore(NonTrovato(errore));
    return files::hasUnlistedEntries(cartella) ? dopoErrore(false) : Rimedio::NonServe;
}

// The current folder of a drive cannot be removed: the drive first steps out of it.
DosError RimuoviAncheSeCorrente(const std::string& percorso) {
    DosError errore = files::removeFolder(percorso);
    if (errore != DosError::currentFolder) return errore;
    machine::drives::changeFolder(ConBarraFinale(CartellaSuperiore(percorso)));
    errore = files::removeFolder(percorso);
    if (errore != DosError::none) machine::drives::changeFolder(percorso);
    return errore;
}

}  // namespace

Cancellazione TentaCancellazione(std::string_view nome) {
    auto errore = ConRimedio(nome, [&] { return files::remove(nome); });
    if (errore == DosError::accessDenied && FileProtetto(nome)) {
        SegnaleErrore();
        if (!Conferma("Il ≡file: ≡≡" + std::string(nome) + "≡, è protetto. Cancellàrlo ugualménte?"))
            return Cancellazione::Rifiutata;
        errore = ConRimedio(nome, [&] { return CancellaAncheSeProtetto(nome); });
    }
    if (!errore) return Cancellazione::Rinuncia;
    if (errore == DosError::accessDenied) {
        AnnunciaOperazioneImpossibile();
        return Cancellazione::Rifiutata;
    }
    if (errore != DosError::none && !NonTrovato(*errore)) ErroreInatteso("cancellafile");
    return Cancellazione::Fatta;
}

bool CancellaFile(std::string_view nome) {
    return TentaCancellazione(nome) == Cancellazione::Fatta;
}

bool CancellaContenuto(std::string_view cartella) {
    Interrotto = cartella.empty();
    if (Interrotto) return false;
    DimenticaCartellaLetta();
    // After the disk-error dialogue the disk may be another one, so the folder is searched again.
    while (CancellaVoci(cartella) == Rimedio::Riprova) {
    }
    return !Interrotto;
}

bool EliminaCartella(const Luogo& luogo) {
    CancellaFileCorrispondenti(PercorsoCompleto(luogo, "*.*"));
    return RimuoviCartella(luogo.Intero());
}

bool RimuoviCartella(std::string_view percorso) {
    const std::string cartella = SenzaBarraFinale(percorso);
    const auto errore = ConRimedio(cartella, [&] {
        return cartella.ends_with(Radice) ? DosError::none : RimuoviAncheSeCorrente(cartella);
    });
    return errore && (errore == DosError::none || Fallita());
}

std::int64_t ContaByteCartella(std::string_view cartella) {
    Interrotto = false;
    std::int64_t totale = 0;
    const auto voci = files::find(UnisciPercorso(cartella, "*.*"), machine::attribute::folder);
    for (const machine::FileInfo& voce : *voci) {
        if (TastoInAttesa() == Tasto::F1) Annuncia("Conteggio ≡byte in corso, attendere,");
        totale += Sottocartella(voce) ? ContaByteCartella(UnisciPercorso(cartella, voce.name)) : voce.size;
    }
    return totale;
}

bool ImpostaAttributi(std::string_view nome, machine::Attributes attributi) {
    const auto errore = ConRimedio(nome, [&] { return files::setAttributes(nome, attributi); });
    if (errore && errore != DosError::none) {
        AnnunciaOperazioneImpossibile();
        Interrotto = false;
    }
    return errore == DosError::none;
}
