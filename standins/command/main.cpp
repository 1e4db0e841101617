// COMMAND.COM /C line. FIND.EXE leads here too, for whoever starts it as a program file.

#include "platform/find_text.h"
#include "platform/process.h"
#include "standins/command/interpreter.h"

int main(int argc, char** argv) {
    using namespace machine;
    process::attach(argc, argv);
    const std::string tail = process::commandTail();
    if (process::name() == "FIND") return command::findText(tail, {});
    return interpreter::start(tail);
}
