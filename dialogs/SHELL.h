// Going from program to program: by chain, as a child that is waited for, or through the after-exit batch.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/CODICI.h"
#include "platform/process.h"

// The folder of the suite's programs, with its final "\".
std::string CartellaEseguibili();
bool ProgrammaPresente(std::string_view nome);

// None of these returns, and no destructor runs: finish with every file and guard first. A program that
// cannot be started is announced, and the chain is followed back.
[[noreturn]] void ChiamaProgramma(std::string_view nome, std::string_view chiamante = {});
[[noreturn]] void EseguiProgramma(std::string_view nome);
[[noreturn]] void TornaAlProgramma(std::string_view nome = {});
[[noreturn]] void AvviaDopoNavro();

// These two hand nothing over. The second returns only when the program cannot be started, and has said so.
[[noreturn]] void TerminaProgramma(int codice = 0);
void PassaAlProgramma(std::string_view nome);

std::string ProgrammaChiamante();
// Whether a parent is waiting for this program, or for one that chained to it.
bool InProgrammaFiglio();

// The answer is in RisultatoNumerico and RisultatoTesto. False, with a spoken message and an empty answer,
// when the child could not be started or ended without answering.
bool EseguiProgrammaFiglio(std::string_view nome, int codice, std::string_view testo = {});

// Runs a DOS command line. Screen, speech and state are the caller's business.
machine::process::Outcome EseguiComandoScambio(std::string_view comando, std::string_view cartella = {});
// Prints and speaks "Errore n°" with the reason why a program was not started.
void SegnalaMancatoAvvio(machine::DosError errore);
