// Switching on and off the devices that CONFIG.SYS and AUTOEXEC.BAT start with the computer.
#pragma once

// A confirmed change restarts the computer.
void ConfiguraComputer();
