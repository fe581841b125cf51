/*
 * Checks for a set of languages that each name parses to its fixed number and that the parsed
 * value gives the same name back.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SystemLanguage, KeepsTheFixedNumbersAndNames) {
    struct Case {
        const char* name;
        int number;
    } cases[] = {{"Czech", 7},      {"English", 10},   {"Finnish", 13},    {"French", 14},    {"German", 15},
                 {"Italian", 21},   {"Japanese", 22},  {"Korean", 23},     {"Norwegian", 26}, {"Polish", 27},
                 {"Portuguese", 28}, {"Romanian", 29}, {"Russian", 30},    {"Slovak", 32},    {"Slovenian", 33},
                 {"Swedish", 35},   {"Unknown", 42}};
    for (const auto& c : cases) {
        // Unknown is a language of its own with the number 42, so its name must parse like the
        // others.
        auto language = ParseSystemLanguage(c.name);
        ASSERT_TRUE(language) << c.name;
        EXPECT_EQ(static_cast<int>(*language), c.number) << c.name;
        EXPECT_EQ(SystemLanguageName(*language), c.name);
    }
}
