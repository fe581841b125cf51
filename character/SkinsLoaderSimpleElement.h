// Reads the skis ("Skins/Feet"), suits ("Skins/Torsos") and trails ("Skins/Trails") of the skin
// catalogue, which share one layout: id, one picture, price and the elite flag.
#pragma once
#include "character/SkinObjects.h"
#include "character/SkinsLoaderBaseElement.h"

template <class T>
class SkinsLoaderSimpleElement : public SkinsLoaderBaseElement<T> {
  public:
    SkinsLoaderSimpleElement(std::string iniFile, std::string prefix)
        : SkinsLoaderBaseElement<T>(std::move(iniFile), std::move(prefix), "SkinsMenu/") {}

  protected:
    std::optional<T> LoadItem(const engine::IniFile& ini, const std::string& section) override {
        return this->LoadSimpleItem(ini, section);
    }
};

class SkinsLoaderFeet : public SkinsLoaderSimpleElement<FootSkin> {
  public:
    SkinsLoaderFeet() : SkinsLoaderSimpleElement("Skins/Feet", "foot_") {}
};

class SkinsLoaderTorsos : public SkinsLoaderSimpleElement<TorsoSkin> {
  public:
    SkinsLoaderTorsos() : SkinsLoaderSimpleElement("Skins/Torsos", "torso_") {}
};

class SkinsLoaderTrails : public SkinsLoaderSimpleElement<TrailSkin> {
  public:
    SkinsLoaderTrails() : SkinsLoaderSimpleElement("Skins/Trails", "trail_") {}
};
