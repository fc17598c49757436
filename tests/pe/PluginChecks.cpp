/*
 * Judges a parsed PE image against what the plug-in needs and returns one text per fault, so an
 * empty vector means that check found nothing. The checks share no state and may run in any order.
 * The property list check goes through two stages, parsing the bytes and then picking out the
 * plug-in's properties, and a failure in either ends it with a single problem because the
 * comparisons need those values. JoinProblems turns the collected texts into the tail of a test
 * failure message.
 */
#include "PluginChecks.h"

#include "pe/PngHeader.h"
#include "pe/PropertyList.h"
#include "pe/SystemLibraries.h"

namespace zorlat::pe::testing {

std::vector<std::string> CheckPluginBinary(const PeImage& image) {
    std::vector<std::string> problems;
    if (!image.IsX64())
        problems.push_back("machine is " + MachineName(image.machine()) + ", not x64");
    if (!image.IsDll()) problems.push_back("the image is not a DLL");
    // The names that were found go into the text, so a decorated export such as PluginMain@24
    // shows up beside the one that is missing.
    if (image.FindExport(kEntryPointName) == nullptr) {
        std::string names;
        for (const Export& e : image.exports()) names += " " + e.name;
        problems.push_back(std::string("no export ") + kEntryPointName +
                           " among:" + (names.empty() ? " (none)" : names));
    }
    return problems;
}

std::vector<std::string> CheckPluginImports(const PeImage& image) {
    std::vector<std::string> problems;
    for (const Import& import : image.imports())
        if (!IsWindowsSystemLibrary(import.library))
            problems.push_back("imports " + import.library +
                               ", which is not a Windows system library");
    return problems;
}

std::vector<std::string> CheckPluginPropertyList(const PeImage& image) {
    const Resource* resource =
        image.FindResource(ResourceKey::Name("PIPL"), ResourceKey::Id(kPropertyListResourceId));
    if (resource == nullptr) return {"no resource \"PIPL\" 16000"};
    auto list = ParsePropertyList(resource->data);
    if (!list) return {"\"PIPL\" 16000: " + list.error()};
    auto plugin = ReadPluginProperties(*list);
    if (!plugin) return {"\"PIPL\" 16000: " + plugin.error()};
    std::vector<std::string> problems;
    if (plugin->kind != kKindSuitePlugin)
        problems.push_back("kind is " + FourCharCodeText(plugin->kind) + ", not SPEA");
    if (plugin->interfaceVersion != kInterfaceVersion)
        problems.push_back("ivrs is " + std::to_string(plugin->interfaceVersion) + ", not 2");
    // The export lookup runs just for the expected name, so a wrong entry point gives one problem
    // here and not two.
    if (plugin->entryPoint != kEntryPointName)
        problems.push_back("entry point 8664 is \"" + plugin->entryPoint + "\", not PluginMain");
    else if (image.FindExport(plugin->entryPoint) == nullptr)
        problems.push_back("entry point " + plugin->entryPoint + " is not exported");
    if (plugin->internalName.empty()) problems.push_back("internal name pinm is empty");
    return problems;
}

std::vector<std::string> CheckPluginImages(const PeImage& image) {
    std::vector<std::string> problems;
    for (uint16_t id : {kIconLightId, kIconDarkId, kCursorId}) {
        const std::string what = "\"PNGI\" " + std::to_string(id);
        const Resource* resource =
            image.FindResource(ResourceKey::Name("PNGI"), ResourceKey::Id(id));
        if (resource == nullptr) {
            problems.push_back("no resource " + what);
            continue;
        }
        auto png = ReadPngHeader(resource->data);
        if (!png) {
            problems.push_back(what + ": " + png.error());
            continue;
        }
        // An icon needs no more than a header that ReadPngHeader accepts; the size and alpha rules
        // below are for the cursor, and one cursor can break both.
        if (id != kCursorId) continue;
        if (png->width != kCursorSide || png->height != kCursorSide)
            problems.push_back(what + ": cursor is " + std::to_string(png->width) + "x" +
                               std::to_string(png->height) + ", not 24x24");
        if (!png->HasAlphaChannel())
            problems.push_back(what + ": cursor has colour type " +
                               std::to_string(static_cast<int>(png->colourType)) +
                               ", without an alpha channel");
    }
    return problems;
}

// Each problem starts with its own line break, so the result can follow a heading that ends in a
// colon. An empty list gives an empty string.
std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

}  // namespace zorlat::pe::testing
