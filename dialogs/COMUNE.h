// AreaComune: the variables that the library and every program share. They pass from program to program only
// through DATI\CONFIG.DAT and DATI\VARIAB.DAT.
#pragma once

#include <cstdint>
#include <string>

enum class Parlato { Spento = 0, Totale = 1, Parziale = 2 };

enum class Sintetizzatore {
    Nessuno = 0,
    ResidenteVecchio = 1,
    ResidenteNuovo = 2,
    LettoreSchermo = 3,
    Difon = 4,
    Audiobraille = 5,
    Apollo = 6,
    Seriale = 7,
};

enum class Interruzione {
    SenzaAttesa = -3,  // the resident driver is not waited for
    SoloEsc = -2,
    Mai = -1,
    OgniTasto = 0,
    Avvenuta = 1,  // a key stopped the last text
    SuNota = 2,
};

enum class Unita {
    Nessuna = -1,
    FinoAllaFine = 0,
    Carattere = 1,
    Parola = 2,
    Riga = 3,
    Frase = 4,
    Periodo = 5,
    Paragrafo = 6,
    Blocco = 7,
};

enum class Esito {
    Fatto = 0,
    GiaEsistente = 1,  // for a block: not read
    NonLetto = 2,
    NonScritto = 3,
    AccessoNegato = 4,
    DiscoProtetto = 5,
};

// What Right and Left do in a menu: move in the item, or confirm and leave (Attive while a menu waits).
enum class Frecce { NellaVoce = 0, Confermano = 1, Attive = 2 };

namespace Assistenza {
constexpr int Massima = 1, Media = 2, Minima = 3;
}

namespace EcoLettere {
constexpr int Attivo = 1, Esplicite = 2, Internazionale = 4, SoloParola = 8, Caratteri = 16, Parole = 32;
}

inline namespace AreaComune {

// Speech.
inline Parlato LivelloParlato = Parlato::Spento;
inline Sintetizzatore TipoSintetizzatore = Sintetizzatore::Nessuno;
inline int VelocitaVoce = 10;
inline int VolumeVoce = 10;
inline Interruzione StatoInterruzione = Interruzione::OgniTasto;
inline bool TestoAutomatico = false;
inline int OpzioniEcoLettere = 0;
inline bool AnnunciaMaiuscole = false;
inline int ModoLetturaNumeri = 0;
inline Unita UnitaLettura = Unita::FinoAllaFine;
inline int FineLettura = 0;
inline std::uint8_t InterruptSintesi = 0;
inline std::uint8_t CanaleSintesi = 0;

// Screen and mouse.
inline int ColonneSchermo = 80;
inline int RigheSchermo = 25;
inline bool Ingrandimento = false;
inline bool FinestraEcoAttiva = false;
inline int RigaEco = 0;
inline int ColoreEco = 0;
inline int RigaMouse = 0;
inline int ColonnaMouse = 0;

// Hand-over between programs.
inline int ParametroNumerico = 0;
inline int ParametroSecondario = 0;
inline std::string ParametroTesto;
inline int RisultatoNumerico = 0;
inline std::string RisultatoTesto;
inline std::string ProgrammaCorrente;
inline std::string CatenaProgrammi;

// "C:", and folders with their final "\".
inline std::string UnitaProgrammi;
inline std::string CartellaProgrammi;
inline std::string CartellaTemp;
inline std::string CartellaDocumenti;

// Dialogs.
inline int LivelloAssistenza = Assistenza::Massima;
inline bool EffettiSonori = false;
inline Frecce ModoFrecceMenu = Frecce::NellaVoce;
inline bool AbbandonaMenu = false;
inline bool RispostaAutomatica = false;
inline bool FonteTastiEsterna = false;
inline std::string BufferRisposte;
inline bool RegistraRisposte = false;

// Clock.
inline std::string OraAvviso;
inline int IntervalloSegnaleOrario = 0;
inline std::string ProssimoSegnaleOrario;

// Files.
inline Esito EsitoFile = Esito::Fatto;
inline std::int64_t ByteTotali = 0;
inline std::int64_t ByteCopiati = 0;

inline std::int32_t RiservatoConfigurazione = 0;

}  // namespace AreaComune
