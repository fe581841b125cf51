/*
 * Runs the options panel: its buttons play a click, then switch sound, open an address, create the
 * privacy menu or start a scene change through the loading curtain. Start looks up the
 * collaborators, and most uses tolerate a missing one. Showing the panel registers it with the
 * back manager and the back action unregisters it, so the two must stay paired. The music switch
 * at the end works on the saved preferences and then tells the audio controller.
 */
#include "menu/options/Options.h"

#include "core/consent/RODO.h"
#include "core/launch/PickAvatarAndNicknameSceneController.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/GameLanguage.h"
#include "core/ui/BackManager.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/LoadingCanvasController.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void Options::Start() {
    audioController = engine::FindObjectOfType<AudioController>();
    globals = Globals::instance();
    panelAnimation = GetComponent<CanvasPanelAnimation>();
    facebook = engine::FindDeepChildObject(gameObject(), facebookTransformName);
    if (auto* curtain = engine::GameObject::Find(LoadingCanvasController::kObjectName))
        loadingCanvasController = curtain->GetComponent<LoadingCanvasController>();
    // The page button stays only on devices whose system language is Polish.
    if (facebook && GameLanguage::GetSystemLanguageForDevice() != static_cast<int>(engine::SystemLanguage::Polish)) {
        facebook->SetActive(false);
        // The privacy button takes the middle of the row the page button leaves.
        if (auto* privacy = engine::FindDeepChildObject(gameObject(), "PrivacyButton"))
            privacy->rectTransform()->anchoredPosition.x = 0;
    }
    // OnChangeNickButton raises this flag before leaving; clearing it here makes the panel reopen
    // once. FadeIn uses globals and panelAnimation, so this has to follow their lookup.
    if (globals->backToOptions) {
        FadeIn();
        globals->backToOptions = false;
    }
}

void Options::PlayButton() {
    if (audioController) audioController->Play("snd_button");
}

void Options::FadeIn() {
    if (globals && globals->backManager) globals->backManager->RegisterObject(this);
    if (panelAnimation) panelAnimation->FadeIn();
}

void Options::SoundOnOff() {
    PlayButton();
    if (audioController) audioController->EnableDisableAllSounds();
}

void Options::MusicOnOff() {
    PlayButton();
    if (audioController) audioController->EnableDisableMusic();
}

void Options::OnPrivatePolicyButton() {
    PlayButton();
    engine::Instantiate(RODO::kPrivacyMenuTemplate);
}

std::string Options::FacebookAddress(bool appInstalled, int versionCode, const std::string& webPage,
                                     const std::string& appPage) {
    if (!appInstalled) return webPage;
    if (versionCode > kFacebookWebLinkVersion) return "fb://facewebmodal/f?href=" + webPage;
    return appPage;
}

void Options::OnOurFacebookButton() {
    PlayButton();
    // The presence check below returns false, so the version stays -1 and the plain web page is
    // the address chosen.
    bool installed = checkPackageAppIsPresent(kFacebookPackage);
    int version = installed ? GetFacebookApplicationVersion() : -1;
    Open(FacebookAddress(installed, version, globals->fbFanpageLink, globals->fbFanpageApplication));
}

void Options::OnRateAppButton() {
    PlayButton();
    // The desktop takes the Android store page.
    Open(globals->rateAppLink_Android);
}

void Options::OurGamesButton() {
    PlayButton();
    Open(globals->ourGamesLink);
}

void Options::Open(const std::string& address) {
    if (!engine::Platform::device().OpenURL(address))
        engine::Debug::LogWarning("Options: not opened, not an http(s) address: " + address);
}

void Options::OnChangeNickButton() {
    PlayButton();
    // Set before the curtain starts, so the next Options::Start finds it and shows the panel
    // again.
    globals->backToOptions = true;
    if (auto* curtain = engine::FindObjectOfType<LoadingCanvasController>())
        curtain->StartLoadingCanvasAnimation(PickAvatarAndNicknameSceneController::kSceneName);
}

void Options::OnTutorialButton() {
    if (loadingCanvasController)
        loadingCanvasController->StartLoadingCanvasAnimation(PickAvatarAndNicknameSceneController::kTutorialScene);
}

void Options::OnBackAction() {
    PlayButton();
    DeactivateOnButtons();
    // Undoes the registration made by FadeIn, so a closed panel is no longer offered the back
    // action.
    if (globals && globals->backManager) globals->backManager->UnregisterObject(this);
    if (panelAnimation) panelAnimation->FadeOut();
}

void Options::DeactivateOnButtons() {
    // Handles the sound and music pairs alike: where the "off" image is fully opaque, its "on"
    // image is made transparent. An alpha of 0.99 does not count, and a pair with an image missing
    // is passed over.
    for (auto [off, on] : {std::pair{soundImageOff, soundImageOn}, std::pair{musicImageOff, musicImageOn}})
        if (off && on && off->color.a == 1) on->color.a = 0;
}

bool Options::checkPackageAppIsPresent(const std::string&) { return false; }

int Options::GetFacebookApplicationVersion() {
    engine::Debug::Log("InvalidFBVersionCode");
    return -1;
}

void MusicSliderController::SetInitialState() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (holder && animator) animator->SetBool("Enabled", holder->playerData.music);
}

void MusicSliderController::OnValueChange() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return;
    // A reference into the record, so the flip below changes the saved data itself and not a copy.
    bool& music = holder->playerData.music;
    music = !music;
    if (animator) animator->SetBool("Enabled", music);
    holder->Save(false);
    // Told only after the record has been flipped and saved, so whatever reads the preference from
    // here on finds the new value.
    if (AudioController* audio = engine::FindObjectOfType<AudioController>()) audio->EnableDisableMusic();
    // Restores an image left at alpha 0, as DeactivateOnButtons leaves one, whichever way the
    // switch went.
    if (musicOn && musicOn->color.a == 0) musicOn->color.a = 1;
}
