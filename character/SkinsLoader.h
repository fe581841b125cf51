// Fills the skin catalogue from its five packaged assets, one element loader per kind of item.
#pragma once
#include "character/SkinsLoaderHelmets.h"
#include "character/SkinsLoaderSets.h"
#include "character/SkinsLoaderSimpleElement.h"

// Passes each call to the element loader of that kind, which opens its asset anew and returns the
// items by value. Only the set loader looks into the catalogue, so the caller must have stored the
// helmets, skis, suits and trails there before it asks for sets.
class SkinsLoader {
  public:
    SkinsLoader(const SkinsManager& catalogue, const LanguageController* language)
        : skinsManager(catalogue), sets(catalogue, language) {}

    std::vector<HelmetSkin> LoadAllNormalHelmets() { return helmets.LoadAll(); }
    std::optional<HelmetSkin> LoadLordHelmet() { return helmets.LoadLord(); }
    std::vector<FootSkin> LoadAllNormalFeet() { return feet.LoadAll(); }
    std::optional<FootSkin> LoadLordFoot() { return feet.LoadLord(); }
    std::vector<TorsoSkin> LoadAllNormalTorsos() { return torsos.LoadAll(); }
    std::optional<TorsoSkin> LoadLordTorso() { return torsos.LoadLord(); }
    std::vector<TrailSkin> LoadAllNormalTrails() { return trails.LoadAll(); }
    std::optional<TrailSkin> LoadLordTrail() { return trails.LoadLord(); }
    std::vector<SetSkin> LoadAllNormalSets() { return sets.LoadAll(); }
    std::optional<SetSkin> LoadLordSet() { return sets.LoadLord(); }

    // Held by reference here and in the set loader, so the catalogue must outlive this object.
    const SkinsManager& skinsManager;

  private:
    SkinsLoaderHelmets helmets;
    SkinsLoaderFeet feet;
    SkinsLoaderTorsos torsos;
    SkinsLoaderTrails trails;
    SkinsLoaderSets sets;
};
