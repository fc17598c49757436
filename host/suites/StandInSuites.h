// Every suite the stand-in host serves, as the application takes them:
// HostApp app(options, StandInSuites()).
#pragma once

#include "HostApp.h"

namespace host {

ServedSuites StandInSuites();

}  // namespace host
