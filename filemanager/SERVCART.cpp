/*
 * Carries out the services asked for on a drive or folder: the virus scan, the choice of files by
 * extension, and the creation, renaming and emptying of folders. The functions that alter folders
 * receive the caller's Luogo by reference and move it only once the disk agrees, so the place
 * shown follows what really happened. Typed names pass through AltroDisco before PercorsoDigitato,
 * which drops the drive letter. Failures are announced here, and some also set the shared
 * Interrotto flag. Deleting always reads the full contents first and stops if that reading was
 * interrupted.
 */
#include "filemanager/SERVCART.h"

#include <map>

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/GSC.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SUBPERIF.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

using machine::DosError;

// The exit codes of the scanner that have a treatment of their own. ControlloAntivirus takes any
// other code as a virus found, so a further harmless code must be added here and given its own
// case.
enum class Scansione {
    Pulito = 0,
    SenzaMemoria = 5,
    VirusInMemoria = 10,
    DiscoIlleggibile = 16,
    Interrotta = 102
};

// Nothing when the scanner did not run to its end.
std::optional<Scansione> Scandisci(char unita) {
    DiAttendere();
    const std::string cartella = PercorsoProgramma("SCAN.EXE");
    // A scanner that is not found gives the same empty result as one that fails to start or
    // crashes, and the user hears the same message for all three.
    if (cartella.empty()) return std::nullopt;
    const auto esito = EseguiComandoScambio(std::string("SCAN ") + unita + ":", SenzaBarraFinale(cartella));
    if (!esito.started() || esito.crashed) return std::nullopt;
    return static_cast<Scansione>(esito.exitCode);
}

void Avverti(std::string_view testo) {
    SegnaleErrore();
    MostraMessaggio(testo);
}

// For the cases where a virus is reported: four signals instead of one, and the message waits for
// a key.
void Allarme(std::string_view testo) {
    for (int i = 0; i < 4; ++i) SegnaleErrore();
    MostraMessaggio(testo, Voce::Messaggi, Attesa::Tasto);
}

// Files without an extension share the group "Vuota". The table and the later marking of files
// must both get their key from here, or a file would miss its group.
std::string NomeEstensione(const VoceElenco& voce) {
    const std::string estensione = SenzaSpaziFinali(EstensioneFissa(voce.nome));
    return estensione.empty() ? "Vuota" : estensione;
}

// The files of one extension, as MenuEstensioni shows and marks them.
struct GruppoEstensione {
    int quanti = 0;
    std::string nomi;  // of the first two files
    bool scelto = false;

    // One file is shown by its name, two by the number and both names, three or more by the number
    // alone.
    std::string Dettagli() const {
        if (quanti == 1) return nomi;
        return TestoNumero(quanti) + " ≡file" + (quanti == 2 ? ": " + nomi : "");
    }
};

// The map keeps the extensions sorted, and MenuEstensioni depends on that fixed order to pair menu
// items with groups.
std::map<std::string, GruppoEstensione> TabellaEstensioni(int elenco) {
    std::map<std::string, GruppoEstensione> tabella;
    for (const VoceElenco& voce : Elenco(elenco)) {
        GruppoEstensione& gruppo = tabella[NomeEstensione(voce)];
        // Names stop after the second file while the count goes on: A.TXT, B.TXT and C.TXT leave
        // "A.TXT. B.TXT" and 3.
        if (++gruppo.quanti <= 2)
            gruppo.nomi += (gruppo.quanti == 2 ? ". " : "") + NomeDaFormatoFisso(voce.nome);
    }
    return tabella;
}

std::string LaCartella(std::string_view percorso) {
    return "La " + ParolaCartella() + ": " + PercorsoParlato("", percorso);
}

// A name without a drive letter never counts as another disk. On drive C, "d:DATI" does and
// "c:DATI" does not.
bool AltroDisco(std::string_view nome, const Luogo& luogo) {
    return CarattereIn(nome, 2) == ':' && Maiuscola(nome[0]) != luogo.Disco();
}

// The full path that a name typed for this drive stands for; a relative one starts from `base`.
std::string PercorsoDigitato(const Luogo& base, std::string_view nome) {
    // Dropping the letter is right only because the callers have already refused a name for
    // another disk.
    if (CarattereIn(nome, 2) == ':') nome.remove_prefix(2);
    const std::string percorso =
        nome.starts_with('\\') ? base.unita + ":" + Maiuscole(nome) : UnisciPercorso(base.Intero(), nome);
    // When no real path can be found, the composed one is used, so a name that does not exist yet
    // still gives a usable path.
    return PercorsoReale(percorso).value_or(percorso);
}

// The result is appended to a message that is complete without it. It therefore begins with its
// own line break, and is empty for an error with no particular explanation.
std::string SpiegaMancataCreazione(int errore, const std::string& unita) {
    constexpr int ReteAssente = -53, ReteInLettura = -65, NomeDiReteAssente = -67, RadicePiena = -82;
    switch (errore) {
        case ErroreDos::PercorsoNonTrovato: return "\rIl percorso indicato non esiste.";
        case RadicePiena:
            return "\rLa " + ParolaCartella() + " principale del disco: " + unita +
                   ", è completamente piena.";
        case ReteAssente:
        case NomeDiReteAssente: return "\rIl percorso di rete non esiste. Controllàre il collegamento.";
        case ReteInLettura:
            return "\rIl disco: " + unita + ", è una unità di rete accessìbile in sola lettura.";
        default: return {};
    }
}

void AnnunciaMancataCreazione(std::string_view percorso, int errore) {
    MostraMessaggio("Non è stato possìbile creare la " + ParolaCartella() + ": " +
                    PercorsoParlato("", percorso) + "." +
                    SpiegaMancataCreazione(errore, {DiscoDelPercorso(percorso)}));
    Interrotto = true;
}

// Asks again until the name stays on the folder's own disk. Nothing comes back after Esc.
std::optional<std::string> ChiediNuovoNome(const Luogo& luogo) {
    Campo campo{.definizione = DefinizioneCampo(64, CampoNuovoNome,
                                                "Nuovo nome " + PercorsoParlato("di", luogo.Intero())),
                .storico = "RINOMDIR"};
    while (ImmettiCampo(campo) != Tasto::Esc) {
        if (!AltroDisco(campo.valore, luogo)) return Maiuscole(TogliSpazi(campo.valore));
        Avverti("Attenzione: il disco non può essere cambiato.");
        // The wrong letter is replaced in the text already typed, so "D:NUOVA" on drive C comes
        // back as "C:NUOVA" to be confirmed. The first character surely exists, since AltroDisco
        // found a colon after it.
        campo.valore[0] = luogo.Disco();
        campo.cursore = 0;
    }
    return std::nullopt;
}

std::string SpiegaMancataRinomina(DosError errore, const std::string& vecchio, const std::string& nuovo) {
    if (errore == DosError::fileNotFound) return LaCartella(vecchio) + ", non esiste.";
    if (errore == DosError::pathNotFound)
        return "E' stato indicato un percorso inesistente. Operazione non possìbile.";
    // A refused access may mean that the new name is taken, so only then is the disk asked what
    // stands there. Any other error goes on to the general message.
    const Percorso ostacolo = errore == DosError::accessDenied ? TipoPercorso(nuovo) : Percorso::Inesistente;
    if (ostacolo == Percorso::Cartella)
        return LaCartella(nuovo) + ", è già esistente. Non è possìbile assegnare quel nome " +
               PercorsoParlato("a", vecchio) + ".";
    if (ostacolo == Percorso::File)
        return "Esiste un ≡file con la denominazione: ≡≡" + nuovo +
               "≡. Non si può assegnare la stessa denominazione " + PercorsoParlato("a", vecchio) + ".";
    return "Operazione non possìbile.";
}

// Builds the question from what was found: a single file or subfolder is named, several are only
// counted. The contents must not be empty, or the sentence would list nothing;
// SvuotaOEliminaCartella asks only when there is something.
std::string DomandaSgombero(Sgombero operazione, const Luogo& luogo, const ContenutoCartella& contenuto) {
    const auto& [file, cartelle] = contenuto;
    std::string testo = luogo.InRadice() ? "Il " + DescriviUnita(luogo.unita) : LaCartella(luogo.Intero());
    testo += ", contiène";
    if (file.size() == 1) testo += " il ≡file: ≡≡" + NomeDaFormatoFisso(file[0].nome) + "≡";
    if (file.size() > 1) testo += TestoNumero(file.size()) + " ≡file";
    if (!file.empty() && !cartelle.empty()) testo += ", e ";
    if (cartelle.size() == 1)
        testo +=
            " la sotto" + ParolaCartella() + ": " + PercorsoParlato("", NomeDaFormatoFisso(cartelle[0].nome));
    if (cartelle.size() > 1) testo += TestoNumero(cartelle.size()) + " sotto" + ParolaCartella(true);
    testo += luogo.InRadice() ? ". Confermi di volérlo " : ". Confermi di volérla ";
    testo += operazione == Sgombero::Elimina ? "eliminare" : "svuotare";
    // The reminder about losing the contents is left out at the minimum level of assistance.
    if (LivelloAssistenza < Assistenza::Minima) testo += ", e di volérne pèrdere il contenuto?";
    return testo;
}

// A second question, after the ordinary one, for the root of a drive beyond B. The drive the
// machine starts from gets two more spoken warnings.
bool ConfermaDiscoRigido(const Luogo& luogo) {
    SegnaleErrore();
    ParlaTesto("Attenzione: stai chiedendo di cancellare l'intero disco rigido " + luogo.unita);
    if (luogo.Disco() == machine::drives::bootDrive) {
        ParlaTesto("E' un'operazione da fare solo in casi molto particolari, da parte di un utente esperto.");
        ParlaTesto(
            "Il ≡computer non sarà più in grado di funzionare, finché non sarà installato nuovamente un sistema operativo.");
    }
    return Conferma("Confermi di volér cancellare tutto il disco rigido " + luogo.unita + "?");
}

// F5 shows the contents and then puts the same question again, so looking at them never counts as
// an answer.
bool ConfermaSgombero(Sgombero operazione, const Luogo& luogo, const ContenutoCartella& contenuto) {
    Domanda domanda{.testo = DomandaSgombero(operazione, luogo, contenuto),
                    .tastiLocali = {{"5: Esame del contenuto"}}};
    SegnaleErrore();
    CodiceTasto tasto;
    while ((tasto = FaiDomanda(domanda)) == Tasto::F5) EsameContenuto(luogo);
    // Both are needed: the question closed with Enter and the answer set to yes.
    if (tasto != Tasto::Invio || domanda.risposta != Risposta::Si) return false;
    // An ordinary folder, or the root of drive A or B, needs no more than this; the root of C, for
    // instance, goes on to ConfermaDiscoRigido.
    return !luogo.InRadice() || luogo.Disco() <= 'B' || ConfermaDiscoRigido(luogo);
}

}  // namespace

void ControlloAntivirus(char unita) {
    // The scan is repeated only after an unreadable disk for which the user has found a remedy. An
    // empty result ends the loop and leads to the last message.
    while (const auto esito = Scandisci(unita)) {
        switch (*esito) {
            case Scansione::Pulito: MostraMessaggio("Nessun virus individuàto."); return;
            case Scansione::SenzaMemoria:
                return Avverti("Memòria insufficiènte, per il contròllo antivìrus.");
            case Scansione::VirusInMemoria:
                return Allarme(
                    "Attenzione: è presente un vìrus nella memoria! Spégnere il ≡computer prima possìbile.");
            case Scansione::Interrotta: return Annuncia("Controllo interròtto.");
            // This leaves the switch, not the loop, and goes on to the check of the disk below.
            case Scansione::DiscoIlleggibile: break;
            default: return Allarme("Attenzione: è presente un vìrus!");
        }
        PulisciSchermo();
        const Rimedio rimedio = VerificaDiscoPronto(unita);
        // The user has given up, so no further message follows.
        if (rimedio == Rimedio::Rinuncia) return;
        // A disk that is ready and still cannot be read would be scanned again for ever.
        if (rimedio == Rimedio::NonServe)
            return Avverti(
                std::string("Il controllo antivìrus non è stato eseguito. Il programma antivìrus non è "
                            "riuscito a lèggere il disco: ") +
                unita + ".");
    }
    Avverti("Il controllo antivìrus non è stato eseguito. Il programma antivìrus non risulta presente.");
}

std::optional<EstensioniScelte> MenuEstensioni(std::string_view dove, int elenco) {
    ParlaTesto("Estensioni disponìbili:");
    auto tabella = TabellaEstensioni(elenco);
    Menu menu{.titolo = "estensioni di ≡file disponìbili in " + std::string(dove),
              .modo = ModoMenu::Selezione};
    for (const auto& [estensione, gruppo] : tabella)
        menu.voci.push_back(estensione + Parte::Dettagli + gruppo.Dettagli());
    // Enter with no item chosen is treated like Esc.
    Interrotto = ScegliVoceMenu(menu) != Tasto::Invio || menu.scelta == 0;
    if (Interrotto) return std::nullopt;

    std::string nomi;
    int n = 0;
    for (auto& [estensione, gruppo] : tabella) {
        // The menu items were added by going through this same map, so the n-th state character,
        // counted from 1, belongs to the n-th extension.
        gruppo.scelto = CarattereIn(menu.stato, ++n) == StatoVoce::Selezionata;
        if (gruppo.scelto) nomi += (nomi.empty() ? "" : ";") + estensione;
    }
    // A semicolon is there only when at least two extensions were chosen, as in "DOC;TXT", and so
    // decides between singular and plural.
    EstensioniScelte scelte{.frase = (Contiene(nomi, ';') ? "estensioni: " : "estensione: ") + nomi};
    // One character is added for each file, in the order of the list, so the list must not change
    // between the menu and the use of this state.
    for (const VoceElenco& voce : Elenco(elenco))
        scelte.stato += tabella[NomeEstensione(voce)].scelto ? StatoVoce::Normale : StatoVoce::Nascosta;
    return scelte;
}

bool CreaCartellaConAvvisi(std::string_view percorso, std::string_view omonima) {
    // Cleared first, so that an interruption left from before is not taken for a failure of this
    // creation.
    Interrotto = false;
    DimenticaCartellaLetta();
    const std::string cartella = SenzaBarraFinale(percorso);
    for (;;) {
        LeggiErroreCritico();
        // The parents must be there before the folder can be made with the long name of its
        // namesake. The result is not looked at, because CreaPercorso and the check after it
        // settle the outcome.
        if (!omonima.empty() && CreaPercorso(DividiPercorso(cartella).luogo.Intero()) > 0)
            machine::files::makeFolder(cartella, omonima);
        const int esito = CreaPercorso(cartella);
        // Success is judged by what is on the disk, not by the returned code, so a folder that was
        // already there also counts.
        if (TipoPercorso(cartella) == Percorso::Cartella) return true;
        const Rimedio rimedio = GestisciErroreCritico(DiscoDelPercorso(cartella));
        // NonServe means that there is no disk trouble to remedy, so the creation itself failed
        // and its own code is explained. Riprova goes round again; any other remedy ends without
        // this announcement.
        if (rimedio == Rimedio::NonServe) AnnunciaMancataCreazione(cartella, esito);
        if (rimedio != Rimedio::Riprova) return false;
    }
}

void CreaCartella(Luogo& luogo) {
    const std::string etichetta = (luogo.InRadice() ? "" : "Sotto") + ParolaCartella() + " da creare " +
                                  PercorsoParlato("in", luogo.Intero());
    Campo campo{
        .definizione = DefinizioneCampo(128, "D", etichetta), .valore = NomeProposto, .storico = "NUOVADIR"};
    if (ImmettiCampo(campo) == Tasto::Esc || campo.valore.empty()) return;
    // Only the current drive is allowed, so a name for another one is announced as a failed
    // creation before anything is touched.
    if (AltroDisco(campo.valore, luogo))
        return AnnunciaMancataCreazione(Maiuscole(campo.valore), ErroreDos::AccessoNegato);

    const std::string percorso = PercorsoDigitato(luogo, campo.valore);
    // A folder that already exists is announced and then entered like a new one. A file of that
    // name, or a failed creation, leaves the place where it was.
    switch (TipoPercorso(percorso)) {
        case Percorso::Cartella: MostraMessaggio(LaCartella(percorso) + ", è già esistente."); break;
        case Percorso::File:
            MostraMessaggio("Impossìbile creare la " + ParolaCartella() +
                            ", esiste gia' un ≡file con lo stesso nome.");
            return;
        case Percorso::Inesistente:
            if (!CreaCartellaConAvvisi(percorso)) return;
    }
    luogo.cartella = Porzione(percorso, 2);
}

void RinominaCartella(Luogo& luogo) {
    const auto digitato = ChiediNuovoNome(luogo);
    if (!digitato) return;
    // Without its final bar the path splits into the parent and the folder's own name.
    const std::string vecchio = SenzaBarraFinale(luogo.Intero());
    const auto [superiore, vecchioNome] = DividiPercorso(vecchio);
    auto [cartella, nome] = SeparaCartellaNome(*digitato);
    if (ContieneJolly(nome)) nome = ApplicaChiave(nome, vecchioNome);
    // A relative name starts from the parent, not from the folder itself: NUOVI typed for
    // C:\LAVORI\VECCHI gives C:\LAVORI\NUOVI. A path typed before the name moves the folder there.
    const std::string nuovo = PercorsoDigitato(superiore, cartella + nome);

    // The machine keeps a current folder that lies in the renamed one in step with it.
    const DosError errore = machine::files::rename(vecchio, nuovo);
    // Done whether or not the renaming succeeded, so the next reading goes to the disk.
    DimenticaCartellaLetta();
    if (errore == DosError::none)
        luogo.cartella = Porzione(nuovo, 2);
    else
        Avverti(SpiegaMancataRinomina(errore, vecchio, nuovo));
}

void SvuotaOEliminaCartella(Sgombero operazione, Luogo& luogo) {
    luogo.cartella = SenzaBarraFinale(luogo.cartella);
    // A root cannot be removed, so the request becomes an emptying before the question is built,
    // and the question says so.
    if (luogo.InRadice()) operazione = Sgombero::Svuota;
    // The question must name everything that will go, whatever the filter of the caller's list.
    const ContenutoCartella contenuto = EsaminaCartella(luogo.Intero());
    // After an interrupted reading the contents are not fully known, so nothing is asked or
    // deleted.
    if (Interrotto) return;
    if (!contenuto.file.empty() || !contenuto.cartelle.empty()) {
        if (!ConfermaSgombero(operazione, luogo, contenuto) || !CancellaContenuto(luogo.Intero())) return;
    } else if (machine::files::hasUnlistedEntries(luogo.Intero()) && !CancellaContenuto(luogo.Intero())) {
        // Links that no list shows go as in a full folder; whatever else stays is reported there.
        return;
    }
    // Reached only when the folder was empty or has been emptied. The place moves to the parent
    // only if the removal succeeds; otherwise it stays in the folder.
    if (operazione == Sgombero::Elimina && RimuoviCartella(luogo.Intero()))
        luogo.cartella = CartellaSuperiore(luogo.cartella);
}
