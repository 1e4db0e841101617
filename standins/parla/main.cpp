// XPARLA switches the speaking of console output on, and XPARLA 0 off. PARLA.BAT calls it.

#include "platform/console.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    using namespace machine;
    process::attach(argc, argv);
    const std::string word = process::commandTail();
    if (word == "/?")
        console::writeLine(
            "Fa leggere alla voce quello che i comandi scrivono. Con 0, smette.\r\n\r\nXPARLA [0]");
    else
        console::setSpoken(word != "0");
    return 0;
}
