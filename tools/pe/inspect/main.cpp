// zorlat-pe-inspect: prints what a 64-bit Windows image holds and, on request, checks the
// properties a plug-in file must have. Exit status: 0 fine, 1 unreadable or a check failed,
// 2 wrong usage.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "pe/PeImage.h"
#include "pe/PngHeader.h"
#include "pe/PropertyList.h"
#include "pe/SystemLibraries.h"

namespace {

using namespace zorlat::pe;

constexpr const char* kUsage =
    "usage: zorlat-pe-inspect FILE [--sections] [--exports] [--imports] [--resources]\n"
    "                         [--expect-x64-dll] [--expect-export NAME]... "
    "[--expect-system-imports]\n"
    "Without a listing option every listing is printed.\n";

// The four listing flags choose what is printed; the expect fields choose what is checked
// afterwards. The two groups do not affect each other, except that with no listing flag set every
// listing is turned on.
struct Options {
    std::string file;
    bool sections = false;
    bool exports = false;
    bool imports = false;
    bool resources = false;
    bool expectX64Dll = false;
    bool expectSystemImports = false;
    std::vector<std::string> expectedExports;
};

// Fills options from the command line and returns false on wrong usage. On false the options may
// be half filled, so the caller must not use them.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The order of the tests matters. "--expect-export" as the last argument has no name to
        // take, fails its own test, is then refused as a file name because of its dashes, and ends
        // as wrong usage. When a name does follow, it is taken as it stands, even if it begins
        // with dashes. A second file name is refused too, since the first has already filled the
        // field.
        if (arg == "--sections")
            options.sections = true;
        else if (arg == "--exports")
            options.exports = true;
        else if (arg == "--imports")
            options.imports = true;
        else if (arg == "--resources")
            options.resources = true;
        else if (arg == "--expect-x64-dll")
            options.expectX64Dll = true;
        else if (arg == "--expect-system-imports")
            options.expectSystemImports = true;
        else if (arg == "--expect-export" && i + 1 < argc)
            options.expectedExports.push_back(argv[++i]);
        else if (!arg.starts_with("--") && options.file.empty())
            options.file = arg;
        else
            return false;
    }
    if (options.file.empty()) return false;
    // Expect options do not count as listing options, so a file given with just "--expect-x64-dll"
    // is both listed in full and checked.
    if (!options.sections && !options.exports && !options.imports && !options.resources)
        options.sections = options.exports = options.imports = options.resources = true;
    return true;
}

// A short reading of the resource data where we know its format.
std::string DescribeResource(const Resource& resource) {
    // The type is compared as a name, not as a numeric resource type.
    if (resource.type == ResourceKey::Name("PIPL")) {
        auto list = ParsePropertyList(resource.data);
        if (!list) return "malformed property list: " + list.error();
        // From here the text is built in two passes: first the key of each property in file order,
        // then the checked reading of the fields a plug-in needs.
        std::string text = "property list:";
        for (const Property& p : list->properties) {
            text += " " + FourCharCodeText(p.key);
            // The size test guards the four indexed reads below. The bytes are joined lowest
            // first: 41 45 50 53 gives 0x53504541, which prints as "SPEA". The vendor is not
            // compared here, so a kind property of another vendor is shown as well.
            if (p.data.size() == 4 && (p.key == kPropertyKind))
                text += "=" + FourCharCodeText(static_cast<uint32_t>(
                                  std::to_integer<uint32_t>(p.data[0]) |
                                  std::to_integer<uint32_t>(p.data[1]) << 8 |
                                  std::to_integer<uint32_t>(p.data[2]) << 16 |
                                  std::to_integer<uint32_t>(p.data[3]) << 24));
        }
        // A list can be well formed and still lack a needed property. The error then goes after
        // the keys, so the reader sees both what is there and what is wrong.
        auto plugin = ReadPluginProperties(*list);
        if (plugin)
            text += " (kind " + FourCharCodeText(plugin->kind) + ", ivrs " +
                    std::to_string(plugin->interfaceVersion) + ", entry \"" + plugin->entryPoint +
                    "\", name \"" + plugin->internalName + "\")";
        else
            text += " (" + plugin.error() + ")";
        return text;
    }
    // Any resource of another type is tried as a PNG, whatever its type says, so an image stored
    // as raw data is recognised too.
    auto png = ReadPngHeader(resource.data);
    if (png)
        return "PNG " + std::to_string(png->width) + "x" + std::to_string(png->height) +
               ", colour type " + std::to_string(static_cast<int>(png->colourType)) + ", depth " +
               std::to_string(png->bitDepth) + (png->HasAlphaChannel() ? ", alpha" : ", no alpha");
    // Empty text means the format was not recognised; Print then leaves out the separator and
    // shows just the size.
    return {};
}

// Writes the summary line and the chosen listings to standard output. It judges nothing: the exit
// status comes from Check alone.
void Print(const PeImage& image, const Options& options) {
    std::printf("%s: PE32+ %s %s, characteristics 0x%04x, subsystem %u, image base 0x%llx\n",
                options.file.c_str(), MachineName(image.machine()).c_str(),
                image.IsDll() ? "DLL" : "executable", image.characteristics(), image.subsystem(),
                static_cast<unsigned long long>(image.image_base()));
    if (options.sections) {
        std::printf("sections (%zu):\n", image.sections().size());
        for (const Section& s : image.sections())
            std::printf("  %-8s rva 0x%08x size 0x%08x  file 0x%08x size 0x%08x  flags 0x%08x\n",
                        s.name.c_str(), s.virtualAddress, s.virtualSize, s.rawOffset, s.rawSize,
                        s.characteristics);
    }
    if (options.exports) {
        // An image without an export library name prints neither the name nor the " of " before
        // it.
        std::printf("exports (%zu)%s%s:\n", image.exports().size(),
                    image.export_library_name().empty() ? "" : " of ",
                    image.export_library_name().c_str());
        for (const Export& e : image.exports()) {
            std::printf("  %s  ordinal %u  rva 0x%08x", e.name.c_str(), e.ordinal, e.rva);
            // A forwarded export is followed by the target it forwards to.
            if (!e.forwarder.empty()) std::printf("  -> %s", e.forwarder.c_str());
            std::printf("\n");
        }
    }
    if (options.imports) {
        std::printf("imports (%zu libraries):\n", image.imports().size());
        for (const Import& i : image.imports()) {
            // The system library mark appears whether or not "--expect-system-imports" was given;
            // here it is information and does not count as a failure.
            std::printf("  %s%s%s (%zu functions)\n", i.library.c_str(),
                        i.delayLoaded ? " [delay-loaded]" : "",
                        IsWindowsSystemLibrary(i.library) ? "" : " [not a system library]",
                        i.functions.size());
            for (const ImportedFunction& f : i.functions) {
                // A function imported by ordinal is shown as "#" and its number instead of a name.
                if (f.ordinal)
                    std::printf("    #%u\n", *f.ordinal);
                else
                    std::printf("    %s\n", f.name.c_str());
            }
        }
    }
    if (options.resources) {
        // Keeps apart an image with no resource directory and one whose directory holds nothing,
        // which prints as "resources (0)".
        if (!image.HasResourceDirectory()) {
            std::printf("resources: none (no resource directory)\n");
        } else {
            std::printf("resources (%zu):\n", image.resources().size());
            for (const Resource& r : image.resources()) {
                // Kept in a local because the separator and the text both depend on it.
                const std::string about = DescribeResource(r);
                std::printf("  %s %s language %u: %zu bytes%s%s\n", r.type.ToString().c_str(),
                            r.name.ToString().c_str(), r.language, r.data.size(),
                            about.empty() ? "" : ", ", about.c_str());
            }
        }
    }
}

// Runs every requested check without stopping at the first failure, so one run reports all the
// problems. With no expect option nothing is tested and the result is 0.
int Check(const PeImage& image, const Options& options) {
    int failures = 0;
    // Failures go to standard error, apart from the listings on standard output, and each one is
    // counted.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "check failed: %s: %s\n", options.file.c_str(), why.c_str());
        ++failures;
    };
    if (options.expectX64Dll && !(image.IsX64() && image.IsDll()))
        fail("not an x64 DLL (machine " + MachineName(image.machine()) + ", " +
             (image.IsDll() ? "DLL" : "not a DLL") + ")");
    // Each expected name is looked up by itself, so three missing exports give three messages.
    for (const std::string& name : options.expectedExports)
        if (image.FindExport(name) == nullptr) fail("does not export " + name);
    // Delay-loaded libraries are in the same list and are held to the same rule. An image without
    // imports passes.
    if (options.expectSystemImports)
        for (const Import& i : image.imports())
            if (!IsWindowsSystemLibrary(i.library))
                fail("imports " + i.library + ", not a system library");
    // The count is reduced to 0 or 1, because used directly as an exit status it could collide
    // with 2, which means wrong usage.
    return failures == 0 ? 0 : 1;
}

// Maps each outcome to its exit status: 2 for bad arguments before any file is opened, 1 for an
// unreadable image, otherwise the result of Check.
int Run(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    auto image = PeImage::ReadFile(options.file);
    if (!image) {
        std::fprintf(stderr, "zorlat-pe-inspect: %s\n", image.error().c_str());
        return 1;
    }
    // Printing comes first, so the listings are there to explain a check that fails.
    Print(*image, options);
    return Check(*image, options);
}

}  // namespace

int main(int argc, char** argv) {
    // Running out of memory on a huge file is the only way out of Run by an exception.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        // An exception ends with the same status as an unreadable file.
        std::fprintf(stderr, "zorlat-pe-inspect: %s\n", error.what());
        return 1;
    }
}
