#include "online/AdditionalPrizesOnlineTournament.h"

#include <gtest/gtest.h>

#include "engine/io/Resources.h"

TEST(AdditionalPrizesOnlineTournament, ReadsOnePrizePerPlaceInOrder) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    AdditionalPrizesOnlineTournament extra;
    ASSERT_GE(extra.prizes.size(), 3u);
    for (size_t i = 0; i < extra.prizes.size(); ++i) EXPECT_EQ(extra.prizes[i].place, static_cast<int>(i) + 1);
    EXPECT_GT(extra.prizes[0].exp, extra.prizes[1].exp);
    EXPECT_GT(extra.prizes[0].money, 0);
}
