/*
 * Locates the two bridge builds below the test binaries' folder and gives a scratch folder a
 * random parent, so that test runs side by side are unlikely to collide.
 */
#include "BridgeTestSupport.h"

#include <random>
#include <stdexcept>

#include "ZorlatBridge.h"

namespace bridge_test {

std::filesystem::path BridgeFolder() { return zorlat_test::BinFolder(); }

std::filesystem::path BridgeWithoutDispatchFolder() {
    return zorlat_test::BinFolder() / "bridge-without-dispatch";
}

ScratchFolder::ScratchFolder(const std::u8string& name) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("zorlat-bridge-" + std::to_string(random()) + std::to_string(random())) / name;
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Removes the random parent along with the named folder; a failed removal is reported in
    // ignored instead of thrown from the destructor.
    std::filesystem::remove_all(path_.parent_path(), ignored);
}

void ScratchFolder::CopyBridgeFrom(const std::filesystem::path& folder) {
    std::filesystem::copy_file(folder / kZorlatBridgeFileName, path_ / kZorlatBridgeFileName);
}

}  // namespace bridge_test
