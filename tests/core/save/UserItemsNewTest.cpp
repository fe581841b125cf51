/*
 * Checks how skin parts and whole sets come to be owned. Each part has its own id list, and a
 * set's ownership is worked out from those lists with the help of the catalogue. Buying and
 * granting fill the same lists, but only buying reports to analytics.
 */
#include <gtest/gtest.h>

#include "core/save/UserItemsNew.h"
#include "tests/core/CoreFixture.h"

using UserItemsNewTest = CoreTest;

TEST_F(UserItemsNewTest, BuyItemStoresEachIdOncePerPart) {
    UserItemsNew items;
    EXPECT_TRUE(items.BuyItem(4, SkinParts::HELMET));
    EXPECT_FALSE(items.BuyItem(4, SkinParts::HELMET));
    EXPECT_TRUE(items.BuyItem(4, SkinParts::FOOT));
    EXPECT_EQ(items.helmetsSkins, std::vector<int>{4});
    // Three calls but two events: the refused repeat reports nothing.
    EXPECT_EQ(analytics->Count("PlayerDevelopementEvents 2"), 2);  // OutfitPartBought

    // No trail is always owned and never stored; parts outside 1 to 4 own nothing.
    EXPECT_FALSE(items.BuyItem(0, SkinParts::TRAIL));
    EXPECT_TRUE(items.trailsSkins.empty());
    EXPECT_TRUE(items.IsSkinPartPurchased(0, SkinParts::TRAIL));
    EXPECT_EQ(items.GetPurchasedSkinsPartsCount(SkinParts::TRAIL), 1);
    for (int part : {0, 5}) {
        EXPECT_FALSE(items.BuyItem(4, static_cast<SkinParts>(part)));
        EXPECT_FALSE(items.IsSkinPartPurchased(4, static_cast<SkinParts>(part)));
        EXPECT_EQ(items.GetPurchasedSkinsPartsCount(static_cast<SkinParts>(part)), 0);
        EXPECT_EQ(items.GetPurchasedSkinsData(static_cast<SkinParts>(part)), nullptr);
    }
}

TEST_F(UserItemsNewTest, SetsAreBoughtAndOwnedByTheirParts) {
    FillCatalogue();
    UserItemsNew items;
    // An id missing from the catalogue has no parts to check, yet it must not pass as owned.
    EXPECT_FALSE(items.BuySet(1234));
    EXPECT_FALSE(items.IsSkinSetPurchased(1234));

    // Set 5 has no trail: its skis, helmet and suit make it owned.
    items.BuyItem(35, SkinParts::FOOT);
    items.BuyItem(15, SkinParts::HELMET);
    EXPECT_FALSE(items.IsSkinSetPurchased(5));
    items.BuyItem(25, SkinParts::TORSO);
    EXPECT_TRUE(items.IsSkinSetPurchased(5));

    // Drops the events of the single parts, so the next check shows that a set reports one event
    // of its own and none per part.
    analytics->events.clear();
    EXPECT_TRUE(items.BuySet(5));  // true although every part was owned
    EXPECT_EQ(analytics->events, std::vector<std::string>{"PlayerDevelopementEvents 1"});

    EXPECT_TRUE(items.BuySet(6));
    EXPECT_EQ(items.trailsSkins, std::vector<int>{46});
    // New parts are appended: 36 from set 6 follows the 35 bought earlier.
    EXPECT_EQ(items.feetSkins, (std::vector<int>{35, 36}));
    EXPECT_EQ(items.GetPurchasedSetsData(), (std::vector<int>{5, 6}));
    EXPECT_TRUE(items.BuySet(kVipSet));  // the VIP set is found after the normal sets
    EXPECT_EQ(items.GetPurchasedSetsData(), (std::vector<int>{5, 6, kVipSet}));
    EXPECT_EQ(items.GetPurchasedSetsCount(), 3);
}

TEST_F(UserItemsNewTest, GrantedSkinsAreOwnedLikeBoughtOnesButReportNoPurchase) {
    FillCatalogue();
    UserItemsNew items;
    EXPECT_TRUE(items.GrantItem(4, SkinParts::HELMET));
    EXPECT_FALSE(items.GrantItem(4, SkinParts::HELMET));
    // A granted part blocks a later purchase, because both calls look in the same list.
    EXPECT_FALSE(items.BuyItem(4, SkinParts::HELMET));
    EXPECT_TRUE(items.GrantSet(6));
    EXPECT_FALSE(items.GrantSet(1234));
    EXPECT_TRUE(items.IsSkinSetPurchased(6));
    EXPECT_EQ(items.trailsSkins, std::vector<int>{46});
    EXPECT_TRUE(analytics->events.empty());
}
