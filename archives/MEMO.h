// Memo fields: their texts are shown and edited by the text reader.
#pragma once

// Of the current field of the record in hand, which it may change.
void GestisciCampoMemo();
