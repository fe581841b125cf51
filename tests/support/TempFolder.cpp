/*
 * Creates a uniquely named folder for a test, makes it the engine's data folder, and undoes both
 * at the end.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/io/DataFolder.h"

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skijump-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    engine::DataFolder::SetPath(path_);
}

TempFolder::~TempFolder() {
    engine::DataFolder::SetPath("");
    std::error_code ec;
    // The fallback /tmp is shared, so it stays. The error code keeps a failed removal from
    // throwing here.
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
