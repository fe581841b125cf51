// The house advert over the main menu: downloads its three pictures on a requester of its own
// object (kept across scenes), shows itself in "MainMenu" once all three are in, and closes by its
// button, the background or the back key; a tap on the picture opens its link and marks it seen.
#pragma once
#include <memory>
#include <string>

#include "core/server/LittleHttpNetworkRequester.h"
#include "core/ui/IBackAction.h"
#include "economy/AdJson.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Sprite;
}  // namespace engine
class AdsAnimationsController;
class BackManager;

class FullScreenAd : public engine::Component, public LittleRequester::ILittleReceiver, public IBackAction {
public:
    static constexpr const char* kTemplate = "UI_FullScreenAd";
    static constexpr const char* kObjectName = "UI_FullScreenAd";

    int canvasOrder = 100;
    std::string sceneNameToApear = "MainMenu";
    std::string closeButtonName = "FullScreenAdCloseButton";
    std::string centerImageName = "FullScreenAdImage";
    std::string backgroundName = "Background";
    float endScaleModifier = 0.9f;
    float maxTimeToDestroyAd = 5;
    AdJson jsonForAd;
    std::shared_ptr<engine::Sprite> CenterImageSprite, PressedButtonSprite, ReleasedButtonSprite;
    bool isActive = false;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> closeButton, centerButton, backgroundButton;
    engine::Ref<engine::Image> closeButtonImage, centerImage;
    engine::Ref<AdsAnimationsController> animations;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void SetAdJson(const AdJson& ad);
    void OnMessageReceived(const LittleRequester::LittleResponse& response) override;
    void OnSceneLoaded(const std::string& scene);
    bool CanAdBeShow() const;
    bool IsRoomToShowButSpritesNotLoaded() const;
    bool AreAllSpritesDownloaded() const;
    void ShowCurrentAd();
    void DisapearPanel();
    void OnAdClicked();
    void OnCloseButtonClicked();
    void OnBackAction() override { OnCloseButtonClicked(); }
    void SaveCurrentAdAsWatched();
    void ApearingAnimationEnd();
    void DisapearingAnimationEnd();

private:
    engine::Routine DestroyIfStillMissing();
    engine::Ref<LittleRequester::LittleHttpNetworkRequester> requester_;
    engine::Ref<BackManager> backManager_;
    int sceneListener_ = -1;
    bool shown_ = false;
};

// Builds the advert the reply describes (only full-screen ones).
struct AdsCreator {
    static FullScreenAd* CreateAdFromJson(const AdJson& ad);
    static FullScreenAd* CreateFullScreenAd(const AdJson& ad);
    // The template "UI_FullScreenAd": a dark backdrop, the picture in its middle with a round close
    // button at its corner, and the appear and disappear clips.
    static void Register();
};
