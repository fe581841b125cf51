// Reads the skis of the skin catalogue from "Skins/Feet".
#pragma once
#include "character/SkinObjects.h"
#include "character/SkinsLoaderBaseElement.h"

class SkinsLoaderFeet : public SkinsLoaderBaseElement<FootSkin> {
public:
    SkinsLoaderFeet() : SkinsLoaderBaseElement("Skins/Feet", "foot_", "SkinsMenu/") {}

protected:
    std::optional<FootSkin> LoadItem(const engine::IniFile& ini, const std::string& section) override {
        return LoadSimpleItem(ini, section);
    }
};
