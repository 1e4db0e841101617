// The definition of the fields of a new archive.
#pragma once

// Creates the current slot's files. False when the user gives up, or they cannot be written.
bool DefinisciCampi();
