// Reads the helmets of the skin catalogue from "Skins/Helmets": a picture per gender, the gender
// the helmet was drawn for and the two eye colours it gives the face.
#pragma once
#include "character/SkinObjects.h"
#include "character/SkinsLoaderBaseElement.h"

class SkinsLoaderHelmets : public SkinsLoaderBaseElement<HelmetSkin> {
  public:
    static constexpr const char* kId = "id";
    static constexpr const char* kImage = "image";
    static constexpr const char* kPrice = "price";
    static constexpr const char* kGender = "gender";
    static constexpr const char* kAColour = "a_colour";
    static constexpr const char* kBColour = "b_colour";
    static constexpr const char* kIsElite = "is_elite";

    SkinsLoaderHelmets() : SkinsLoaderBaseElement("Skins/Helmets", "helmet_", "SkinsMenu/") {}

  protected:
    std::optional<HelmetSkin> LoadItem(const engine::IniFile& ini, const std::string& section) override;
};
