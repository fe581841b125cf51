/*
 * Checks how the desktop device finds language and region, opens web addresses and asks the engine
 * to quit. The environment and the program starter are handed in as functions, so most tests
 * neither touch the real process nor launch anything; one test does use the real environment and
 * puts it back. Language and region are looked up at each call, with settings ahead of the locale,
 * so one device can be asked again after a change.
 */
#include "engine/platform/desktop/DesktopDevice.h"

#include <gtest/gtest.h>

#include <map>

#include "TempDataFolder.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {
// The map is captured by value because the returned function outlives the argument. A missing name
// gives nullopt, which is not the same as a variable set to empty text.
DesktopDevice::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}
}  // namespace

TEST(DesktopDevice, LanguageAndRegionFollowTheLocale) {
    TempDataFolder folder;
    // Region is what follows the underscore, up to a dot or @: "de_AT.UTF-8@euro" gives German and
    // AT. It is read on its own, so tlh_XX has a region but no known language. An LC_ALL that is
    // set but empty is passed over, and LANG decides.
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage language;
        const char* region;
    } cases[] = {
        {{{"LANG", "pl_PL.UTF-8"}}, SystemLanguage::Polish, "PL"},
        {{{"LANG", "fr_FR"}}, SystemLanguage::French, "FR"},
        {{{"LANG", "de_AT.UTF-8@euro"}}, SystemLanguage::German, "AT"},
        {{{"LANG", "pt_BR.UTF-8"}}, SystemLanguage::Portuguese, "BR"},
        {{{"LANG", "nb_NO.UTF-8"}}, SystemLanguage::Norwegian, "NO"},
        {{{"LANG", "zh_TW.UTF-8"}}, SystemLanguage::ChineseTraditional, "TW"},
        {{{"LANG", "sv"}}, SystemLanguage::Swedish, ""},
        {{{"LANG", "C.UTF-8"}}, SystemLanguage::Unknown, ""},
        {{{"LANG", "tlh_XX"}}, SystemLanguage::Unknown, "XX"},
        {{}, SystemLanguage::Unknown, ""},
        // Messages follow LC_ALL, then LC_MESSAGES, then LANG.
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fi_FI.UTF-8"}}, SystemLanguage::Finnish, "FI"},
        {{{"LANG", "en_US"}, {"LC_MESSAGES", "fi_FI"}, {"LC_ALL", "ja_JP.UTF-8"}}, SystemLanguage::Japanese, "JP"},
        {{{"LANG", "cs_CZ"}, {"LC_ALL", ""}}, SystemLanguage::Czech, "CZ"},
    };
    for (const auto& c : cases) {
        DesktopDevice device(Env(c.env));
        // Some rows have no LANG, and at() would throw for them.
        std::string label = c.env.count("LANG") ? c.env.at("LANG") : "(none)";
        EXPECT_EQ(device.systemLanguage(), c.language) << label;
        EXPECT_EQ(device.region(), c.region) << label;
    }
}

TEST(DesktopDevice, SettingsOverrideTheLocale) {
    TempDataFolder folder;
    DesktopDevice device(Env({{"LANG", "en_GB.UTF-8"}}));
    auto& settings = Settings::Get();
    EXPECT_TRUE(settings.Set("platform.language", "polish"));
    EXPECT_EQ(device.systemLanguage(), SystemLanguage::Polish);
    // A language may be given by name in lower case or by its number in SystemLanguage, here 30
    // for Russian.
    EXPECT_TRUE(settings.Set("platform.language", "30"));
    EXPECT_EQ(device.systemLanguage(), SystemLanguage::Russian);
    EXPECT_TRUE(settings.Set("platform.region", "pl"));
    // Set in lower case, read back in upper case, as a region from the locale would be.
    EXPECT_EQ(device.region(), "PL");
    // A value that names nothing is refused and the previous one stays.
    EXPECT_FALSE(settings.Set("platform.language", "Klingon"));
    EXPECT_FALSE(settings.Set("platform.language", "99"));
    EXPECT_FALSE(settings.Set("platform.region", "POL"));
    EXPECT_EQ(device.systemLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(device.region(), "PL");
}

TEST(DesktopDevice, ReadsTheProcessEnvironment) {
    TempDataFolder folder;
    struct Saved {
        const char* name;
        // Empty means the variable was not set, so the restore at the end can unset it rather than
        // leave it as empty text.
        std::optional<std::string> value;
    } saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;
    // Both rank above LANG and would hide the value set below on a machine that has them.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "pl_PL.UTF-8", 1);
    DesktopDevice device;
    // The bare number is checked because settings accept languages by number, so renumbering the
    // enum would change what a stored value means.
    EXPECT_EQ(static_cast<int>(device.systemLanguage()), 27);
    EXPECT_EQ(device.region(), "PL");
    setenv("LANG", "fr_FR", 1);
    EXPECT_EQ(device.systemLanguage(), SystemLanguage::French) << "read afresh at every call";
    EXPECT_EQ(device.region(), "FR");
    // The environment belongs to the whole process. The checks above are EXPECT, which carry on
    // after a failure, so this line is still reached.
    for (auto& s : saved) s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
}

TEST(DesktopDevice, OpensOnlyHttpAddressesAsOneArgumentOfTheOpener) {
    TempDataFolder folder;
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a program: it notes the arguments and reports success. The list is
    // declared before the device because the function refers to it.
    DesktopDevice device({}, [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    // Refused are other schemes, addresses with no host (":80" is only a port), blanks and control
    // characters, and text that does not begin with the scheme, such as a leading dash that a
    // program could take for an option.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@b.c",
                                "httpx://example.com", "http://", "https:///path", "http://:80/", "//example.com",
                                "https://exa mple.com", "https://example.com/\n--help", "-https://example.com", "",
                                "http://example.com/$(reboot)\t"}) {
        EXPECT_FALSE(device.OpenURL(refused)) << refused;
    }
    EXPECT_TRUE(started.empty()) << "nothing may run for a refused address";

    // Characters that mean something to a shell are accepted here and must arrive unchanged,
    // inside a single argument.
    EXPECT_TRUE(device.OpenURL("https://example.com/privacy?lang=pl&x=$(reboot);rm"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(device.OpenURL("HTTP://Example.com"));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/privacy?lang=pl&x=$(reboot);rm"}));
}

TEST(DesktopDevice, QuitEndsTheFrameLoop) {
    TempDataFolder folder;
    Engine engine;
    DesktopDevice device;
    // The device is given no engine, yet the request must show up on the one that is running.
    device.Quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(device.platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(device.version().empty());
}
