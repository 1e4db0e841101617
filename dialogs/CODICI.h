// The entry codes with which one program asks another for a job.
#pragma once

namespace CodiceServizi {
constexpr int Appunti = 13, TabellaCaratteri = 15, Guida = 18;
constexpr int SceltaCarattere = 111, Data = 131, Assistenza = 151, Porte = 155, LineaModem = 156;
constexpr int GuidaContesto = 161, GuidaVoce = 162, Orologio = 702, Avviso = 703;
constexpr int AnnuncioCampo = 1000, AnnuncioMenu = 1001, CampoNumerico = 1007, Richiesta = 2000;
}  // namespace CodiceServizi

namespace CodiceMenu {
constexpr int NuovaSessione = 1000, CercaProgramma = 10000;
}

namespace CodiceAgenda {
constexpr int Appuntamenti = 101, Scadenze = 102, NuoviMessaggi = 1401, Calendario = 8000;
}

namespace CodiceRubrica {
constexpr int Ricerca = 201;
}

namespace CodiceTerminale {
constexpr int RicezioneFax = 400, Ricezione = 500, Collegamento = 600;
}

namespace CodiceGestioneFile {
constexpr int Normale = 5, SuFileDato = 30, RipresaDaTesti = 100, RipresaDaArchivi = 400;
constexpr int Scaricati = 501, RadiceUnita = 502, FileDaTrasmettere = 503;
}  // namespace CodiceGestioneFile

namespace CodiceComandi {
constexpr int MenuProgrammi = 12, RipristinoTemp = 100, Ricerca = 500;
constexpr int ServiziSelezione = 501, AscoltoSelezione = 502;
// Its answers to ServiziSelezione.
constexpr int Copia = 100, Sposta = 101;
}  // namespace CodiceComandi

namespace CodiceArchivi {
constexpr int Apertura = 4, Fine = 400, Ripresa = 407;
}

namespace CodiceCalcolo {
constexpr int Menu = 6, Espressione = 601;
}

namespace CodiceLettore {
constexpr int Apertura = 3, InserisciBlocco = 304, Chiusura = 324, LetturaFile = 327, Memo = 400,
              Ripresa = 3000, ModificaSospesa = 307;
// Its answers: to the program that chained to it, to the main menu, and when it has not done what was asked.
constexpr int Ritorno = 100, RitornoAlMenu = 300, NonEseguito = -1;
}  // namespace CodiceLettore

namespace CodiceSelezioneTesti {
constexpr int Testi = 3, Archivi = 4, MenuPrincipale = 100;
// Asked by the archives program.
constexpr int AltroNome = 311, Esportazione = 405, AltroArchivio = 406, InserisciInLista = 407;
}  // namespace CodiceSelezioneTesti

namespace CodiceCaricatore {
constexpr int Conversione = 31, ScritturaBlocco = 305;
// In ParametroSecondario: what has happened to the current document.
constexpr int Copiato = 33, Spostato = 34, Cancellato = 35;
}  // namespace CodiceCaricatore

namespace CodiceServiziTesto {
constexpr int InformazioniFile = 3, Ricezione = 304, RicezioneSuFile = 504, Parola = 1003;
}

namespace CodiceServiziDisco {
constexpr int Duplicazione = 500, EsameDisco = 501, EsameCartella = 502;
// In ParametroSecondario, when it is started by chain.
constexpr int ServizioDuplicazione = 1, ServizioFormattazione = 2;
}  // namespace CodiceServiziDisco
