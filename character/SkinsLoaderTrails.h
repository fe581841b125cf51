// Reads the trails of the skin catalogue from "Skins/Trails".
#pragma once
#include "character/SkinObjects.h"
#include "character/SkinsLoaderBaseElement.h"

class SkinsLoaderTrails : public SkinsLoaderBaseElement<TrailSkin> {
public:
    SkinsLoaderTrails() : SkinsLoaderBaseElement("Skins/Trails", "trail_", "SkinsMenu/") {}

protected:
    std::optional<TrailSkin> LoadItem(const engine::IniFile& ini, const std::string& section) override {
        return LoadSimpleItem(ini, section);
    }
};
