// The desktop's device facts: language and region from the locale (settings override them), the
// build's version, addresses opened with the desktop's opener.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"

namespace engine {

class DesktopDevice : public Device {
public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    using Opener = std::function<bool(const std::vector<std::string>& argv)>;

    // By default the process environment and the Launcher.
    explicit DesktopDevice(Environment environment = {}, Opener opener = {});

    SystemLanguage systemLanguage() const override;
    std::string region() const override;
    RuntimePlatform platform() const override { return RuntimePlatform::Desktop; }
    std::string version() const override;
    NetworkReachability internetReachability() const override;
    void Quit() override;
    bool OpenURL(const std::string& address) override;

private:
    // The locale that names the language of messages: LC_ALL, then LC_MESSAGES, then LANG.
    std::string MessagesLocale() const;

    Environment environment_;
    Opener opener_;
};

}  // namespace engine
