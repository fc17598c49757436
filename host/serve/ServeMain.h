// `zorlat-host serve`: the application with the plug-in, its artboard, tools and menus in a
// web page on 127.0.0.1, until SIGINT or SIGTERM. Arguments are UTF-8.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace host::serve {

// 0 after a clean quit; 1 when the plug-in could not start or quit cleanly or the server could
// not listen; 2 for a wrong command line.
int ServeMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace host::serve
