/*
 * Picks the drive and folder of the other side and brings files there, either straight or through
 * a staging folder when the diskette has to be changed in the same drive. ScegliDestinazione fills
 * an Arrivo; PortaADestinazione then prepares the place, runs the caller's work and, for a new
 * diskette, has the staged files moved on. The place lives in LuogoLato and the outcome in
 * Interrotto, which several steps overwrite, so the order in which it is read matters. Staged
 * files from a move are guarded by a marker file, which SalvaFileSpostati settles before the
 * staging folder is emptied.
 */
#include "filemanager/DESTINA.h"

#include "dialogs/AVVISI.h"
#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/GSC.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/SCRIFILE.h"
#include "filemanager/SELDISCO.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBPERIF.h"
#include "filemanager/SUBZELDO.h"
#include "filemanager/VARZELDO.h"
#include "speech/SUBAUDIO.h"

namespace {

Luogo CartellaDiTransito() {
    const Luogo temporanea = DividiPercorso(CartellaTemp).luogo;
    return {temporanea.unita, UnisciPercorso(temporanea.cartella, "~COPIA~.TMP")};
}

// While this file exists the staging folder holds moved files. It outlives a program that is cut short at
// the change of diskette, and its name is not one of those that are cleared away.
std::string SegnoDiSpostamento() {
    return CartellaTemp + "~SPOSTA~.DAT";
}

// False when moved files are still in the staging folder.
bool SalvaFileSpostati() {
    // Without the marker, whatever is staged is only a copy, so the caller may delete it.
    if (TipoPercorso(SegnoDiSpostamento()) == Percorso::Inesistente) return true;
    const std::string transito = CartellaDiTransito().Intero();
    machine::files::removeFolder(transito);
    // A folder still there after the attempt to remove it is taken to hold files. If they cannot
    // be put in a safe place, the marker stays, so the next call tries again.
    if (TipoPercorso(transito) == Percorso::Cartella &&
        !MettiInSalvo(transito, "Ciò che non è arrivàto sul nuovo disco"))
        return false;
    machine::files::remove(SegnoDiSpostamento());
    return true;
}

// With two panels the other side already names a disk. Otherwise the proposal is A, or the current
// drive for downloaded files.
char UnitaProposta() {
    if (ModoPannelli == Pannelli::Due) return LuogoLato[AltroLato()].Disco();
    return ParametroNumerico == CodiceGestioneFile::Scaricati ? UnitaCorrente() : 'A';
}

// Tries in turn the folder the place already has, the source side's folder on the new drive, that
// drive's current folder and the root. With the source in C:\DATI and A as destination, A:\DATI is
// proposed if A has no folder of its own set and that one exists.
std::string CartellaProposta(const Luogo& luogo) {
    if (!luogo.cartella.empty() && CartellaEsistente(luogo)) return luogo.cartella;
    const std::string& origine = LuogoLato[Lato].cartella;
    if (CartellaEsistente({luogo.unita, origine})) return origine;
    const Luogo corrente = LuogoCorrente(luogo.Disco());
    return CartellaEsistente(corrente) ? corrente.cartella : Radice;
}

// The folder is chosen only after the change, since the choice must show the new diskette. The
// Arrivo is a copy, so the action chosen here does not reach the caller.
bool ConsegnaAlNuovoDisco(Arrivo arrivo) {
    if (!CambioDisco() || !ApriLatoDestinazione(arrivo, false)) return false;
    DiAttendere();
    ByteCopiati = 0;
    // The total is counted again from the staging folder, because this second transfer has its own
    // progress.
    ByteTotali = ContaByteCartella(CartellaDiTransito().Intero());
    Trasferimento trasferimento{.sposta = true};
    CopiaDirectory(trasferimento, CartellaDiTransito(), LuogoLato[AltroLato()]);
    if (Interrotto) return false;
    // The source side looks at the same drive, where its old folder may not exist on the new
    // diskette.
    LuogoLato[Lato].cartella = LuogoLato[AltroLato()].cartella;
    return true;
}

}  // namespace

std::optional<Arrivo> ScegliDestinazione(bool ancheFile, std::string_view parole) {
    MostraMessaggio("Scègli la destinaziòne " + std::string(parole));
    const char origine = LuogoLato[Lato].Disco();
    // The source drive is passed on only when it is A or B; for C and beyond a null character
    // takes its place.
    const auto disco = ScegliDisco(UnitaProposta(), "", origine < 'C' ? origine : '\0');
    Interrotto = !disco;
    if (!disco) return std::nullopt;

    // The marks are those of a list that is no longer the side's.
    SelezioneLato[AltroLato()].clear();
    LuogoLato[AltroLato()].unita = disco->unita;
    Arrivo arrivo{disco->nuovoDisco, disco->allaRadice};
    // Returns before the disk check and the folder choice: the diskette in the drive is still the
    // old one.
    if (arrivo.nuovoDisco) return arrivo;
    if (VerificaDiscoPronto(disco->unita) == Rimedio::Rinuncia || !ApriLatoDestinazione(arrivo, ancheFile))
        return std::nullopt;
    return arrivo;
}

// Proposes a folder, opens the folder menu on the other side and stores the result in LuogoLato
// and in the action. The place is taken from the menu even when the user leaves it without Enter;
// only the result and Interrotto tell the difference.
bool ApriLatoDestinazione(Arrivo& arrivo, bool ancheFile) {
    Luogo& luogo = LuogoLato[AltroLato()];
    luogo.cartella = arrivo.allaRadice ? Radice : CartellaProposta(luogo);
    AggiornaElenco();
    SceltaCartella scelta{.modo = ancheFile ? ModoCartella::Destinazione : ModoCartella::SceltaCartella,
                          .elenco = AltroLato(),
                          .filtro = FiltroElenco[AltroLato()],
                          .luogo = luogo};
    Interrotto = MenuCartella(scelta) != Tasto::Invio;
    luogo = scelta.luogo;
    arrivo.azione = scelta.azione;
    return !Interrotto;
}

// For any action other than the full list and the search, the name is the first entry of the other
// side's list. An empty name, from whichever road, means that nothing was chosen.
std::optional<std::string> ScegliFileDiArrivo(AzioneCartella azione, Filtro tipo) {
    const int lato = AltroLato();
    std::string nome = NomeVoceElenco(lato, 1);
    if (azione == AzioneCartella::ElencoCompleto) {
        SceltaElenco elenco{.elenco = lato,
                            .titolo = "Lista ≡file, " + LatoParlato("in", lato) + ".",
                            .luogo = LuogoLato[lato]};
        nome = MenuElencoFile(elenco) == Tasto::Invio ? elenco.nome : "";
        SeguiRichiestaNavigazione(LuogoLato[lato]);
    } else if (azione == AzioneCartella::Ricerca) {
        RichiestaRicerca ricerca{.luogo = LuogoLato[lato], .tipo = tipo};
        // A search result carries a full path as its name, so it is split. The side moves to the
        // folder found only if there is a name.
        const PercorsoDiviso trovato = DividiPercorso(VoceDaTesto(RicercaFile(ricerca)).nome);
        nome = trovato.nome;
        if (!nome.empty()) LuogoLato[lato] = trovato.luogo;
    }
    Interrotto = nome.empty();
    if (Interrotto) return std::nullopt;
    return nome;
}

bool PortaADestinazione(const Arrivo& arrivo, bool sposta, const std::function<void(Luogo&)>& lavoro) {
    DiAttendere();
    auto destinazione = PreparaDestinazione(arrivo, sposta);
    if (!destinazione) return false;
    ByteCopiati = 0;
    lavoro(*destinazione);
    if (!arrivo.nuovoDisco) {
        // The work receives the place by reference and may change it, for example to the root; the
        // side must follow.
        LuogoLato[AltroLato()] = *destinazione;
        return !Interrotto;
    }

    // Read now, because the delivery overwrites Interrotto.
    const bool inTransito = !Interrotto;
    bool riuscito = inTransito && ConsegnaAlNuovoDisco(arrivo);
    // A move always goes through SalvaFileSpostati, even after a failure: "&=" evaluates it in
    // every case, where "&&" would skip it and leave the files staged. A copy whose delivery fails
    // keeps its staging folder, which the next PreparaDestinazione for a new diskette empties.
    if (sposta)
        riuscito &= SalvaFileSpostati();
    else if (riuscito || !inTransito)
        EliminaCartellaDiTransito();
    Interrotto = !riuscito;
    return riuscito;
}

void AnnunciaFineCopia(bool sposta) {
    SegnaleErrore();
    ParlaTesto(sposta ? "Spostamento terminato." : "Còpia terminata.");
}

std::optional<Luogo> PreparaDestinazione(const Arrivo& arrivo, bool sposta) {
    Interrotto = false;
    if (!arrivo.nuovoDisco) return LuogoLato[AltroLato()];
    const Luogo transito = CartellaDiTransito();
    // The order protects earlier work: if moved files cannot be saved, the chain stops before
    // CancellaContenuto would delete the only ones left. The marker is written last, when the
    // folder is empty and before anything is moved into it.
    Interrotto = !SalvaFileSpostati() || !CreaCartellaConAvvisi(transito.Intero()) ||
                 !CancellaContenuto(transito.Intero());
    if (!Interrotto && sposta && !ScriviInteroFile(SegnoDiSpostamento(), "", FileDiLavoro::Cura::SuDisco))
        AnnunciaOperazioneImpossibile();
    if (Interrotto) return std::nullopt;
    return transito;
}

namespace {

// Asks for the source diskette, or for any other, in the other side's drive until it is there; a wrong one is
// named before the request is made again. A disk without a serial number cannot be told from another.
bool ChiediDisco(bool origine, const std::string& invito, const std::string& errato) {
    // Both requests use this loop. The warning is empty on the first round and is filled only
    // after a wrong disk.
    const std::string unita = LuogoLato[AltroLato()].unita;
    for (std::string avviso;; avviso = "Attenzione. Il disco in " + unita + ", " + errato + ". ") {
        SegnaleErrore();
        Interrotto = MostraMessaggio(avviso + invito + unita + ". Premere un tasto quando pronto.",
                                     Voce::Corrente, Attesa::Tasto) == Tasto::Esc;
        const auto disco = Interrotto ? std::nullopt : EtichettaESeriale(unita[0]);
        if (!disco) return false;
        const bool diOrigine = disco->serial == SerialeDisco && disco->label == EtichettaSorgente;
        // For the new disk, origine is false: finding the source diskette makes diOrigine true,
        // the two differ and the request is repeated. A serial number of 0 is accepted in both
        // directions.
        if (disco->serial == 0 || diOrigine == origine) return true;
    }
}

}  // namespace

bool CambioDisco() {
    return ChiediDisco(false, "Inserire il nuovo disco nell'unità: ", "è ancora il disco di origine");
}

bool RimettiDiscoDiOrigine() {
    return ChiediDisco(true, "Inserire il disco di origine nell'unità: ", "non è il disco di origine");
}

void SalvaLavoriInterrotti() {
    SalvaParcheggio();
    SalvaFileSpostati();
}

void EliminaCartellaDiTransito() {
    // Interrotto is false while cleaning up, so that an earlier give-up is not mistaken for one
    // that happens here. If moved files cannot be saved, the folder is left alone.
    const ValoreTemporaneo esito(Interrotto, false);
    const Luogo transito = CartellaDiTransito();
    if (SalvaFileSpostati() && CartellaEsistente(transito) && CancellaContenuto(transito.Intero()))
        RimuoviCartella(transito.Intero());
}
