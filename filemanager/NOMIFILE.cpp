#include "filemanager/NOMIFILE.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/ELENCHI.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr std::size_t LunghezzaNome = 8, LunghezzaEstensione = 3;

struct PartiNome {
    std::string_view nome;
    std::string_view estensione;
};

PartiNome AlPunto(std::string_view testo) {
    const std::size_t punto = testo.find('.');
    if (punto == testo.npos) return {testo, {}};
    return {testo.substr(0, punto), testo.substr(punto + 1)};
}

std::string ParteDiChiave(std::string_view parte, std::size_t larghezza) {
    const std::size_t asterisco = parte.find('*');
    std::string fissa(parte.substr(0, asterisco));
    fissa.resize(larghezza, asterisco == parte.npos ? ' ' : '?');
    return fissa;
}

// What a name is being checked as.
struct Genere {
    bool file;
    bool conJolly;
    bool conDisco;

    std::string Del() const { return file ? "del ≡file" : "della " + ParolaCartella(); }
    std::string Un() const { return file ? "un ≡file" : "una " + ParolaCartella(); }
};

struct Difetto {
    ErroreNome errore = ErroreNome::Nessuno;
    char carattere = 0;
};

void RisolviSpazi(std::string& nome, const Genere& genere) {
    while (const int spazio = Posizione(nome, " ")) {
        if (Conferma(OrdinaleInLettere(spazio, FormaOrdinale::MaschileConArticolo) +
                     " carattere è uno spazio vuoto.\r"
                     "Deve essere interpretato come punto di separazione tra nome ed estensione " +
                     genere.Del() + "?")) {
            nome[spazio - 1] = '.';
        } else {
            ParlaTesto("Lo spazio vuoto è stato eliminato.");
            nome.erase(spazio - 1, 1);
        }
    }
}

ErroreNome DifettoComponente(std::string_view componente) {
    const auto [nome, estensione] = AlPunto(componente);
    if (Contiene(estensione, '.')) return ErroreNome::TroppiPunti;
    if (nome.size() > LunghezzaNome) return ErroreNome::NomeLungo;
    if (estensione.size() > LunghezzaEstensione) return ErroreNome::EstensioneLunga;
    return ErroreNome::Nessuno;
}

Difetto PrimoDifetto(std::string_view nome, const Genere& genere) {
    if (genere.conDisco) {
        if (CarattereIn(nome, 2) == ':' && Lettera(nome[0])) nome.remove_prefix(2);
        if (Contiene(nome, ':')) return {ErroreNome::DuePunti};
    }
    if (genere.file) {
        if (nome.empty()) return {ErroreNome::Vuoto};
        for (const char separatore : {':', '\\'})
            if (Contiene(nome, separatore)) return {ErroreNome::Carattere, separatore};
    }
    for (const std::string& componente : Dividi(nome, "\\"))
        if (const ErroreNome errore = DifettoComponente(componente); errore != ErroreNome::Nessuno)
            return {errore};
    for (const char carattere : nome)
        if (carattere < ' ' || Contiene("\"+,/:;<=>[]|", carattere) ||
            (!genere.conJolly && Contiene("*?", carattere)))
            return {ErroreNome::Carattere, carattere};
    return {};
}

std::string Spiegazione(const Difetto& difetto, const Genere& genere) {
    switch (difetto.errore) {
        case ErroreNome::TroppiPunti:
            return "E' stato immesso più di un punto. Può èssercene uno solo, per separare il nome " +
                   genere.Del() + " dalla sua estensiòne.";
        case ErroreNome::NomeLungo:
            return "Il nome " + genere.Del() + ", estensione esclusa, non può superare gli otto caratteri.";
        case ErroreNome::EstensioneLunga:
            return "L'estensione " + genere.Del() + " non può superare i tre caratteri.";
        case ErroreNome::Vuoto: return "Immettere il nome di " + genere.Un() + ".";
        case ErroreNome::Carattere:
            return "Il carattere: " + NomeCarattere(difetto.carattere) + ", non è ammesso nel nome di " +
                   genere.Un() + ".";
        default:
            return "Il carattere: due punti, è fuori posto: può stare solo dopo l'indicazione del disco.";
    }
}

bool NomeValido(std::string& nome, std::string_view tipo) {
    return ControllaNomeFile(nome, tipo) == ErroreNome::Nessuno;
}

bool PercorsoValido(std::string& percorso, std::string_view tipo) {
    auto [cartella, nome] = SeparaCartellaNome(percorso);
    const bool conJolly = tipo == "PJ" || (tipo == CampoNuovoNome && !Rifila(nome).empty());
    const bool valido = NomeValido(cartella, "D") && NomeValido(nome, conJolly ? "FJ" : "F");
    percorso = cartella + nome;
    return valido;
}

}  // namespace

std::string NomeInFormatoFisso(std::string_view nome) {
    PartiNome parti = AlPunto(nome);
    const bool giaFisso = parti.nome == nome && CarattereIn(nome, LunghezzaNome + 1) == ' ';
    if (giaFisso) parti.estensione = nome.substr(LunghezzaNome + 1);
    std::string fisso(LunghezzaNomeFisso, ' ');
    parti.nome.copy(fisso.data(), LunghezzaNome);
    parti.estensione.copy(fisso.data() + LunghezzaNome + 1, LunghezzaEstensione);
    return Maiuscole(fisso);
}

std::string ChiaveInFormatoFisso(std::string_view chiave) {
    const std::string testo = Maiuscole(SenzaSpaziFinali(chiave));
    if (testo.empty()) return {};
    const auto [nome, estensione] = AlPunto(testo);
    return ParteDiChiave(nome, LunghezzaNome) + "." + ParteDiChiave(estensione, LunghezzaEstensione);
}

std::string EstensioneFissa(std::string_view fisso) {
    return AllineaSinistra(Porzione(fisso, LunghezzaNome + 2), LunghezzaEstensione);
}

std::string NomeDaFormatoFisso(std::string_view fisso) {
    const std::string estensione = SenzaSpaziFinali(EstensioneFissa(fisso));
    return SenzaSpaziFinali(Sinistra(fisso, LunghezzaNome)) + (estensione.empty() ? "" : "." + estensione);
}

std::string NomeSenzaEstensione(std::string_view nome) {
    return std::string(nome.substr(0, nome.find('.')));
}

bool ContieneJolly(std::string_view nome) {
    return nome.find_first_of("*?") != nome.npos;
}

bool NomeCorrispondeChiave(std::string_view nome, std::string_view chiaveFissa) {
    const std::string fisso = NomeInFormatoFisso(nome);
    for (std::size_t i = 0; i < fisso.size(); ++i) {
        const char voluto = CarattereIn(chiaveFissa, i + 1);
        if (i != LunghezzaNome && voluto != '?' && voluto != fisso[i]) return false;
    }
    return true;
}

std::string ApplicaChiave(std::string_view chiave, std::string_view nome) {
    const std::string vecchio = NomeInFormatoFisso(nome);
    std::string nuovo = ChiaveInFormatoFisso(NomeDaFormatoFisso(NomeInFormatoFisso(chiave)));
    for (std::size_t i = 0; i < nuovo.size(); ++i)
        if (nuovo[i] == '?') nuovo[i] = vecchio[i];
    return TogliSpazi(NomeDaFormatoFisso(nuovo));
}

ErroreNome ControllaNomeFile(std::string& nome, std::string_view tipo) {
    const std::string lettere = Rifila(tipo);
    const Genere genere{
        .file = lettere.starts_with('F'), .conJolly = lettere.ends_with('J'), .conDisco = lettere == "D"};
    nome = Rifila(nome);
    RisolviSpazi(nome, genere);
    if (nome.empty() && lettere == "FJ") nome = "*.*";
    const Difetto difetto = PrimoDifetto(nome, genere);
    if (difetto.errore != ErroreNome::Nessuno) {
        SegnaleErrore();
        MostraMessaggio("Errore. " + Spiegazione(difetto, genere));
    }
    return difetto.errore;
}

bool GancioVerificaCampo(std::string& valore, std::string_view tipo, int& cursore) {
    const std::string lettere = Rifila(tipo);
    if (lettere == "C") {
        Interrotto = false;
        valore = GancioServiziTesto(valore);
        return !Interrotto;
    }
    bool valido = true;
    if (lettere == "F" || lettere == "FJ" || lettere == "D") valido = NomeValido(valore, lettere);
    if (lettere == "PJ" || lettere == "FP" || lettere == CampoNuovoNome)
        valido = PercorsoValido(valore, lettere);
    if (!valido) {
        ParlaTesto("Inizio campo.");
        cursore = 1;
    }
    return valido;
}
