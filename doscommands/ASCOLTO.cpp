#include "doscommands/ASCOLTO.h"

#include "dialogs/AVVISI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "filemanager/AVANZA.h"
#include "filemanager/ESTERNI.h"
#include "platform/console.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

const std::string Aiutante = "SHELL.COM";
// The room that the helper has for the texts that it speaks during the playback.
constexpr int SpazioAnnuncio = 128, SpazioAiuto = 256;

enum class Ripresa { Abbandonare = 1, Riascoltare, Successivo, Precedente, AScelta };

// With its folder; "" when the file has none, or it is not known where it is.
std::string Riproduttore(const std::string& file) {
    constexpr std::pair<std::string_view, std::string_view> riproduttori[] = {
        {".MID", "PMIDI.EXE"}, {".WAV", "PLANY.EXE"}, {".MP3", "DOSAMP.EXE"}};
    for (const auto& [estensione, programma] : riproduttori) {
        if (!file.ends_with(estensione)) continue;
        const std::string cartella = PercorsoProgramma(programma);
        if (!cartella.empty()) return cartella + std::string(programma);
    }
    return {};
}

std::string AiutoAscolto(const std::string& file) {
    const std::string aiuto =
        "Esc: Interruziòne ascòlto. F 1: Nome del fàil. F 9: Percentuàle di fàil ascoltàti.";
    if (!file.ends_with(".MID")) return aiuto;
    return aiuto +
           " Sòpra: Auménta il tempo. Sòtto: Ridùce il tempo. Dèstra: Traspòne in alto. Sinìstra: Traspòne in basso. Spàzio: Pàusa. C: Contìnua. M: Cambia il mappatòre.";
}

std::string AnnuncioAscolto(const std::string& file) {
    const char* inizio = LivelloAssistenza == Assistenza::Massima ? "è in corso l'ascòlto del "
                         : LivelloAssistenza == Assistenza::Media ? "Ascòlto del "
                                                                  : "";
    return inizio + ("fàil: " + NomeFileParlato(file) + ".");
}

std::string PerCento(std::int64_t parte, std::int64_t tutto) {
    return TestoNumero(tutto > 0 ? parte * 100 / tutto : 0) + " per cento.";
}

std::string ConLunghezza(const std::string& testo, int spazio) {
    return Byte16(Lunghezza(Sinistra(testo, spazio))) + AllineaSinistra(testo, spazio);
}

void EseguiConShell(const std::string& riproduttore, const std::string& file,
                    const std::string& percentuale) {
    ScriviStatoSintesi(Aiutante, ConLunghezza(AnnuncioAscolto(file), SpazioAnnuncio) +
                                     ConLunghezza(AiutoAscolto(file), SpazioAiuto) +
                                     ConLunghezza(percentuale, Lunghezza(percentuale)));
    EseguiComandoScambio(CartellaProgrammi + Aiutante + " " + riproduttore + "# " + file);
}

// The key to act on before the next file. Of those meant for the player only Esc counts.
std::optional<CodiceTasto> Riproduci(const SorgenteVoci& lista, int n) {
    const std::string file = lista.Voce(n), riproduttore = Riproduttore(file);
    if (riproduttore.empty() || DimensioneFile(CartellaProgrammi + Aiutante) <= 0) return TastoInAttesa();

    SvuotaTastiera();
    const auto segno = machine::keyboard::mark();
    machine::console::writeLine(file);
    EseguiConShell(riproduttore, file, PerCento(n, lista.Conta()));
    machine::keyboard::rewind(segno);
    while (const auto tasto = LeggiTasto())
        if (TastoEsc(*tasto)) return Tasto::Esc;
    return std::nullopt;
}

// The file to go on with; nothing to give up.
std::optional<int> DopoInterruzione(const SorgenteVoci& lista, int n) {
    ParlaTesto("Interruziòne.");
    const auto scelta = ScegliTra(
        "Interruziòne ascòlto del ≡file: ≡≡" + lista.Voce(n),
        {"Abbandonàre" + Parte::Tasto + "15", "Riascoltàre", n < lista.Conta() ? "≡File successìvo" : "",
         n > 1 ? "≡File precedènte" : "", "≡File a scélta"});
    switch (scelta ? static_cast<Ripresa>(*scelta) : Ripresa::Abbandonare) {
        case Ripresa::Riascoltare: return n;
        case Ripresa::Successivo: return n + 1;
        case Ripresa::Precedente: return n - 1;
        case Ripresa::AScelta: return MenuDeiSelezionati(lista, ModoMenu::Scelta, n);
        default: return std::nullopt;
    }
}

void AnnunciaAvanzamento(const SorgenteVoci& lista, int n, CodiceTasto tasto) {
    const std::int64_t letti = lista.inizi[n - 1] + lista.Voce(n).size() + FineRiga.size();
    MostraMessaggio(tasto == Tasto::F9 ? PerCento(n, lista.Conta())
                                       : "Ascòlto ≡file," + PerCento(letti, lista.contenuto.size()));
}

}  // namespace

int MenuDeiSelezionati(const SorgenteVoci& lista, ModoMenu modo, int scelta) {
    const SorgenteInUso sorgente{lista};
    Menu menu{.titolo = "≡file selezionàti",
              .conta = lista.Conta(),
              .scelta = scelta,
              .modo = modo,
              .tipo = TipoElenco::FileConPercorso};
    ScegliVoceMenu(menu);
    return menu.scelta;
}

void AscoltaFile(const SorgenteVoci& lista) {
    PulisciSchermo();
    for (int n = 1; n >= 1 && n <= lista.Conta() && !AbbandonaMenu;) {
        const auto tasto = Riproduci(lista, n);
        if (tasto) SvuotaTastiera();
        if (tasto == Tasto::Esc) {
            n = DopoInterruzione(lista, n).value_or(0);
            continue;
        }
        if (tasto) AnnunciaAvanzamento(lista, n, *tasto);
        ++n;
    }
}
