// The synthesizer's settings: rate, volume, how much it is used, its port and its type.
#pragma once

void ConfiguraSintetizzatore();
