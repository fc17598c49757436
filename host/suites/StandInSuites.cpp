#include "StandInSuites.h"

#include "SuiteFamilies.h"

namespace host {

namespace {

void RegisterAll(SuiteRegistry& registry) {
    RegisterBasicServices(registry);
    RegisterPluginServices(registry);
    RegisterNotifierServices(registry);
    RegisterUserServices(registry);
    RegisterFileServices(registry);
    RegisterStringServices(registry);
    RegisterStringFormatServices(registry);
    RegisterDocumentServices(registry);
    RegisterArtServices(registry);
    RegisterMatchingArtServices(registry);
    RegisterDictionaryServices(registry);
    RegisterPathServices(registry);
    RegisterLayerServices(registry);
    RegisterTextServices(registry);
    RegisterFontServices(registry);
    RegisterPreferenceServices(registry);
    RegisterExtensionServices(registry);
    RegisterInteractionServices(registry);
    // Whatever no family implements is served as an empty table, so that every suite a
    // plug-in acquires by name and version exists.
    RegisterCatalogueRemainder(registry);
}

}  // namespace

ServedSuites StandInSuites() { return {&RegisterAll, &MakeBasicSuite}; }

}  // namespace host
