#include "doscommands/TROVATI.h"

#include <algorithm>
#include <map>
#include <set>

#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/FILESEL.h"
#include "speech/TESTO.h"

namespace {

constexpr CodiceTasto CartellaPrecedente = Tasto::Alt(Tasto::Sopra),
                      CartellaSuccessiva = Tasto::Alt(Tasto::Sotto);

// The index of the hits in each order that has been asked for; Nessuno is that of the search.
using Indici = std::map<Ordinamento, std::vector<std::uint32_t>>;

TastiLocali TastiDeiTrovati(const RichiestaRicerca& richiesta) {
    const bool perCartella = richiesta.ordinamento <= Ordinamento::Nome;
    return {{
        perCartella ? "323: " + ParolaCartella() + " precedente" : "",
        perCartella ? "333: " + ParolaCartella() + " successiva" : "",
        "4: ordinamento per " + ParolaCartella(),
        "5: ordinamento per nome",
        "6: ordinamento per lunghezza",
        "7: ordinamento per data e ora",
        richiesta.tipo == Filtro::Archivi ? "" : "8: ordinamento per estensione.",
    }};
}

Ordinamento ChiaveDelTasto(CodiceTasto tasto) {
    switch (tasto) {
        case Tasto::F4: return Ordinamento::Nome;
        case Tasto::F5: return Ordinamento::NomeDopoPercorso;
        case Tasto::F6: return Ordinamento::Lunghezza;
        case Tasto::F7: return Ordinamento::DataOra;
        case Tasto::F8: return Ordinamento::Estensione;
        default: return Ordinamento::Nessuno;
    }
}

// The marks stay with their files.
void Riordina(SorgenteVoci& trovati, Ordinamento chiave, Indici& indici, StatoVoci& stato) {
    std::set<std::uint32_t> marcati;
    for (int n = 1; n <= trovati.Conta(); ++n)
        if (CarattereIn(stato, n) == StatoVoce::Selezionata) marcati.insert(trovati.inizi[n - 1]);

    const bool pronto = indici.contains(chiave);
    trovati.inizi = indici[pronto ? chiave : Ordinamento::Nessuno];
    if (!pronto) {
        // What an interrupted sort has done is where the next one starts.
        const bool finito = OrdinaElenco(trovati, chiave);
        indici[finito ? chiave : Ordinamento::Nessuno] = trovati.inizi;
    }

    stato.clear();
    for (const std::uint32_t inizio : trovati.inizi)
        stato += marcati.contains(inizio) ? StatoVoce::Selezionata : StatoVoce::Normale;
}

// The nearest hit of another folder in that direction, else the last one that way.
int InAltraCartella(const SorgenteVoci& trovati, int n, int passo) {
    const auto cartella = [&](int voce) { return SeparaCartellaNome(trovati.Voce(voce)).cartella; };
    const std::string partenza = cartella(n);
    while (n + passo >= 1 && n + passo <= trovati.Conta() && cartella(n) == partenza) n += passo;
    return n;
}

std::string ConsegnaMarcati(const SorgenteVoci& trovati, std::string_view stato) {
    SorgenteVoci marcati;
    for (int n = 1; n <= trovati.Conta(); ++n)
        if (CarattereIn(stato, n) == StatoVoce::Selezionata)
            AggiungiFileALista(marcati, FileDellaLista(trovati, n));
    Interrotto = marcati.Conta() == 0;
    if (marcati.Conta() <= 1) return marcati.Voce(1, LunghezzaCoda);

    // The whole list goes as it is: its order is that of its index.
    Interrotto = !ScriviFileSelezionati(marcati.Conta() == trovati.Conta() ? trovati : marcati);
    if (Interrotto) AnnunciaFileNonScritto(CartellaTemp + "FILESEL.DAT");
    return {};
}

}  // namespace

std::string MenuFileTrovati(SorgenteVoci trovati, const std::string& titolo, RichiestaRicerca& richiesta) {
    const SorgenteInUso sorgente{trovati};
    Indici indici{{Ordinamento::Nessuno, trovati.inizi}};
    richiesta.ordinamento = Ordinamento::Nessuno;
    Menu menu{.titolo = titolo,
              .conta = trovati.Conta(),
              .modo = richiesta.multipla ? ModoMenu::Selezione : ModoMenu::Scelta,
              .tipo = TipoElenco::FileConPercorso};
    for (;;) {
        menu.tastiLocali = TastiDeiTrovati(richiesta);
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        if (const Ordinamento chiave = ChiaveDelTasto(tasto); chiave != Ordinamento::Nessuno) {
            richiesta.ordinamento = chiave;
            Riordina(trovati, chiave, indici, menu.stato);
            menu.scelta = 1;
            menu.larghezza &= ~VociOrdinate;
        } else if (tasto == CartellaPrecedente || tasto == CartellaSuccessiva) {
            menu.scelta = InAltraCartella(trovati, menu.scelta, tasto == CartellaPrecedente ? -1 : 1);
        } else {
            Interrotto = tasto == Tasto::Esc;
            if (Interrotto) return {};
            return richiesta.multipla ? ConsegnaMarcati(trovati, menu.stato)
                                      : trovati.Voce(menu.scelta, LunghezzaCoda);
        }
    }
}
