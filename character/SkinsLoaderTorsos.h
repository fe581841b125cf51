// Reads the suits of the skin catalogue from "Skins/Torsos".
#pragma once
#include "character/SkinObjects.h"
#include "character/SkinsLoaderBaseElement.h"

class SkinsLoaderTorsos : public SkinsLoaderBaseElement<TorsoSkin> {
public:
    SkinsLoaderTorsos() : SkinsLoaderBaseElement("Skins/Torsos", "torso_", "SkinsMenu/") {}

protected:
    std::optional<TorsoSkin> LoadItem(const engine::IniFile& ini, const std::string& section) override {
        return LoadSimpleItem(ini, section);
    }
};
