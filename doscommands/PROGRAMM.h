// The menu of the user's own programs.
#pragma once

// Does not return when an entry is run or its batch file goes to the text reader.
void MenuProgrammi();
