/*
 * Checks that statistics come back in section order and that only whole numbers are accepted.
 */
#include "CharacterFixture.h"
#include "character/INIJumperStatisticsLoader.h"

TEST_F(CharacterTest, TheIniStatisticsAreWholeNumbersPerSection) {
    // LuckyWind has no initial and gets 0; its ratio 1.5 also becomes 0, not 1.
    Write("JumperStatistics", "[CarryForce]\ninitial=2\nratio=3\n[LuckyWind]\nratio=1.5\n");
    std::vector<JumperStatistic> list = INIJumperStatisticsLoader().LoadStatistics();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "CarryForce");
    EXPECT_FLOAT_EQ(list[0].initial, 2);
    EXPECT_FLOAT_EQ(list[0].ratio, 3);
    EXPECT_EQ(list[1].name, "LuckyWind");
    EXPECT_FLOAT_EQ(list[1].initial, 0);
    EXPECT_FLOAT_EQ(list[1].ratio, 0) << "not a whole number: the default";
}
