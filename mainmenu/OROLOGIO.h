// The clock services: the time, the alarm, the time signal, the stopwatch and the countdown.
#pragma once

void MenuOrologio();
