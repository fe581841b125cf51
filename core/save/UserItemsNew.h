// The skins the player owns, per skin part; trail 0 (no trail) is always owned and never stored.
#pragma once
#include <vector>

#include "engine/io/Json.h"

enum class SkinParts { HELMET = 1, TORSO = 2, FOOT = 3, TRAIL = 4 };

struct UserItemsNew {
    std::vector<int> helmetsSkins;
    std::vector<int> feetSkins;
    std::vector<int> torsosSkins;
    std::vector<int> trailsSkins;

    bool IsSkinPartPurchased(int id, SkinParts part) const;
    static bool IsTrailSkinPurchased(int id, const std::vector<int>& list);
    // The list of that part; none for a part outside 1 to 4.
    const std::vector<int>* GetPurchasedSkinsData(SkinParts part) const;
    int GetPurchasedSkinsPartsCount(SkinParts part) const;
    // False when already owned (or a bad part); otherwise stores the id and reports the purchase.
    bool BuyItem(int id, SkinParts part);
    // The same without the report: a skin the player gets without buying it (defaults, old saves).
    bool GrantItem(int id, SkinParts part);
    // False for a set the catalogue does not know; true otherwise, even when every part was owned.
    bool BuySet(int setId);
    // The same without the reports (the VIP set every player holds).
    bool GrantSet(int setId);
    bool IsSkinSetPurchased(int setId) const;
    std::vector<int> GetPurchasedSetsData() const;
    int GetPurchasedSetsCount() const;

private:
    std::vector<int>* List(SkinParts part);
    bool AddSet(int setId, bool bought);
};
ENGINE_JSON_RECORD(UserItemsNew, helmetsSkins, feetSkins, torsosSkins, trailsSkins)
