#include "doscommands/ARGOMENT.h"

#include <optional>

#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "doscommands/AIUTO.h"
#include "filemanager/DOPONAVR.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/SELDISCO.h"
#include "filemanager/SELFILE.h"
#include "filemanager/SELFILE1.h"
#include "platform/drives.h"
#include "speech/TESTO.h"

namespace {

// A file of the folder that the folder menu has just read; "" when none is chosen.
std::string ScegliDallElenco(const SceltaCartella& cartella, const std::string& titolo) {
    SceltaElenco elenco{.elenco = cartella.elenco,
                        .titolo = titolo + " " + PercorsoParlato("in", cartella.luogo.Intero()) + ".",
                        .luogo = cartella.luogo};
    const CodiceTasto tasto = MenuElencoFile(elenco);
    RichiestaNavigazione = Risalita::Nessuna;
    return tasto == Tasto::Invio ? elenco.nome : "";
}

// In full and with its final "\"; nothing when the path is not that of a folder.
std::optional<std::string> CartellaIndicata(std::string_view percorso) {
    const auto reale = percorso.empty() ? std::nullopt : PercorsoReale(SenzaBarraFinale(percorso));
    if (!reale || !machine::files::info(*reale)->isFolder()) return std::nullopt;
    return ConBarraFinale(*reale);
}

}  // namespace

bool ScegliCartellaCorrente(std::string& comando) {
    SceltaCartella cartella{.modo = ModoCartella::Programma, .luogo = LuogoCorrente()};
    if (MenuCartella(cartella) != Tasto::Invio) return false;
    machine::drives::changeFolder(cartella.luogo.Intero());

    std::string nome;
    switch (cartella.azione) {
        case AzioneCartella::Ricerca: return AggiungiFileCercato(comando);
        case AzioneCartella::UnicoFile: nome = NomeVoceElenco(cartella.elenco, 1); break;
        case AzioneCartella::ElencoCompleto: nome = ScegliDallElenco(cartella, "≡file eseguibili"); break;
        default: break;
    }
    if (nome.empty()) return false;
    comando = AllaLettera(PercorsoCompleto(cartella.luogo, nome)) + " ";
    return true;
}

bool AggiungiFileCercato(std::string& comando) {
    RichiestaRicerca richiesta{.luogo = LuogoCorrente()};
    const std::string trovato = RicercaFile(richiesta);
    if (Interrotto) return false;
    if (!comando.empty() && !comando.ends_with(' ')) comando += ' ';
    comando += AllaLettera(VoceDaTesto(trovato).nome) + " ";
    return true;
}

bool AggiungiArgomentoGuidato(std::string& comando) {
    SceltaCartella cartella{.modo = ModoCartella::SceltaCartella, .luogo = LuogoCorrente()};
    const auto disco = ScegliDisco(cartella.luogo.Disco());
    if (!disco) return false;
    if (disco->unita != cartella.luogo.Disco() || disco->allaRadice)
        cartella.luogo = {{disco->unita}, Radice};
    const std::string inizio = SenzaSpaziFinali(comando) + " ";
    comando = inizio + disco->unita + ":";

    if (MenuCartella(cartella) != Tasto::Invio) return true;
    comando = inizio + AllaLettera(cartella.luogo.Intero());

    const std::string nome = ScegliDallElenco(cartella, "Lista ≡file");
    if (!nome.empty()) comando = ConBarraFinale(comando) + AllaLettera(nome) + " ";
    return true;
}

bool ScegliEseguibile(std::string& comando) {
    const std::string parola = ParolaComando(comando);
    auto cartella = CartellaIndicata(parola);
    if (!cartella) cartella = CartellaIndicata(SeparaCartellaNome(parola).cartella);
    RichiestaFile richiesta{.percorso = cartella.value_or(ConBarraFinale(LuogoCorrente().Intero())),
                            .tipo = Filtro::Programmi,
                            .modo = ModoScelta::ElencoCompleto};
    const std::string percorso = ScegliFile(richiesta);
    if (percorso.empty()) return false;
    comando = AllaLettera(percorso) + " ";
    return true;
}
