// zorlat-host: the stand-in application as a program (see ProgramMain.h and, where the platform
// has it, ServeMain.h).
#include <iostream>

#include "ProgramMain.h"
#ifdef ZORLAT_HOST_SERVE
#include "ServeMain.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = host::program::CommandLineArguments(argc, argv);
#ifdef ZORLAT_HOST_SERVE
    if (!arguments.empty() && arguments[0] == "serve")
        return host::serve::ServeMain(arguments, std::cout, std::cerr);
#endif
    return host::program::ProgramMain(arguments, std::cin, std::cout, std::cerr);
}
