// zorlat-host: the stand-in application as a program.
#include <cstring>
#include <iostream>
#include <string>

#include "HostApp.h"
#include "LifecycleReport.h"

namespace {

int Usage() {
    std::cerr << "usage: zorlat-host lifecycle [--plugin FILE] [--code-page utf8|932]\n"
                 "  loads the plug-in, starts it up, lists what it registered and acquired,\n"
                 "  and shuts it down\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "lifecycle") != 0) return Usage();
    std::filesystem::path plugin = host::os::ExecutableFolder() / host::os::PluginFileName();
    host::HostOptions options;
    options.applicationFolder = host::os::ExecutableFolder();
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--plugin" && i + 1 < argc) {
            plugin = argv[++i];
        } else if (argument == "--code-page" && i + 1 < argc) {
            std::string page = argv[++i];
            if (page == "utf8") options.codePage = host::os::CodePage::Utf8;
            else if (page == "932") options.codePage = host::os::CodePage::ShiftJis;
            else return Usage();
        } else {
            return Usage();
        }
    }
    try {
        host::HostApp app(options);
        return host::RunLifecycle(app, plugin, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "zorlat-host: " << error.what() << "\n";
        return 1;
    }
}
