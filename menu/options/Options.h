// The main menu's options: the sound and music switches, the privacy menu, the maker's page, rating
// the game, the maker's games, changing the nickname and replaying the tutorial.
#pragma once
#include <string>

#include "core/ui/IBackAction.h"
#include "core/ui/SliderController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class AudioController;
class CanvasPanelAnimation;
class Globals;
class LoadingCanvasController;

class Options : public engine::Component, public IBackAction {
public:
    static constexpr const char* kObjectName = "UI_OptionsPanel";
    static constexpr const char* kFacebookPackage = "com.facebook.katana";
    static constexpr int kFacebookWebLinkVersion = 3002849;

    engine::Ref<engine::Image> soundImageOn, soundImageOff, musicImageOn, musicImageOff;
    engine::Ref<AudioController> audioController;
    Globals* globals = nullptr;
    CanvasPanelAnimation* panelAnimation = nullptr;
    engine::GameObject* facebook = nullptr;
    std::string facebookTransformName = "Facebook";
    engine::Ref<LoadingCanvasController> loadingCanvasController;

    void Start() override;

    void FadeIn();
    void SoundOnOff();
    void MusicOnOff();
    void OnPrivatePolicyButton();
    void OnOurFacebookButton();
    void OnRateAppButton();
    void OurGamesButton();
    void OnChangeNickButton();
    void OnTutorialButton();
    void OnBackAction() override;
    void DeactivateOnButtons();

    // No Android package manager on the desktop: never installed, version unknown (−1, logged).
    bool checkPackageAppIsPresent(const std::string& package);
    int GetFacebookApplicationVersion();
    // The address the page button opens for the app's presence and version code.
    static std::string FacebookAddress(bool appInstalled, int versionCode, const std::string& webPage,
                                       const std::string& appPage);

private:
    void Open(const std::string& address);
    void PlayButton();
};

// The music switch of the options, on the save record's `music`.
class MusicSliderController : public SliderController {
public:
    engine::Ref<engine::Image> musicOn;

    void SetInitialState() override;
    void OnValueChange() override;
};
