/*
 * Checks the extra prize list, which the constructor fills, so the resource root is set first:
 * places run from 1 without gaps and first place earns more experience.
 */
#include "online/AdditionalPrizesOnlineTournament.h"

#include <gtest/gtest.h>

#include "engine/io/Resources.h"

TEST(AdditionalPrizesOnlineTournament, ReadsOnePrizePerPlaceInOrder) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    AdditionalPrizesOnlineTournament extra;
    ASSERT_GE(extra.prizesList.size(), 3u);
    for (size_t i = 0; i < extra.prizesList.size(); ++i) EXPECT_EQ(extra.prizesList[i].place, static_cast<int>(i) + 1);
    EXPECT_GT(extra.prizesList[0].exp, extra.prizesList[1].exp);
    EXPECT_GT(extra.prizesList[0].money, 0);
}
