/*
 * Takes a text that the reader has converted from its work files to its final name. The hand-back
 * file restores what the slot held before the conversion, while the current slot already describes
 * the new text. The user then keeps the old name, with the original moved aside, or gives another
 * that is tried on the disk. The converted content waits in one work file and its paragraphs in
 * another until the caller installs or discards them, so the slot must be settled before the
 * paragraphs are installed and the pass through Word must come before the text is.
 */
#include "textloader/CONVERTI.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "dialogs/SUBSYS.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"

namespace {

// By the number of the format.
constexpr std::string_view Estensioni[] = {"", "TXT", "WS", "", "WS2", "DOC", "WRI", "DOC", "DOC", "HTM"};
constexpr int FormatoWord6 = 8;

std::string FileConvertito() {
    return CartellaTemp + "AUSILIO.TMP";
}

std::string FileParagrafi() {
    return CartellaTemp + "PARAG.TMP";
}

std::string Descrizione(const TestoNuovo& nuovo) {
    return "convertito in formato " + nuovo.formatoNuovo;
}

// The dot is looked for in the name alone, so one in a folder does no harm. A name without a dot
// keeps all its letters: "C:\DOC.1\LETTERA" with "TXT" gives "C:\DOC.1\LETTERA.TXT".
std::string CambiaEstensione(std::string_view percorso, std::string_view estensione) {
    const auto [cartella, nome] = SeparaCartellaNome(percorso);
    return cartella + nome.substr(0, nome.rfind('.')) + "." + std::string(estensione);
}

// Fills in what the user left out. With the folder "C:\DOC", "LIBRO.TXT" becomes
// "C:\DOC\LIBRO.TXT" and "\LIBRO.TXT" becomes "C:\LIBRO.TXT". The name must be in capitals
// already, because its drive letter is compared with a capital one.
std::string CompletaPercorso(const std::string& cartella, std::string nome) {
    if (Porzione(nome, 2, 2) == ":\\") return nome;
    const char unitaCartella = CarattereIn(cartella, 2) == ':' ? Maiuscola(cartella[0]) : UnitaCorrente();
    if (nome.starts_with(":\\")) return unitaCartella + nome;
    if (nome.starts_with('\\')) return unitaCartella + (":" + nome);

    char unita = unitaCartella;
    if (CarattereIn(nome, 2) == ':') {
        unita = nome[0];
        nome.erase(0, 2);
    }
    // The given folder holds for its own drive only; "A:LIBRO.TXT" beside "C:\DOC" goes to the
    // current folder of A.
    const std::string base =
        !cartella.empty() && unita == unitaCartella ? cartella : unita + (":\\" + CartellaCorrente(unita));
    return base + (base.ends_with('\\') ? "" : "\\") + nome;
}

// The original stays, under another extension; a failure is announced.
bool CreaCopiaBak(const std::string& percorso) {
    if (TipoPercorso(percorso) == Percorso::Inesistente) return true;
    // A text that is itself a .BAK gets .BK1, since under the same name the removal below would
    // delete the text instead of an older copy.
    const std::string copia =
        CambiaEstensione(percorso, Maiuscole(percorso).ends_with(".BAK") ? "BK1" : "BAK");
    machine::files::remove(copia);
    return SpostaFile(percorso, copia) == Esito::Fatto;
}

bool ConservaNome(TestoNuovo& nuovo) {
    nuovo.percorso = nuovo.originale.percorso;
    return CreaCopiaBak(nuovo.percorso);
}

// Only trying tells whether the folder is there, the name is legal and the disk can be written.
bool Scrivibile(const std::string& percorso) {
    if (percorso.find_first_of("*?") != std::string::npos) return false;
    const bool esisteva = TipoPercorso(percorso) != Percorso::Inesistente;
    if (!ApriFileDos(percorso, machine::OpenMode::readWriteOrCreate)) return false;
    // The trial creates a file that was not there, and it must not stay if the user later gives
    // up.
    if (!esisteva) machine::files::remove(percorso);
    return true;
}

// What the user must know before overwriting a text that is loaded.
std::string AvvertenzaCaricato(const DocumentoCaricato& testo) {
    std::string avvertenza = "\rInoltre, è uno dei testi attualmente caricati";
    if (testo.titolo != NomeFileParlato(testo.percorso)) avvertenza += ", intitolàto: " + testo.titolo;
    avvertenza += ".";
    if (testo.Numero(NumeroTesto::Modificato))
        avvertenza += "\rE' stato modificàto, ma non è ancora stato salvàto.";
    return avvertenza;
}

// An existing file stays until the converted text takes its place.
bool AccettaNome(Caricati& caricati, TestoNuovo& nuovo, const std::string& percorso) {
    if (!Scrivibile(percorso)) {
        AnnunciaFileNonScritto(percorso);
        return false;
    }
    // A missing or empty file is accepted without a question.
    if (DimensioneFile(percorso) > 0) {
        // A slot past the last one means that the path is not loaded. The path must come in
        // capitals to match.
        int slot = 1;
        while (slot <= caricati.Conta() && Maiuscole(caricati.Slot(slot).percorso) != percorso) ++slot;
        const bool caricato = slot <= caricati.Conta();
        SegnaleErrore();
        if (!Conferma("Il ≡file: ≡≡" + percorso + "≡, è già esistente." +
                      (caricato ? AvvertenzaCaricato(caricati.Slot(slot)) : "") + " Sovrascrìverlo?")) {
            return false;
        }
        // The loader then reuses this slot instead of loading the same file twice.
        if (caricato) nuovo.slot = slot;
    }
    nuovo.percorso = percorso;
    return true;
}

// Works from the format of the current slot, which is the new one: 9 turns "LETTERA.TXT" into
// "LETTERA.HTM". A number outside the table, negative ones included, or one with no extension
// leaves the name as it is.
std::string NomeProposto(const DocumentoCaricato& testo) {
    const auto formato = static_cast<std::size_t>(testo.Numero(NumeroTesto::Formato));
    if (formato >= std::size(Estensioni) || Estensioni[formato].empty())
        return SeparaCartellaNome(testo.percorso).nome;
    return CambiaEstensione(testo.percorso, Estensioni[formato]);
}

NomeScelto ChiediAltroNome(Caricati& caricati, TestoNuovo& nuovo) {
    const std::string& attuale = nuovo.originale.percorso;
    while (true) {
        Campo campo{.definizione = "128FPNuovo nome del ≡file " + Descrizione(nuovo),
                    .valore = NomeProposto(caricati.Corrente()),
                    .storico = "NUOVONOM"};
        if (ImmettiCampo(campo) == Tasto::Esc || TogliSpazi(campo.valore).empty())
            return NomeScelto::Rinuncia;

        std::string percorso =
            CompletaPercorso(SeparaCartellaNome(attuale).cartella, Maiuscole(TogliSpazi(campo.valore)));
        if (const auto canonico = machine::files::canonicalPath(percorso)) percorso = *canonico;
        // Typing the old name again, even in another spelling, counts as keeping it. If the
        // original cannot be moved aside, the question comes back.
        if (percorso == Maiuscole(attuale) || machine::files::sameFile(percorso, attuale)) {
            if (ConservaNome(nuovo)) return NomeScelto::Conservato;
        } else if (AccettaNome(caricati, nuovo, percorso)) {
            return NomeScelto::Altro;
        }
    }
}

// The work file goes away only after the destination is complete; when it is missing nothing
// happens.
void Installa(const std::string& file, const std::string& destinazione) {
    if (DimensioneFile(file) >= 0 && ComponiFile(destinazione, {file})) machine::files::remove(file);
}

}  // namespace

// The numbers may be spread over several lines, parted by commas or spaces. Lines are taken whole
// until there are at least six numbers, and the next two lines name the old and the new format:
// with "1200,1,7" and "0,0,0" the formats are on lines three and four. Too few numbers use up all
// the lines, so the check for two remaining ones also protects the indexes used below.
std::optional<TestoNuovo> LeggiConversione(const DocumentoCaricato& corrente) {
    constexpr std::size_t QuantiNumeri = 6;
    const std::string file = CartellaTemp + "LUXTORRA.TMP";
    const auto righe = RigheDelFile(file);
    std::vector<int> numeri;
    auto riga = righe.begin();
    for (; riga != righe.end() && numeri.size() < QuantiNumeri; ++riga) {
        for (const auto& numero : Dividi(NormalizzaSpazi(Sostituisci(*riga, ",", " ")), " ")) {
            numeri.push_back(ValoreIntero(numero));
        }
    }
    if (righe.end() - riga < 2 || DimensioneFile(FileConvertito()) < 0) {
        AnnunciaFileMancante(righe.end() - riga < 2 ? file : FileConvertito());
        return std::nullopt;
    }
    machine::files::remove(file);

    TestoNuovo nuovo{
        .originale = corrente, .convertito = true, .formatoOriginale = riga[0], .formatoNuovo = riga[1]};
    // These are the values from before the conversion; they go into the saved original and leave
    // the current slot alone.
    nuovo.originale.Numero(NumeroTesto::Lunghezza) = numeri[0];
    nuovo.originale.Numero(NumeroTesto::Formato) = numeri[1];
    nuovo.originale.Numero(NumeroTesto::Posizione) = numeri[2];
    nuovo.originale.Numero(NumeroTesto::Modificato) = numeri[3];
    return nuovo;
}

NomeScelto NomeFileConvertito(Caricati& caricati, TestoNuovo& nuovo) {
    const FinestraDialogo finestra;
    const std::string nome = SeparaCartellaNome(nuovo.originale.percorso).nome;
    while (true) {
        Domanda domanda{
            .testo = "Il ≡file " + Descrizione(nuovo) + " deve conservare il nome: ≡≡" + nome + "≡?",
            .conEsc = true};
        // Esc goes straight to the question about losing the text. A no, or an original that
        // cannot be moved aside, leads to another name, and giving up there ends at the same
        // question. Unless the loss is confirmed, everything starts again.
        if (FaiDomanda(domanda) != Tasto::Esc) {
            if (domanda.risposta != Risposta::No && ConservaNome(nuovo)) return NomeScelto::Conservato;
            const NomeScelto scelto = ChiediAltroNome(caricati, nuovo);
            if (scelto != NomeScelto::Rinuncia) return scelto;
        }
        if (Conferma("Confermi di voler pèrdere il ≡file " + Descrizione(nuovo))) return NomeScelto::Rinuncia;
    }
}

void OffriConversioneCompleta(DocumentoCaricato& testo) {
    if (testo.Numero(NumeroTesto::Formato) != FormatoWord6) return;
    const std::string windows = PercorsoProgramma("WIN.COM"), word = PercorsoProgramma("WINWORD.EXE");
    if (windows.empty() || word.empty() || !Conferma("Vuoi una conversiòne complèta, in formàto Word 6 ?"))
        return;

    MostraMessaggio("Attèndere. Accesso temporàneo in Wìndows.");
    // Word's /M switch runs a macro, and this file carries the path of the converted text. It is
    // removed even when Windows could not be started.
    const std::string richiesta = "C:\\CNVWORD.TMP";
    if (!ScriviInteroFile(richiesta, FileConvertito() + FineRiga)) return AnnunciaFileNonScritto(richiesta);
    const auto esito = EseguiComandoScambio(windows + "WIN " + word + "WINWORD " + CartellaProgrammi +
                                            "NAVRO.DOT /MConverteTestoInWord");
    machine::files::remove(richiesta);
    if (!esito.started()) return SegnalaMancatoAvvio(esito.error);

    // With length 0 the slot is passed over when a block looks for a loaded destination.
    testo.Numero(NumeroTesto::Lunghezza) = 0;
    SegnaleErrore();
    MostraMessaggio("Conversiòne completàta");
}

void InstallaTestoConvertito(Caricati& caricati, const TestoNuovo& nuovo) {
    if (!nuovo.convertito) return;
    Installa(FileConvertito(), nuovo.percorso);
    // The index goes to the path kept in the receiving slot's third line, and only if that slot is
    // marked as having one.
    if (nuovo.slot && caricati.Slot(nuovo.slot).Numero(NumeroTesto::ConIndice)) {
        Installa(CartellaTemp + "INDICE.TMP", caricati.Slot(nuovo.slot).terzaRiga);
    }
}

void InstallaParagrafi(const TestoNuovo& nuovo) {
    if (!nuovo.convertito) return;
    // The old aids go even when no new paragraphs exist, because they describe the content that
    // has been replaced.
    machine::files::remove(FileDelloSlot("PARAG", nuovo.slot));
    machine::files::remove(FileDelloSlot("INDIC", nuovo.slot));
    if (DimensioneFile(FileParagrafi()) >= 0) SpostaFile(FileParagrafi(), FileDelloSlot("PARAG", nuovo.slot));
}

void ScartaParagrafi(const TestoNuovo& nuovo) {
    if (nuovo.convertito) machine::files::remove(FileParagrafi());
}
