// Each family of suites registers its tables with the host's registry.
#pragma once

#include "SPBasicSuite.h"
#include "SuiteRegistry.h"

namespace host {

SPBasicSuite MakeBasicSuite();
void RegisterBasicServices(SuiteRegistry& registry);         // SP Blocks
void RegisterPluginServices(SuiteRegistry& registry);        // SP Access, SP Plug-ins
void RegisterNotifierServices(SuiteRegistry& registry);      // AI Notifier, AI Context
void RegisterUserServices(SuiteRegistry& registry);          // AI User
void RegisterFileServices(SuiteRegistry& registry);          // AI File Path, AI Folders
void RegisterStringServices(SuiteRegistry& registry);        // AI Unicode String
void RegisterStringFormatServices(SuiteRegistry& registry);  // AI String Format Utils
void RegisterDocumentServices(SuiteRegistry& registry);      // AI Document, AI Isolation Mode
void RegisterArtServices(SuiteRegistry& registry);           // AI Art
void RegisterMatchingArtServices(SuiteRegistry& registry);   // AI Matching Art, AI MdMemory
void RegisterDictionaryServices(SuiteRegistry& registry);    // AI Dictionary
void RegisterPathServices(SuiteRegistry& registry);          // AI Path, AI Path Style
void RegisterLayerServices(SuiteRegistry& registry);         // AI Layer
void RegisterTextServices(
    SuiteRegistry& registry);  // AI Text Frame, ATE TextRange, ATE CharFeatures
void RegisterFontServices(SuiteRegistry& registry);        // AI Font, ATE Font
void RegisterPreferenceServices(SuiteRegistry& registry);  // AI Preference
void RegisterExtensionServices(SuiteRegistry& registry);   // AI CSXS Extension
// AI Menu, AI Tool, AI Timer, AI Document View, AI Cursor Snap, AI Hit Test, AI Undo
void RegisterInteractionServices(SuiteRegistry& registry);
// Every other suite of the host's catalogue that is not registered yet, as an empty table.
void RegisterCatalogueRemainder(SuiteRegistry& registry);

}  // namespace host
