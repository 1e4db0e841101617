// TACIRO and PORTE run while speech is failing to start, so they only print a line of advice.

#include "platform/console.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    using namespace machine;
    process::attach(argc, argv);
    const std::string device = process::commandTail();
    if (process::name() == "PORTE")
        console::writeLine("Il sintetizzatore è sulla porta COM2: indicarla nella configurazione.");
    else
        console::writeLine("Il sintetizzatore " + (device.empty() ? "" : device + " ") +
                           "non risponde: controllarlo e riattivare la voce.");
    return 0;
}
