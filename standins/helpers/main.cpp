// EXEC.COM, SHELL.COM, XUNZIP.COM and XFORMAT.COM: one program, told apart by its name.

#include "platform/process.h"
#include "standins/helpers/helpers.h"

int main(int argc, char** argv) {
    machine::process::attach(argc, argv);
    return helpers::start(machine::process::name(), machine::process::arguments());
}
