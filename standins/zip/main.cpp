// PKZIP and PKUNZIP: one program, told apart by its name.

#include "platform/process.h"
#include "standins/zip/archiver.h"

int main(int argc, char** argv) {
    using namespace archiver;
    process::attach(argc, argv);
    const Request request = parseRequest(process::arguments());
    return process::name() == "PKZIP" ? compress(request) : extract(request);
}
