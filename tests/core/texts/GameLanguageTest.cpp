/*
 * Checks how a device language becomes a language number for the texts and a separate code for the
 * server. GetSystemLanguageForDevice reads the device and stores its number in a static field, and
 * GetSystemLanguageIntValueForDevice works from that stored number. The mapping therefore has to
 * run before the server code is asked for.
 */
#include "core/texts/GameLanguage.h"

#include <gtest/gtest.h>

#include "tests/core/CoreScene.h"

using engine::SystemLanguage;

TEST(GameLanguage, MapsEveryDeviceLanguageToOneOfTheNine) {
    struct Case {
        SystemLanguage device;
        int number;
        int serverCode;
    };
    // Languages without a mapping of their own take the English pair: French gives 10, and 10
    // gives server code 9.
    const Case cases[] = {
        {SystemLanguage::Czech, 7, 1},      {SystemLanguage::German, 15, 2},     {SystemLanguage::Norwegian, 26, 3},
        {SystemLanguage::Polish, 27, 4},    {SystemLanguage::Russian, 30, 5},    {SystemLanguage::Japanese, 22, 6},
        {SystemLanguage::Finnish, 13, 7},   {SystemLanguage::Slovenian, 33, 8},  {SystemLanguage::English, 10, 9},
        {SystemLanguage::French, 10, 9},    {SystemLanguage::Slovak, 10, 9},     {SystemLanguage::Portuguese, 10, 9},
        {SystemLanguage::Romanian, 10, 9},  {SystemLanguage::ChineseTraditional, 10, 9},
        {SystemLanguage::Unknown, 10, 9},   {SystemLanguage::Afrikaans, 10, 9},
    };
    CoreScene scene;
    for (const Case& c : cases) {
        scene.device.language = c.device;
        EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), c.number) << static_cast<int>(c.device);
        EXPECT_EQ(GameLanguage::currentDeviceLanguageSystem, c.number);
        EXPECT_EQ(GameLanguage::GetSystemLanguageIntValueForDevice(), c.serverCode) << static_cast<int>(c.device);
    }
}

TEST(GameLanguage, ServerCodeFollowsTheLastMappingNotTheDevice) {
    CoreScene scene(SystemLanguage::Polish);
    // Zero belongs to none of the mapped languages, so the server code falls back to 9 although
    // the device is Polish.
    GameLanguage::currentDeviceLanguageSystem = 0;
    EXPECT_EQ(GameLanguage::GetSystemLanguageIntValueForDevice(), 9);
    EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), 27);
    scene.device.language = SystemLanguage::Slovenian;
    // The device is Slovenian now, but the stored number is still 27, so the code stays at the
    // Polish 4.
    EXPECT_EQ(GameLanguage::GetSystemLanguageIntValueForDevice(), 4);
    // This call returns the new number without storing it; had it stored 33, the next line would
    // give 8.
    EXPECT_EQ(GameLanguage::GetDeviceSystemLanguage(), 33);
    EXPECT_EQ(GameLanguage::GetSystemLanguageIntValueForDevice(), 4);
}
