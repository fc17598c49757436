// zorlat-host: the stand-in application as a program (see ProgramMain.h and, where the platform
// has it, ServeMain.h).
#include <iostream>
#ifndef _WIN32
#include <csignal>
#endif

#include "ProgramMain.h"
#ifdef ZORLAT_HOST_SERVE
#include "ServeMain.h"
#endif

int main(int argc, char** argv) {
#ifndef _WIN32
    // Past the file size limit a write fails with EFBIG and the save says so, instead of the
    // signal ending the program with the user's work in it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> arguments = host::program::CommandLineArguments(argc, argv);
#ifdef ZORLAT_HOST_SERVE
    if (!arguments.empty() && arguments[0] == "serve")
        return host::serve::ServeMain(arguments, std::cout, std::cerr);
#endif
    return host::program::ProgramMain(arguments, std::cin, std::cout, std::cerr);
}
