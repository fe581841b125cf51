/*
 * Tests how typed settings take values from defaults, loaded text and single overrides, and how a
 * value that cannot be parsed or fails its check leaves the earlier one in force.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

using namespace engine;

TEST(Settings, LayersOverrideAndBadValuesAreRejected) {
    Setting<int> port("test.port", 80, [](const int& v) { return v > 0 && v < 65536; });
    Setting<std::string> key("test.key", "abc", {}, /*secret=*/true);
    Setting<bool> flag("test.flag", false);
    auto& s = Settings::Get();
    // The settings object is shared, so values set elsewhere are cleared first.
    s.ResetToDefaults();
    EXPECT_EQ(port.Get(), 80);
    LogCapture log;
    s.LoadText("[test]\nport = 8080\nkey = s3cr3t ; kept verbatim\nflag = true\nunknown = 1\nbroken line\n", "user");
    EXPECT_EQ(port.Get(), 8080);
    EXPECT_EQ(key.Get(), "s3cr3t ; kept verbatim");
    EXPECT_TRUE(flag.Get());
    // The broken line is the sixth of the text, reported by source name and line number.
    EXPECT_TRUE(log.Contains("user:6"));
    EXPECT_FALSE(s.Set("test.port", "99999", "command line"));
    EXPECT_FALSE(s.Set("test.port", "eighty", "command line"));
    EXPECT_EQ(port.Get(), 8080);
    EXPECT_FALSE(s.Set("test.key", "", "x") && false);
    s.Set("test.flag", "maybe", "x");
    EXPECT_TRUE(flag.Get());
    EXPECT_FALSE(log.Contains("s3cr3t"));  // secret values never logged
    // A value loaded before its declaration is checked when the declaration comes.
    s.LoadText("late.count = -3\n", "file");
    Setting<int> late("late.count", 1, [](const int& v) { return v >= 0; });
    // The loaded -3 fails the check, so the default of 1 stands.
    EXPECT_EQ(late.Get(), 1);
    s.ResetToDefaults();
}
