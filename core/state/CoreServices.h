// What core asks of the later folders. The game's composition fills it for each run (it lives in the
// engine's service registry); without it each need answers its neutral value.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Engine.h"

struct CompetitionTeamData;
class ISkinSetCatalog;

struct CoreServices {
    // A jumper statistic's ratio by name (the negotiation skill's share of experience); none: 0.
    std::function<float(const std::string&)> statisticRatio;
    // Sends the player's team to the server after a log-in.
    std::function<void(const CompetitionTeamData&)> teamUploader;
    // The catalogue of skin sets the save record checks its sets against.
    std::function<ISkinSetCatalog*()> skinSetCatalog;
    // What the later folders put into the loading scene, which loads once per launch (the house
    // advert's request).
    std::function<void()> addToLoadingScene;

    static CoreServices& Get() { return engine::Services::Get<CoreServices>(); }
};
