// The item records of the skin catalogue: helmets, skis, suits, trails and whole sets. Made by the
// loaders, never changed afterwards.
#pragma once
#include <optional>
#include <string>

#include "core/state/Globals.h"
#include "engine/runtime/ColorUtility.h"

struct BaseSkinObject {
    int id = 0;            // also the number of the skin's skeleton attachments
    bool isElite = false;  // paid with cards of its part instead of coins
};

struct HelmetSkin : BaseSkinObject {
    std::string shopImageMale;
    std::string shopImageFemale;
    int shopPrice = 0;
    Globals::GENDER orginalGender = Globals::GENDER::MALE;
    engine::Color32 AColor;
    engine::Color32 BColor;

    const std::string& GetShopImage(Globals::GENDER gender) const {
        return gender == Globals::GENDER::FEMALE ? shopImageFemale : shopImageMale;
    }
};

// Skis, suits and trails: one menu picture and a price.
struct PictureSkin : BaseSkinObject {
    std::string shopImage;
    int shopPrice = 0;  // coins, or cards of its part when elite
};
struct FootSkin : PictureSkin {};
struct TorsoSkin : PictureSkin {};
struct TrailSkin : PictureSkin {};

struct SetSkin : BaseSkinObject {
    std::string shopImage;
    int shopPrice = 0;
    int skinId = 0;
    HelmetSkin helmetSkin;
    FootSkin footSkin;
    TorsoSkin torsoSkin;
    std::optional<TrailSkin> trailSkin;  // none: a set without trail
    std::string setNameTag;
    std::string setNameTranslated;  // in the language of the moment the catalogue loaded
};
