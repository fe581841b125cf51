// The scene-surviving service that holds the bots' name list and look list.
#pragma once
#include "engine/scene/Singleton.h"
#include "jump/competition/StringsContainer.h"

class GameData : public engine::Singleton<GameData> {
public:
    static constexpr const char* namesAsset = "GameData/AINames.json";
    static constexpr const char* avatarsAsset = "GameData/AIAvatars.json";

    StringsContainer AINames;
    StringsContainer AIAvatars;

    void Awake() override;
    // Reads both lists from the packaged assets.
    void Load();
};
