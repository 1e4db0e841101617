// Restructuring: a walk over the fields of the current archive, after which it is written anew.
#pragma once

void RidefinisciCampi();
