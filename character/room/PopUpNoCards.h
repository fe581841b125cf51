// The missing-cards pop-up: an elite item bought without enough cards of its kind shows the card
// and how many are missing; it fades in, and fades out and removes itself when closed.
#pragma once
#include "core/save/LootBoxesInInventory.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class LanguageController;

class PopUpNoCards : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/PopUpNoCards";
    static constexpr const char* kCardsFolder = "ShopPopUpNoCards/";

    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* cardImage = nullptr;
    engine::Text* cardType = nullptr;
    engine::Text* value = nullptr;
    LanguageController* lang = nullptr;
    float fadingAnimationTime = 0.3f;

    // The pop-up's object, or none while a pop-up exists.
    static engine::GameObject* CreateInstance(ItemType cardTypeEnum, int missingValue);
    static void Register();

    void Awake() override;
    void Init(ItemType cardTypeEnum, int missingValue);
    void FadeIn();
    void FadeOut();
    void OnFadingAnimationUpdate(float alpha);
    void OnFadingAnimationCompleted();

private:
    void Fade(float from, float to);
};
