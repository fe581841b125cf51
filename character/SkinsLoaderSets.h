// Reads the whole sets of the skin catalogue from "Skins/Sets": each names a helmet, skis, a suit
// and perhaps a trail that the catalogue already holds, and shares none of them with another set.
#pragma once
#include "character/SkinObjects.h"
#include "character/SkinsLoaderBaseElement.h"

class SkinsManager;
class LanguageController;

class SkinsLoaderSets : public SkinsLoaderBaseElement<SetSkin> {
  public:
    static constexpr const char* kIdSet = "id_set";
    static constexpr const char* kIdHelmet = "id_helmet";
    static constexpr const char* kIdFoot = "id_foot";
    static constexpr const char* kIdTorso = "id_torso";
    static constexpr const char* kIdTrail = "id_trail";
    static constexpr const char* kImage = "image";
    static constexpr const char* kPrice = "price";
    static constexpr const char* kNameTag = "name_tag";
    static constexpr const char* kIsElite = "is_elite";

    SkinsLoaderSets(const SkinsManager& catalogue, const LanguageController* language)
        : SkinsLoaderBaseElement("Skins/Sets", "set_", "SkinsMenu/"),
          skinsManager(catalogue),
          languageController(language) {}

    // False when an accepted set already uses the helmet, the skis, the suit or the same trail.
    bool IsSetUnique(const SetSkin& setSkin) const;

    const SkinsManager& skinsManager;
    const LanguageController* languageController;  // null: set names stay empty

  protected:
    std::optional<SetSkin> LoadItem(const engine::IniFile& ini, const std::string& section) override;
};
