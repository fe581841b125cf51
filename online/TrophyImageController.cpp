/*
 * Offers one template for each known trophy and puts the one the server names under the
 * tournament's panel. Register has to run before SetTrophyImage, which looks the path up among the
 * templates and adds nothing when it is not there. Graying reaches the images present at the time
 * of the call, so it comes after the trophy is set.
 */
#include "online/TrophyImageController.h"

#include <cctype>

#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {
// Template name -> picture; the server names "trophy_gold" and "trophy_silver".
struct Trophy {
    const char* name;
    const char* sprite;
};
// Two names may share a picture: trophy_cup and trophy_gold both show cup_gold.
constexpr Trophy kTrophies[] = {
    {"trophy_cup", "cup_gold"},   {"trophy_gold", "cup_gold"}, {"trophy_silver", "cup_silver"},
    {"trophy_laurel", "laurel"}, {"trophy_star", "star"},     {"trophy_mountain", "mountain"},
};

engine::GameObject* BuildTrophy(engine::Transform* parent, const Trophy& trophy) {
    engine::GameObject* o = engine::GameObject::CreateUI(trophy.name, parent);
    UiWidgets::Place(o, {0.5f, 0.5f}, {0, 0}, {128, 128});
    auto* image = UiWidgets::Emblem(o, std::string("OnlineTournaments/Trophies/") + trophy.sprite);
    image->raycastTarget = false;
    return o;
}
}  // namespace

void TrophyImageController::Register() {
    for (const Trophy& trophy : kTrophies)
        UiWidgets::OfferTemplate(std::string(kFolder) + trophy.name,
                                 [trophy](engine::Transform* parent) { return BuildTrophy(parent, trophy); });
}

bool TrophyImageController::IsTrophyName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The bytes are read as unsigned char because std::isalnum is undefined for the negative
    // values a plain char may hold.
    for (unsigned char ch : name)
        if (!std::isalnum(ch) && ch != '_' && ch != '-') return false;
    return true;
}

void TrophyImageController::SetTrophyImage(const std::string& trophyName) {
    if (!IsTrophyName(trophyName)) {
        engine::Debug::LogError("TrophyImageController: no trophy for the name \"" + trophyName.substr(0, 80) + "\"");
        return;
    }
    std::string path = kFolder + trophyName;
    if (!engine::Engine::HasTemplate(path)) return;
    engine::GameObject* trophy = engine::Instantiate(path, transform());
    if (!trophy) return;
    trophy->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
    trophy->transform()->setLocalPosition({0, 0, 0});
}

void TrophyImageController::ChangeTrophyImageToGrayScale() {
    // One material is made on the first call and shared by the images, so changing it later
    // changes them together.
    if (!grayScaleMaterial) {
        grayScaleMaterial = std::make_shared<engine::Material>("UI/GrayScale");
        grayScaleMaterial->SetFloat("_GrayScale", 1);
    }
    for (auto* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) image->material = grayScaleMaterial;
}
