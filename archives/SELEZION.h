// Counting, deleting, selecting and deselecting the records that meet some conditions.
#pragma once

enum class Operazione { Conta, Elimina, Seleziona, Deseleziona };
// Repeated as long as the user wants.
void CondizioniSuCampi(Operazione operazione);
void SelezioneRecord();
