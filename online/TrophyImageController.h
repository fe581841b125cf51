// The tournament's trophy on its lobby panel: a template named by the server under "Trophies/",
// grey while the player's rank points do not fit.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Material.h"

class TrophyImageController : public engine::Cloneable<TrophyImageController> {
public:
    static constexpr const char* kFolder = "Trophies/";
    static void Register();
    // Letters, digits, "_" and "-", 1 to 64 of them: a server name never reaches another folder.
    static bool IsTrophyName(const std::string& name);

    void SetTrophyImage(const std::string& trophyName);
    void ChangeTrophyImageToGrayScale();

    std::shared_ptr<engine::Material> grayScaleMaterial;
};
