#include "doscommands/COMANDI.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "doscommands/AIUTO.h"
#include "doscommands/ARGOMENT.h"
#include "doscommands/SINTASSI.h"
#include "filemanager/DOPONAVR.h"
#include "filemanager/SUBPERIF.h"
#include "platform/drives.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int LunghezzaComando = 128, LunghezzaNomeComando = 8;
constexpr CodiceTasto TastoComandi = Tasto::F5, TastoSintassi = Tasto::F6, TastoOpzioni = Tasto::F7,
                      TastoUso = Tasto::F8, TastoArgomento = Tasto::F9, TastoEseguibili = Tasto::F10;

TastiLocali TastiDellaRiga() {
    using Parte::Dettagli;
    return {{
        "5: Menù comandi DOS" + Dettagli +
            "Consènte di consultàre un elènco dei possìbili comandi DOS, e di scèglierne uno",
        "6: Consulta sintassi del comando impostato" + Dettagli +
            "Spiega il modo corretto di impostare la scrittura degli argomenti del comando che è stato scritto nel campo",
        "7: Menù opzioni del comando impostato",
        "8: Spiegazioni uso comando impostato",
        "9: Scèlta guidàta argoménto del comando" + Dettagli +
            "Permette di consultare i contenuti dei dischi e delle " + ParolaCartella(true) +
            ", per comporre automaticamente l'argomento su cui dovrà agire il comando impostato",
        "10: Menù ≡file eseguibili" + Dettagli +
            "Consultazione di un menù che elenca i ≡file eseguibili contenuti nella " + ParolaCartella() +
            " corrente, e scèlta di uno di essi come comando",
        "^P: Attiva o disattiva l'utilizzo del programma: PARLA" + Dettagli +
            "Se attivato, il programma: PARLA, verrà caricato per gestire il comando DOS che sarà eseguito",
        "^R: Ricerca ≡file",
        "*D: Lettura " + ParolaCartella() + " corrente",
        "^D: Scèlta " + ParolaCartella() + " corrente",
    }};
}

TastiLocali TastiDelMenuComandi() {
    using Parte::Dettagli;
    return {{
        "6: Consulta sintassi del comando" + Dettagli +
            "Spiega il modo corretto di impostare la scrittura degli argomenti del comando",
        "7: Menù opzioni del comando" + Dettagli +
            "Consente di consultare, e di selezionare per immetterle nel comando, le opzioni disponibili per il comando attualmente selezionato",
        "8: Spiegazioni uso del comando",
    }};
}

// True when a command was chosen.
bool MenuComandiDos(std::string& comando) {
    const auto righe =
        RigheDelFile(CartellaProgrammi + "GUIDA\\DOS" + Sostituisci(VersioneDos(), ".", "_") + ".DAT");
    if (righe.empty()) {
        ParlaTesto("DOS versione: " + VersioneDos() +
                   ". Lista comandi non prevista per questa versione di DOS.");
        return false;
    }
    Menu menu{.titolo = "comandi DOS",
              .voci = righe,
              .larghezza = LunghezzaNomeComando | VociOrdinate,
              .tastiLocali = TastiDelMenuComandi()};
    if (const std::string parola = ParolaComando(comando); !parola.empty()) {
        menu.scelta = ContaVoci(menu);  // the search goes on from here, and so starts at the top
        menu.scelta = CercaVocePerLettere(menu, parola);
    }
    for (int conOpzioni = 0;;) {
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        if (tasto == Tasto::Esc || menu.scelta == 0) return false;
        const std::string nome = SenzaSpaziFinali(Sinistra(righe[menu.scelta - 1], LunghezzaNomeComando));
        switch (tasto) {
            case Tasto::Invio:
                comando = menu.scelta == conOpzioni ? menu.voci[conOpzioni - 1] : nome;
                return true;
            case TastoSintassi:
                SpiegaSintassi(nome);
                menu.scelta = -menu.scelta;
                break;
            case TastoOpzioni:
                comando = nome;
                if (!MenuOpzioniComando(comando)) break;
                conOpzioni = menu.scelta;
                menu.voci = righe;
                menu.voci[conOpzioni - 1] = comando;
                break;
            case TastoUso: SpiegaUsoComando(nome); break;
        }
    }
}

// The keys that help to write the command. True when the cursor is to go to its end.
bool ServiTastoDellaRiga(const TastoPremuto& tasto, std::string& comando) {
    if (tasto.testo == "^D") return ScegliCartellaCorrente(comando);
    if (tasto.testo == "^R") return AggiungiFileCercato(comando);
    if (tasto.testo == "*D")
        MostraMessaggio(ParolaCartella() + " corrente: " + PercorsoParlato("", LuogoCorrente().Intero()));
    switch (tasto.codice) {
        case TastoComandi:
            if (!MenuComandiDos(comando)) return false;
            comando += ' ';
            return true;
        case TastoSintassi: SpiegaSintassi(comando); return false;
        case TastoOpzioni: return MenuOpzioniComando(comando);
        case TastoUso: SpiegaUsoComando(comando); return false;
        case TastoArgomento: return AggiungiArgomentoGuidato(comando);
        case TastoEseguibili: return ScegliEseguibile(comando);
        default: return false;
    }
}

// The field cannot edit what goes beyond its length: the next key would overwrite a part of the path.
void CompletaComando(const TastoPremuto& tasto, Campo& campo) {
    std::string comando = campo.valore;
    const bool inFondo = ServiTastoDellaRiga(tasto, comando);
    if (Lunghezza(SenzaSpaziFinali(comando)) > LunghezzaComando)
        return Annuncia("Il comando diventerèbbe troppo lungo.", Annuncio::Errore);
    campo.valore = Sinistra(comando, LunghezzaComando);
    if (inFondo) campo.cursore = Lunghezza(campo.valore) + 1;
}

// "\", "." and ".." are carried out on the spot.
bool CambiaCartella(const std::string& comando) {
    if (comando != "\\" && comando != "." && comando != "..") return false;
    machine::drives::changeFolder(comando == "." ? ".." : comando);
    return true;
}

}  // namespace

std::optional<std::string> RigaComandoDos(ModoComando modo, std::string_view comando) {
    const bool daEseguire = modo == ModoComando::Esecuzione;
    Campo campo{.definizione = DefinizioneCampo(
                    LunghezzaComando, "", daEseguire ? "Comando DOS da eseguire" : "Comando da impostare"),
                .valore = std::string(comando),
                .storico = "QUIRDA",
                .tastiLocali = TastiDellaRiga()};
    for (bool conParla = false;;) {
        const CodiceTasto codice = ImmettiCampo(campo);
        const TastoPremuto tasto{codice, codice < 0 ? campo.testoTasto : ""};
        campo.valore = Maiuscole(campo.valore);
        if (codice == Tasto::Esc) return std::nullopt;

        if (tasto.testo == "^P") {
            conParla = !conParla;
            Annuncia(conParla ? "Attivàto parla" : "Disattivàto parla");
        } else if (codice != Tasto::Invio) {
            CompletaComando(tasto, campo);
        } else if (campo.valore.empty() || CambiaCartella(campo.valore)) {
            campo.valore.clear();
        } else if (daEseguire) {
            ScriviBatchUscita(campo.valore, conParla ? Ausilio::Parla : Ausilio::Nessuno);
        } else {
            return campo.valore;
        }
    }
}

bool ComandoInterno(std::string_view parola) {
    return Contiene(
        "BREAK ECHO CALL EXIT RENAME REN CHCP FOR RMDIR RD CHDIR CD SET CLS IF COPY LOADHIGH LH TIME CTTY MKDIR MD TYPE DATE PATH VER DEL ERASE PAUSE VERIFY DIR PROMPT VOL ",
        Maiuscole(parola) + " ");
}
