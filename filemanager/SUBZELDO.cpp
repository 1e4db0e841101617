#include "filemanager/SUBZELDO.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/AVANZA.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/CONFLITT.h"
#include "filemanager/DISCPIEN.h"
#include "filemanager/FILESEL.h"
#include "filemanager/GSC.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SCRIFILE.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBFILE1.h"
#include "filemanager/VARZELDO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using machine::DosError;
using machine::OpenMode;
namespace files = machine::files;

const Trasferimento* inCorso = nullptr;
bool interruzioneChiesta = false;
// Where the file being copied ends in the run's bytes: its last block is followed at once by the look at the
// keyboard between files, which alone is made.
std::int64_t fineFileInCorso = -1;

// The files of a whole run, which in a tree spans many folders.
struct Bilancio {
    int conta = 0;
    int fatti = 0;
    bool riferito = false;  // the user has already heard how far it came
};

// The progress window and the hook belong to a run for its whole length. A run that stopped says how far
// it came, unless it was only one file.
class CorsaAperta : Guardia {
public:
    CorsaAperta(const Trasferimento& trasferimento, int conta)
        : bilancio{conta}, finestra_(ParoleDi(trasferimento.sposta).titolo), corsa_(inCorso, &trasferimento) {
        Interrotto = false;
    }
    ~CorsaAperta() {
        if (Interrotto && !AbbandonaMenu && !bilancio.riferito && bilancio.conta > 1) {
            SegnaleErrore();
            ParlaTesto(ParoleDi(inCorso->sposta).Interruzione(bilancio.fatti, bilancio.conta));
        }
        AggiornaElenco();
    }

    Bilancio bilancio;

private:
    FinestraAvanzamento finestra_;
    ValoreTemporaneo<const Trasferimento*> corsa_;
    ValoreTemporaneo<bool> interruzione_{interruzioneChiesta, false};
};

// The files that go from one list into one folder, which may change to another disk on the way.
struct Lotto {
    Trasferimento& trasferimento;
    Luogo& destinazione;
    Bilancio& bilancio;
    // The destination's path as a folder, which each file's path begins with, made once for each place.
    Luogo cartellaFatta{};
    std::string cartella{};

    const std::string& Cartella() {
        if (cartellaFatta != destinazione) {
            cartellaFatta = destinazione;
            cartella = UnisciPercorso(destinazione.Intero(), "");
        }
        return cartella;
    }
};

struct FileInCorso {
    VoceElenco origine;  // its name is its path
    std::string destinazione;
    bool sovrascrive = false;
    std::optional<Unione> unione;
    bool rimosso = false;
    std::string nomeLungo;  // of a copy that is to be a new file beside one that only shares its alias
};

enum class Passo { Riprova, Fatto, Saltato, Fermo };

void PuntaAllaDestinazione(Lotto& lotto, FileInCorso& file) {
    const std::string& nuovo = lotto.trasferimento.nuovoNome;
    const std::string_view nome = NomeNelPercorso(file.origine.nome);
    file.destinazione = lotto.Cartella() + Maiuscole(nuovo.empty() ? nome : ApplicaChiave(nuovo, nome));
    file.sovrascrive = lotto.trasferimento.conflitti == Conflitti::Sovrascrivi;
    file.unione.reset();
}

Passo Fallisci(const std::string& messaggio) {
    SegnaleErrore();
    MostraMessaggio(messaggio);
    return Passo::Fermo;
}

Passo OrigineIlleggibile(const FileInCorso& file) {
    return Fallisci("Difètto nel disco: " + Sinistra(file.origine.nome, 1) + ". Impossìbile continuare.");
}

Passo NonScrivibile(const FileInCorso& file) {
    AnnunciaFileNonScritto(file.destinazione);
    return Passo::Fermo;
}

// To skip the only file of the run is to give up.
Passo Salta(const Lotto& lotto) {
    return lotto.bilancio.conta == 1 ? Passo::Fermo : Passo::Saltato;
}

Passo OrigineNonAperta(const Lotto& lotto, FileInCorso& file, DosError errore) {
    const bool assente =
        (errore == DosError::fileNotFound || errore == DosError::pathNotFound) && !LeggiErroreCritico();
    // An earlier run over the same list has moved it.
    file.rimosso = lotto.trasferimento.sposta && assente && TipoPercorso(file.destinazione) == Percorso::File;
    return file.rimosso ? Passo::Saltato : OrigineIlleggibile(file);
}

Passo RisolviConflitto(Lotto& lotto, FileInCorso& file, const machine::FileInfo& presente) {
    Trasferimento& trasferimento = lotto.trasferimento;
    const Conflitto conflitto{
        .sposta = trasferimento.sposta,
        .unico = lotto.bilancio.conta == 1,
        .origine = file.origine,
        .esistente = {file.destinazione, machine::attribute::archive, presente.stamp, presente.size}};
    Decisione decisione{Suggerimento(conflitto)};
    if (trasferimento.conflitti == Conflitti::Aggiorna)
        DiAttendere();
    else
        decisione = ChiediSoluzione(conflitto);

    switch (decisione.soluzione) {
        case Soluzione::Salta: return Salta(lotto);
        case Soluzione::SovrapponiTutti: trasferimento.conflitti = Conflitti::Sovrascrivi; [[fallthrough]];
        case Soluzione::Sovrapponi: file.sovrascrive = true; break;
        case Soluzione::AggiornaTutti: trasferimento.conflitti = Conflitti::Aggiorna; break;
        case Soluzione::Unisci: file.unione = decisione.unione; break;
        case Soluzione::Abbandona: return Passo::Fermo;
    }
    return Passo::Riprova;
}

// What is in the way is another file, which only happens to be listed under the same name.
Passo EvitaEstraneo(FileInCorso& file) {
    const PostoProprio posto = CercaPostoProprio(file.origine.nome, file.destinazione);
    file.nomeLungo = posto.nomeLungo;
    if (posto.percorso.empty() && posto.nomeLungo.empty()) return NonScrivibile(file);
    if (!posto.percorso.empty()) file.destinazione = posto.percorso;
    file.sovrascrive |= posto.nuovo;
    return Passo::Riprova;
}

Passo DestinazioneProtetta(const Lotto& lotto, const FileInCorso& file) {
    // The host may refuse for reasons that no answer would remove.
    if (!FileProtetto(file.destinazione)) return NonScrivibile(file);
    SegnaleErrore();
    if (!Conferma("Il ≡file: ≡≡" + file.destinazione + "≡, esiste già ed è protetto. " +
                  InizialeMaiuscola(ParoleDi(lotto.trasferimento.sposta).tema) + "rlo ugualménte?"))
        return AbbandonaMenu ? Passo::Fermo : Salta(lotto);
    if (!ImpostaAttributi(file.destinazione, machine::attribute::none)) return Passo::Fermo;
    return FileProtetto(file.destinazione) ? NonScrivibile(file) : Passo::Riprova;
}

// The disk may be another one now, and what was decided about the old one does not hold for it.
Passo RiprendiSulDisco(Lotto& lotto, FileInCorso& file) {
    if (!PreparaNuovoDisco(lotto.trasferimento.sposta, lotto.destinazione)) return Passo::Fermo;
    PuntaAllaDestinazione(lotto, file);
    DiAttendere();
    return Passo::Riprova;
}

Passo DestinazioneNonScritta(Lotto& lotto, FileInCorso& file, bool discoPieno) {
    const char unita = lotto.destinazione.Disco();
    if (discoPieno) {
        Bilancio& bilancio = lotto.bilancio;
        if (ChiediAltroDisco({lotto.trasferimento.sposta, unita, bilancio.fatti, bilancio.conta}))
            return RiprendiSulDisco(lotto, file);
        bilancio.riferito = true;
        return Passo::Fermo;
    }
    switch (VerificaDiscoPronto(unita)) {
        case Rimedio::Riprova: return RiprendiSulDisco(lotto, file);
        case Rimedio::Rinuncia: return Passo::Fermo;
        default:
            return Fallisci("Difetto nel disco: " + lotto.destinazione.unita + ". Impossìbile continuare.");
    }
}

Passo DiscoProtetto(Lotto& lotto, FileInCorso& file) {
    const char unita = lotto.destinazione.Disco();
    const auto seriale = machine::drives::media(unita)->serial;
    if (!GestisciErroreDisco(ErroreDisco::Protetto, unita)) return Passo::Fermo;
    return machine::drives::media(unita)->serial == seriale ? Passo::Riprova : RiprendiSulDisco(lotto, file);
}

Passo DopoLaScrittura(Lotto& lotto, FileInCorso& file, Scrittura scrittura) {
    switch (scrittura.esito) {
        case Esito::Fatto: return Passo::Fatto;
        case Esito::AccessoNegato: return DestinazioneProtetta(lotto, file);
        case Esito::DiscoProtetto: return DiscoProtetto(lotto, file);
        default: break;
    }
    if (file.unione) return Fallisci("Erròre. Impossìbile continuàre.");
    if (scrittura.esito == Esito::NonLetto) return OrigineIlleggibile(file);
    return DestinazioneNonScritta(lotto, file, scrittura.discoPieno);
}

// The source is opened first: nothing is asked, and no target is touched, for a file that cannot follow.
Passo Tenta(Lotto& lotto, FileInCorso& file) {
    const std::string& origine = file.origine.nome;
    auto aperto = ApriFileDos(origine, OpenMode::read);
    if (!aperto) return OrigineNonAperta(lotto, file, aperto.error());

    const bool sposta = lotto.trasferimento.sposta;
    const bool rinomina = sposta && origine[0] == lotto.destinazione.Disco();
    const auto scrivi = [&](OpenMode modo) {
        return ScriviCopia(*aperto, origine, file.destinazione, modo, sposta);
    };
    if (!file.nomeLungo.empty()) {
        Scrittura nuovo = ScriviCopia(*aperto, origine, file.destinazione, OpenMode::createNew, sposta,
                                      std::exchange(file.nomeLungo, {}));
        if (nuovo.esito == Esito::Fatto) file.destinazione = std::move(nuovo.percorso);
        return DopoLaScrittura(lotto, file, nuovo);
    }
    // Most files find their name free, and asking for it first would slow down a large tree.
    if (!rinomina && !file.unione)
        if (const Scrittura nuovo = scrivi(OpenMode::createNew); nuovo.esito != Esito::AccessoNegato)
            return DopoLaScrittura(lotto, file, nuovo);

    const auto presente = files::info(file.destinazione);
    if (presente) {
        if (files::sameFile(origine, file.destinazione)) return Passo::Saltato;
        if (SoloStessoAlias(origine, file.destinazione)) return EvitaEstraneo(file);
        if (presente->isFolder()) return NonScrivibile(file);
        if (!file.sovrascrive && !file.unione && (presente->size > 0 || rinomina)) {
            file.origine.dataOra = aperto->stamp();
            file.origine.dimensione = aperto->size();
            return RisolviConflitto(lotto, file, *presente);
        }
    }
    if (file.unione)
        return DopoLaScrittura(lotto, file, {UnisciFile(origine, file.destinazione, *file.unione)});
    // Where the host refuses to rename, as it does between two of its disks, a copy does the job or tells
    // why.
    file.rimosso =
        rinomina && CambiaNome(origine, file.destinazione, static_cast<bool>(presente)) == DosError::none;
    if (file.rimosso) return Passo::Fatto;
    return DopoLaScrittura(lotto, file, scrivi(presente ? OpenMode::create : OpenMode::createNew));
}

FileTrasferito TrasferisciFile(Lotto& lotto, VoceElenco origine) {
    FileInCorso file{std::move(origine)};
    PuntaAllaDestinazione(lotto, file);
    Passo passo = Passo::Riprova;
    fineFileInCorso = ByteCopiati + file.origine.dimensione;
    while (passo == Passo::Riprova) passo = Tenta(lotto, file);
    fineFileInCorso = -1;

    Interrotto = passo == Passo::Fermo;
    if (passo == Passo::Fatto) {
        ++lotto.bilancio.fatti;
        if (lotto.trasferimento.sposta && !file.rimosso) file.rimosso = CancellaFile(file.origine.nome);
    }
    ByteCopiati += file.origine.dimensione;
    if (!Interrotto) GancioCopiaSposta(true, ByteCopiati, ByteTotali);
    Interrotto |= AbbandonaMenu;
    return {passo == Passo::Fatto ? std::move(file.destinazione) : "", file.rimosso};
}

void RimuoviSeVuota(const Luogo& luogo) {
    const ContenutoCartella resto = EsaminaCartella(luogo.Intero());
    if (!Interrotto && resto.file.empty() && resto.cartelle.empty()) RimuoviCartella(luogo.Intero());
}

// Makes the folder that stands for `origine` in the destination.
bool CreaCorrispondente(const Luogo& origine, Luogo& destinazione) {
    if (CartellaEsistente(destinazione) && SoloStessoAlias(origine.Intero(), destinazione.Intero())) {
        const PostoProprio posto = CercaPostoProprio(origine.Intero(), destinazione.Intero());
        if (!posto.percorso.empty()) destinazione.cartella = Porzione(posto.percorso, 2);
    }
    return CreaCartellaConAvvisi(destinazione.Intero(), origine.Intero());
}

// The folders of a tree that are copied: `cima` is the top of the copy. Through another drive letter it may
// lie inside the tree, where it is not to be copied again.
bool DaCopiare(const Trasferimento& trasferimento, const Luogo& ramo, const Luogo& cima) {
    return trasferimento.inCartellaUnica || !files::sameFile(ramo.Intero(), cima.Intero());
}

// What the trees of one run share: the folders that their count has read, by path, so that the copy that
// follows reads each of them once only; and, once the run is open, its tally.
struct Alberi {
    Trasferimento& trasferimento;
    std::unordered_map<std::string, ContenutoCartella> letture;
    Bilancio* bilancio = nullptr;
};

ContenutoCartella Lettura(Alberi& alberi, const Luogo& cartella) {
    const auto letta = alberi.letture.find(cartella.Intero());
    if (letta == alberi.letture.end()) return EsaminaCartella(cartella.Intero());
    ContenutoCartella contenuto = std::move(letta->second);
    alberi.letture.erase(letta);
    return contenuto;
}

// The files that CopiaAlbero will meet, and their bytes.
struct Misura {
    int file = 0;
    std::int64_t byte = 0;
    Misura& operator+=(const Misura& altra) {
        file += altra.file;
        byte += altra.byte;
        return *this;
    }
};

// The one walk over the tree before its copy. Interrotto tells that the user gave up a folder that could not
// be read.
Misura MisuraAlbero(Alberi& alberi, const Luogo& origine, const Luogo& cima) {
    ContenutoCartella contenuto = EsaminaCartella(origine.Intero());
    Misura misura{static_cast<int>(contenuto.file.size())};
    for (const VoceElenco& voce : contenuto.file) misura.byte += voce.dimensione;
    for (const VoceElenco& voce : contenuto.cartelle) {
        if (Interrotto) break;
        const Luogo ramo = CartellaIn(origine, NomeDaFormatoFisso(voce.nome));
        if (DaCopiare(alberi.trasferimento, ramo, cima)) misura += MisuraAlbero(alberi, ramo, cima);
    }
    if (!Interrotto) alberi.letture.insert_or_assign(origine.Intero(), std::move(contenuto));
    return misura;
}

void CopiaAlbero(Alberi& alberi, const Luogo& origine, Luogo& destinazione, const Luogo& cima) {
    Trasferimento& trasferimento = alberi.trasferimento;
    ContenutoCartella contenuto = Lettura(alberi, origine);
    if (Interrotto) return;
    Lotto lotto{trasferimento, destinazione, *alberi.bilancio};
    const std::string cartella = UnisciPercorso(origine.Intero(), "");
    for (const files::Burst raffica; VoceElenco & voce : contenuto.file) {
        voce.nome = cartella + Maiuscole(NomeDaFormatoFisso(voce.nome));
        TrasferisciFile(lotto, std::move(voce));
        if (Interrotto) return;
    }

    for (const VoceElenco& voce : contenuto.cartelle) {
        const std::string nome = NomeDaFormatoFisso(voce.nome);
        const Luogo ramo = CartellaIn(origine, nome);
        if (trasferimento.inCartellaUnica) {
            CopiaAlbero(alberi, ramo, destinazione, cima);
        } else if (Luogo copia = CartellaIn(destinazione, nome);
                   DaCopiare(trasferimento, ramo, cima) && CreaCorrispondente(ramo, copia)) {
            CopiaAlbero(alberi, ramo, copia, cima);
        }
        if (Interrotto) return;
    }

    if (files::hasUnlistedEntries(origine.Intero()))
        Annuncia("Attenziòne. La " + ParolaCartella() + ": " + PercorsoParlato("", origine.Intero()) +
                     ", contiène collegaménti, o ≡file speciàli, che non si pòssono " +
                     ParoleDi(trasferimento.sposta).Verbo() + ".",
                 Annuncio::Errore);
    else if (trasferimento.sposta && !files::sameFile(origine.Intero(), destinazione.Intero()))
        RimuoviSeVuota(origine);
}

// Each selected folder, and where it goes.
struct CartellaDaCopiare {
    Luogo cartella;
    Luogo copia;
};

}  // namespace

std::vector<FileTrasferito> CopiaFileSelezionati(Trasferimento& trasferimento, const SorgenteVoci& lista,
                                                 Luogo& destinazione) {
    CorsaAperta corsa(trasferimento, lista.Conta());
    Lotto lotto{trasferimento, destinazione, corsa.bilancio};
    std::vector<FileTrasferito> esiti;
    for (int n = 1; n <= lista.Conta() && !Interrotto; ++n)
        esiti.push_back(TrasferisciFile(lotto, FileDellaLista(lista, n)));
    return esiti;
}

void CopiaDirectory(Trasferimento& trasferimento, const Luogo& origine, Luogo& destinazione) {
    const Luogo cima = destinazione;
    Alberi alberi{trasferimento};
    const int conta = MisuraAlbero(alberi, origine, cima).file;
    if (Interrotto) return;
    CorsaAperta corsa(trasferimento, conta);
    alberi.bilancio = &corsa.bilancio;
    if (CreaCartellaConAvvisi(destinazione.Intero())) CopiaAlbero(alberi, origine, destinazione, cima);
}

void CopiaDirectorySelezionate(Trasferimento& trasferimento, const Luogo& origine, int elenco,
                               StatoVoci& selezione, Luogo& destinazione) {
    // The new name is the folder's, not that of the files in it.
    const std::string nuovoNome = std::exchange(trasferimento.nuovoNome, {});
    std::vector<std::pair<int, CartellaDaCopiare>> cartelle;
    Misura misura;
    Alberi alberi{trasferimento};
    for (const int n : VociSelezionate(elenco, selezione)) {
        const std::string nome = NomeVoceElenco(elenco, n);
        CartellaDaCopiare voce{CartellaIn(origine, nome),
                               CartellaIn(destinazione, nuovoNome.empty() ? nome : nuovoNome)};
        // Flat, every file goes straight into the destination, which is then the top of the copy.
        if (trasferimento.inCartellaUnica) voce.copia = destinazione;
        misura += MisuraAlbero(alberi, voce.cartella, voce.copia);
        if (Interrotto) return;
        cartelle.emplace_back(n, std::move(voce));
    }

    ByteTotali = misura.byte;
    CorsaAperta corsa(trasferimento, misura.file);
    alberi.bilancio = &corsa.bilancio;
    for (auto& [n, voce] : cartelle) {
        if (trasferimento.inCartellaUnica) {
            if (CreaCartellaConAvvisi(destinazione.Intero()))
                CopiaAlbero(alberi, voce.cartella, destinazione, Luogo(destinazione));
        } else if (CreaCorrispondente(voce.cartella, voce.copia)) {
            CopiaAlbero(alberi, voce.cartella, voce.copia, Luogo(voce.copia));
        }
        if (Interrotto) return;
        if (!CartellaEsistente(voce.cartella)) selezione[n - 1] = StatoVoce::Nascosta;
    }
}

std::int64_t ContaByteSelezionati(int elenco, std::string_view selezione) {
    if (!DiCartelle(elenco)) return ByteVociSelezionate(elenco, selezione);
    const Luogo& luogo = LuogoLato.at(elenco - ElencoCartelle(0));
    std::int64_t totale = 0;
    for (const int n : VociSelezionate(elenco, selezione))
        totale += ContaByteCartella(CartellaIn(luogo, NomeVoceElenco(elenco, n)).Intero());
    return totale;
}

Luogo CartellaIn(const Luogo& luogo, std::string_view nome) {
    return {luogo.unita, SenzaBarraFinale(UnisciPercorso(luogo.cartella, nome))};
}

void GancioCopiaSposta(bool puoChiedere, std::int64_t fatti, std::int64_t totali) {
    if (!inCorso || (!puoChiedere && fatti == fineFileInCorso)) return;
    const int percento = fatti < totali ? static_cast<int>(100.0 * fatti / totali + 0.5) : 100;
    interruzioneChiesta |= IndicatoreAvanzamento(percento, inCorso->sposta ? "Spostamento" : "Còpia");
    if (puoChiedere && std::exchange(interruzioneChiesta, false))
        Interrotto =
            Conferma(std::string("Interrompere ") + (inCorso->sposta ? "lo spostamento" : "la còpia"));
}
