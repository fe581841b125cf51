/*
 * Writes events through DesktopAnalytics into a file that already has a line, then parses the file
 * line by line to check that old content stays and each event is one JSON object.
 */
#include "engine/platform/desktop/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDataFolder.h"

using namespace engine;

TEST(DesktopAnalytics, AppendsOneJsonLinePerEventKeepingEarlierLines) {
    TempDataFolder folder;
    std::string file = folder.File(DesktopAnalytics::kFileName);
    std::ofstream(file) << "{\"event\":\"from an earlier run\"}\n";
    DesktopAnalytics analytics;
    analytics.CustomEvent("Awans poziomu", {{"Poziom", 7}});
    analytics.CustomEvent("Kupno Skrzyni", {{"Typ", "Skrzynia_EPIC"}, {"share", 0.5}, {"first", true}});

    // The analytics object is still alive, so its lines must have reached the file by the time
    // CustomEvent returned.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "from an earlier run");
    EXPECT_EQ(lines[1]["event"], "Awans poziomu");
    EXPECT_EQ(lines[1]["parameters"]["Poziom"], 7);
    EXPECT_EQ(lines[2]["event"], "Kupno Skrzyni");
    // Compared as JSON values: 0.5 must still be a number and true a boolean, while key order
    // plays no part.
    EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"Typ", "Skrzynia_EPIC"}, {"share", 0.5}, {"first", true}}));
    EXPECT_EQ(lines[2]["time"].get<std::string>().size(), 19u);  // yyyy-MM-dd HH:mm:ss
}
