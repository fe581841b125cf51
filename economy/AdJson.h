// The advert-data service's reply: one advert with its three pictures and its link.
#pragma once
#include <string>

#include "engine/io/Json.h"

enum class AdShowType { FullScreen = 1 };
// The kind of request; the game sends only OnGameStart.
enum class AdType { OnGameStart = 1, OnLevelFinished = 2, SpecialAd = 3 };

struct AdJson {
    std::string AdImagePath;
    std::string AdName;
    int ShowType = 0;
    std::string AddictionalText;
    std::string AdditionalIntValue;
    std::string AdUrl;
    std::string ButtonPressed;
    std::string ButtonReleased;
};
ENGINE_JSON_RECORD(AdJson, AdImagePath, AdName, ShowType, AddictionalText, AdditionalIntValue, AdUrl, ButtonPressed,
                   ButtonReleased)
