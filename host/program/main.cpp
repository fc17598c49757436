// zorlat-host: the stand-in application as a program (see ProgramMain.h).
#include <iostream>

#include "ProgramMain.h"

int main(int argc, char** argv) {
    return host::program::ProgramMain(host::program::CommandLineArguments(argc, argv), std::cin,
                                      std::cout, std::cerr);
}
