// The desktop files of the save folder: the identity file and the local notification list. Each
// reads, or is moved aside and replaced; the id is always a valid one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/platform/CallbackQueue.h"
#include "engine/platform/desktop/DesktopGameServices.h"
#include "engine/platform/desktop/DesktopLocalNotifications.h"
#include "engine/runtime/Log.h"

namespace {
const std::string& Folder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-desktop-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    engine::DataFolder::SetPath(Folder());
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {engine::DesktopGameServices::kFileName, engine::DesktopLocalNotifications::kFileName})
        std::ofstream(Folder() + "/" + name, std::ios::binary) << bytes;
    engine::DesktopGameServices services;
    services.SetSavedPlayerId(bytes.substr(0, 20));
    services.Authenticate([](const engine::SignInResult&) {});
    engine::CallbackQueue::RunPending();
    engine::DesktopLocalNotifications notifications;
    (void)notifications.Pending();
    return 0;
}
