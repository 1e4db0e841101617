/*
 * Runs the menu of operations on the files selected on the current side, and shows it again until
 * an operation reports that the work is done. MenuOperazioniFile examines the selection afresh in
 * each round, has ScegliOperazione ask for an item and passes it to EseguiOperazione. The answer
 * decides what follows: Seguito::Ricomincia opens the menu again, Seguito::Termina closes it.
 * Renaming and deleting update the shared list and SelezioneLato as they go, so a round that
 * follows an interruption starts from the real state. Interrotto tells the caller that the user
 * gave up.
 */
#include "filemanager/OPERFILE.h"

#include <algorithm>

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/CODICI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FORMATO.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "filemanager/AVANZA.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/ESTRAI.h"
#include "filemanager/GSC.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/OPERAPRI.h"
#include "filemanager/OPERCOPI.h"
#include "filemanager/SCRIFILE.h"
#include "filemanager/SUBFILE1.h"
#include "filemanager/SUBZELDO.h"
#include "filemanager/TRASFERI.h"
#include "filemanager/VARZELDO.h"
#include "filemanager/ZIP.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

namespace attribute = machine::attribute;

// Says what is selected, and gives the title of the menu.
std::string AnnunciaSelezionati(const Selezionati& file) {
    // The sentences below put no blank before the count, so they rely on TestoNumero to begin with
    // one, just as the singular wording begins with its own.
    const std::string quanti = TestoNumero(file.Conta()) + " ≡file" + file.genere;
    if (file.Conta() == 1) {
        const std::string quale = " ≡file" + file.genere + ": " + LatoParlato("") + ",≡≡" + file.nome + "≡";
        ParlaTesto("Selezionato il" + quale + ".");
        return "Menù operazione sul" + quale;
    }
    ParlaTesto(file.Conta() == 0 ? "Nessùn ≡file selezionàto " + LatoParlato("in")
                                 : "Selezionàti" + quanti + ", " + LatoParlato("in") + ".");
    return "Menù operazione su" + quanti + ", selezionàti " + LatoParlato("in");
}

// Tasto::Invio with the item, Tasto::Esc or Tasto::Tab.
CodiceTasto ScegliOperazione(const Selezionati& file, Operazione& voce) {
    // Worked out before the loop, since it also speaks: a menu reopened after F5 keeps its title
    // without announcing the selection again.
    const std::string titolo = AnnunciaSelezionati(file);
    TastiLocali tasti{{"5: ≡Byte totali selezionàti"}};
    if (ModoPannelli == Pannelli::Due) tasti.voci.push_back("31: Scambio " + ParolaCartella(true));
    // The file's name is given to the menu texts just when one of the two run items is on offer;
    // otherwise its place stays empty.
    const bool eseguibile = file.Offerta(Operazione::Esegui) || file.Offerta(Operazione::EseguiConComando);
    for (;;) {
        MemorizzaTabellaTesti({"", eseguibile ? NomeSenzaEstensione(file.nome) : "", LatoParlato("in")});
        MenuFile menu{.nome = "OPERFILE",
                      .titolo = titolo,
                      .stato = file.operazioni,
                      .scelta = static_cast<int>(voce),
                      .tastiLocali = tasti};
        const CodiceTasto tasto = MenuDaFile(menu);
        // A choice of 0 counts as Esc whatever key came back, and leaves `voce` as it was.
        if (menu.scelta == 0) return Tasto::Esc;
        voce = static_cast<Operazione>(menu.scelta);
        // Other keys go round again, and since `voce` already holds the current item the menu
        // reopens on it.
        if (tasto == Tasto::Invio || tasto == Tasto::Esc || tasto == Tasto::Tab) return tasto;
        if (tasto == Tasto::F5) AnnunciaByteTotali();
    }
}

// False, once the user knows why, when the file keeps its name.
bool RinominaFile(const std::string& vecchio, const std::string& nuovo) {
    const std::string soggetto = "Il ≡file: ≡≡" + nuovo + "≡, ";
    // Looked up once, outside the retry loop, so that trying again after a disk error does not ask
    // a second time about overwriting.
    const bool esiste = TipoPercorso(nuovo) == Percorso::File;
    if (esiste) {
        SegnaleErrore();
        if (!Conferma(soggetto + "è già esistente. Sovrascrìverlo?")) return false;
        if (FileProtetto(nuovo)) {
            SegnaleErrore();
            MostraMessaggio(soggetto + "è protetto e non può essere sovrascritto. Impossìbile continuare.");
            return false;
        }
    }
    for (;;) {
        // Three ways out of an error: Riprova tries again, NonServe means that no remedy applies
        // and the failure is announced, anything else gives up without a further message.
        if (CambiaNome(vecchio, nuovo, esiste) == machine::DosError::none) return true;
        const Rimedio rimedio = GestisciErroreCritico(DiscoDelPercorso(nuovo));
        if (rimedio == Rimedio::NonServe) AnnunciaOperazioneImpossibile();
        if (rimedio != Rimedio::Riprova) return false;
    }
}

// The list serves again if a later file stops the work.
void RinominaNellElenco(int n, std::string_view nome) {
    VoceElenco voce = ElencoVoce(Lato, n);
    voce.nome = NomeInFormatoFisso(nome);
    const auto& elenco = Elenco(Lato);
    // An entry that already bears the new name stands for the file just overwritten, so it is
    // hidden. The search must come before SostituisciVoce, or it could find the renamed entry
    // itself. Entries are numbered from 1 but their states from 0: the distance from begin() is
    // already the index wanted.
    if (const auto sostituito = std::ranges::find(elenco, voce.nome, &VoceElenco::nome);
        sostituito != elenco.end())
        SelezioneLato[Lato][sostituito - elenco.begin()] = StatoVoce::Nascosta;
    SostituisciVoce(Lato, n, voce);
}

// One typed name or pattern serves the whole selection. Esc, a refused name or a failure returns
// to the menu, and files renamed up to that point stay renamed.
Seguito RinominaSelezionati(const Selezionati& file) {
    const std::string quali = file.Conta() == 1 ? "del ≡file: " + file.nome : "dei ≡file selezionati";
    Campo campo{.definizione = DefinizioneCampo(12, "FJ", "Nuovo nome " + quali), .storico = "RINOMFIL"};
    if (ImmettiCampo(campo) == Tasto::Esc) return Seguito::Ricomincia;
    // Without a wildcard the second file would be given the name that the first has just taken.
    if (file.Conta() > 1 && !ContieneJolly(campo.valore)) {
        SegnaleErrore();
        MostraMessaggio(
            "Errore. I ≡file selezionàti sono più di uno. Non è possìbile assegnare a tutti lo stsso nome. "
            "Per fare una rinominazione collettìva, bisogna fare uso dei caratteri ≡jolly: ≡?≡, o: ≡*≡");
        return Seguito::Ricomincia;
    }
    for (const int n : file.voci) {
        const std::string nome = ApplicaChiave(campo.valore, NomeVoceElenco(Lato, n));
        const std::string vecchio = PercorsoDelFile(n), nuovo = PercorsoCompleto(LuogoLato[Lato], nome);
        // A file that keeps its name is skipped; RinominaFile would find the file itself at the
        // destination and ask whether to overwrite it.
        if (nuovo == vecchio) continue;
        if (!RinominaFile(vecchio, nuovo)) return Seguito::Ricomincia;
        RinominaNellElenco(n, nome);
        // Keeps the path in ParametroTesto pointing at the file after the change of name. That
        // text may be in small letters, hence the conversion before comparing.
        if (Maiuscole(ParametroTesto) == vecchio) ParametroTesto = nuovo;
        SorteFileDato = CodiceCaricatore::Spostato;
    }
    return Seguito::Termina;
}

// Looks at a key already pressed. With none waiting the comparisons are all false and the deletion
// goes on.
bool CancellazioneInterrotta() {
    const auto tasto = TastoInAttesa();
    if (tasto == Tasto::F1) Annuncia("Cancellazione ≡file in corso");
    if (tasto == Tasto::Esc) ParlaTesto("Cancellazione ≡file interrotta");
    return tasto == Tasto::Esc;
}

// Refusing the confirmation closes the menu; a stop or a failure on the way brings it back.
Seguito CancellaSelezionati(const Selezionati& file) {
    const std::string quali =
        file.Conta() == 1 ? " il ≡file: ≡≡" + file.nome + "≡" : TestoNumero(file.Conta()) + " ≡file";
    SegnaleErrore();
    if (!Conferma("Confermi di volér cancellare" + quali + ", " + LatoParlato("da"))) return Seguito::Termina;

    // Counts the files really deleted. With three selected and one failure it ends at 2, which is
    // less than 3, so the menu returns.
    int cancellati = 0;
    for (const int n : file.voci) {
        if (CancellaFile(PercorsoDelFile(n))) {
            ++cancellati;
            SelezioneLato[Lato][n - 1] = StatoVoce::Nascosta;
            SorteFileDato = CodiceCaricatore::Cancellato;
        }
        // The keyboard is not consulted after the last file: an Esc at that point would announce
        // an interruption when nothing is left to interrupt.
        if (Interrotto || AbbandonaMenu || (n != file.voci.back() && CancellazioneInterrotta()))
            return Seguito::Ricomincia;
    }
    // The menu then names what is left.
    if (cancellati < file.Conta()) return Seguito::Ricomincia;
    ParlaTesto(cancellati == 1 ? "≡File cancellato." : "≡File cancellati.");
    SegnaleErrore();
    return Seguito::Termina;
}

// The same attributes are handed over for each file, archive with or without read-only, whatever
// the file had before.
Seguito ImpostaProtezione(const Selezionati& file, bool protetti) {
    const machine::Attributes attributi =
        attribute::archive | (protetti ? attribute::readOnly : attribute::none);
    bool tutti = true;
    for (const int n : file.voci) {
        // The &= evaluates the call even after a failure, so one file that refuses does not keep
        // the following ones from being tried.
        tutti &= ImpostaAttributi(PercorsoDelFile(n), attributi);
        if (Interrotto) break;
    }
    if (!tutti) return Seguito::Ricomincia;
    ParlaTesto(std::string("Protezione ") + (protetti ? "applicata." : "eliminata"));
    return Seguito::Termina;
}

Seguito ModificaSelezione() {
    // A side with no entries is set on its folder first, so that the menu has a list to show.
    if (NumVociLato(Lato) == 0) ImpostaLato(LuogoLato[Lato]);
    SceltaElenco elenco{.elenco = Lato,
                        .titolo = "Lista ≡file " + LatoParlato("in") + ".",
                        .luogo = LuogoLato[Lato],
                        .multipla = true,
                        .stato = SelezioneLato[Lato],
                        .ordinamento = OrdinamentoLato[Lato]};
    MenuElencoFile(elenco);
    // A request to move to another folder is dropped here, because this menu goes back to the
    // operations and does not follow it.
    RichiestaNavigazione = Risalita::Nessuna;
    SelezioneLato[Lato] = elenco.stato;
    OrdinamentoLato[Lato] = elenco.ordinamento;
    return Seguito::Ricomincia;
}

Seguito EseguiOperazione(Operazione voce, const Selezionati& file) {
    switch (voce) {
        case Operazione::Consulta:
        case Operazione::EstraiScelti: return ConsultaArchivio(file, voce == Operazione::EstraiScelti);
        case Operazione::EstraiTutto: return EstraiTutto(file);
        case Operazione::Copia:
        case Operazione::Sposta: return CopiaOSposta(file, voce == Operazione::Sposta);
        case Operazione::Rinomina: return RinominaSelezionati(file);
        case Operazione::Cancella: return CancellaSelezionati(file);
        case Operazione::Comprimi: return ComprimiFile(Lato, SelezioneLato[Lato]);
        case Operazione::Proteggi:
        case Operazione::TogliProtezione: return ImpostaProtezione(file, voce == Operazione::Proteggi);
        case Operazione::Leggi:
        case Operazione::Scrivi: return CaricaDocumenti(file, voce);
        case Operazione::Ascolta:
        case Operazione::Esegui:
        case Operazione::EseguiConComando:
        // With more than one file all four items lead to AscoltaSelezionati, which is given no
        // argument; the item chosen matters for a single file.
        case Operazione::ApriCon: return file.Conta() > 1 ? AscoltaSelezionati() : EseguiFile(file, voce);
        case Operazione::Trasmetti: TrasmettiFile(Lato, SelezioneLato[Lato]); break;
        case Operazione::Elenca:
            RivediSelezione("≡file selezionati " + LatoParlato("in"), Lato, SelezioneLato[Lato]);
            return Seguito::Ricomincia;
        case Operazione::ModificaSelezione: return ModificaSelezione();
        // Has the same effect for the caller as Esc in the menu: the loop ends with Interrotto
        // set.
        case Operazione::Abbandona: Interrotto = true; break;
        default: break;
    }
    return Seguito::Termina;
}

}  // namespace

// `voce` outlives each round, so a menu that comes back starts on the item just used.
void MenuOperazioniFile(Operazione voce) {
    for (;;) {
        // Gives each entry of the list a state, since the operations index the states by entry
        // number less one.
        SelezioneLato[Lato].resize(NumVociLato(Lato), StatoVoce::Normale);
        const Selezionati file = EsaminaSelezionati();
        ByteTotali = ContaByteSelezionati(Lato, SelezioneLato[Lato]);
        const CodiceTasto tasto = ScegliOperazione(file, voce);
        // Also clears what an earlier round left, because the operations test Interrotto to know
        // whether to stop.
        Interrotto = tasto == Tasto::Esc;
        if (Interrotto) return;
        if (tasto == Tasto::Tab) {
            Lato = AltroLato();
            // With nothing selected over there the menu closes, but Lato stays on the other side
            // and Interrotto stays false.
            if (FileSelezionati().empty()) return;
            continue;
        }
        // Recorded before the operation, while the path is still the one chosen. The direct choice
        // of a file uses the same history for its field.
        if (file.Conta() == 1) AggiungiAStorico(FileStorico("SCDIRET"), PercorsoDelFile(file.voci.front()));
        const Seguito seguito = EseguiOperazione(voce, file);
        AggiornaElenco();
        if (seguito == Seguito::Termina) return;
    }
}

// Shows a total counted beforehand; ByteTotali must be up to date when this is called.
void AnnunciaByteTotali() {
    MostraMessaggio("≡Byte totali selezionati: " + FormattaNumero(ByteTotali));
}

void RivediSelezione(std::string titolo, int elenco, std::string_view selezione) {
    // Lasts until the function returns, and so covers the whole time that the menu is open.
    const ElencoInUso inUso(elenco);
    Menu menu{.titolo = std::move(titolo),
              .conta = ContaVoci(elenco),
              .stato = StatoVoci(selezione),
              .modo = ModoMenu::Selezionate,
              .tipo = TipoElenco::File};
    // The outcome is ignored and the states in the menu are its own, so looking through the list
    // does not alter the caller's selection.
    ScegliVoceMenu(menu);
}
