// What a Windows plug-in file must be, as lists of problems so that a test names every fault at
// once, and so the checks themselves can be tested on images with known faults.
#pragma once

#include <string>
#include <vector>

#include "pe/PeImage.h"

namespace zorlat::pe::testing {

inline constexpr const char* kEntryPointName = "PluginMain";
inline constexpr uint16_t kIconLightId = 16050;
inline constexpr uint16_t kIconDarkId = 16051;
inline constexpr uint16_t kCursorId = 16060;
inline constexpr uint32_t kCursorSide = 24;

// An x64 DLL that exports PluginMain.
std::vector<std::string> CheckPluginBinary(const PeImage& image);
// Every imported library (delay-loaded ones too) is a Windows system library.
std::vector<std::string> CheckPluginImports(const PeImage& image);
// "PIPL" 16000 parses and names kind SPEA, ivrs 2, entry point PluginMain and an internal name.
std::vector<std::string> CheckPluginPropertyList(const PeImage& image);
// "PNGI" 16050, 16051, 16060 are PNG images; the cursor is 24 x 24 with an alpha channel.
std::vector<std::string> CheckPluginImages(const PeImage& image);

std::string JoinProblems(const std::vector<std::string>& problems);

}  // namespace zorlat::pe::testing
