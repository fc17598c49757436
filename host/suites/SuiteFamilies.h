// Each family of suites registers its tables with the host's registry.
#pragma once

#include "SPBasicSuite.h"
#include "SuiteRegistry.h"

namespace host {

SPBasicSuite MakeBasicSuite();
void RegisterBasicServices(SuiteRegistry& registry);     // SP Blocks
void RegisterPluginServices(SuiteRegistry& registry);    // SP Access, SP Plug-ins
void RegisterNotifierServices(SuiteRegistry& registry);  // AI Notifier, AI Context
void RegisterUserServices(SuiteRegistry& registry);      // AI User
void RegisterFileServices(SuiteRegistry& registry);      // AI File Path, AI Folders
void RegisterStringServices(SuiteRegistry& registry);    // AI Unicode String
void RegisterExtensionServices(SuiteRegistry& registry); // AI CSXS Extension
// Every other suite of the host's catalogue that is not registered yet, as an empty table.
void RegisterCatalogueRemainder(SuiteRegistry& registry);

}  // namespace host
