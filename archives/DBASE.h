// Leaving the current archive to dBASE, on the current record, by way of the after-exit batch.
#pragma once

#include "speech/CODTASTI.h"

constexpr CodiceTasto TastoDbase = Tasto::Alt(Tasto::Esc);

// This program starts again afterwards. It returns, having said why, only when dBASE cannot be started.
void PassaAlDbase();
