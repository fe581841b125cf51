/*
 * Plays through the options panel of the main menu as a player would, with taps and back-key
 * presses, against a scripted device that records quit requests and opened addresses. Tests set
 * the device's language or region and the player's record before the scene loads, then wait long
 * enough for panels and scene changes to settle. Many of them turn on who receives the back key:
 * the topmost panel takes it, and a quit request is counted when nothing above the menu does.
 * Others cover the preferences and flags that must outlive a reload of the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/consent/RODOCancelConsentSucessfully.h"
#include "core/consent/RODOInfoPanelController.h"
#include "core/consent/RODOPrivacyMenu.h"
#include "core/sound/AudioController.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menu/options/Options.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "tests/menu/MenuFixture.h"

// Puts the scripted device in place before any scene is loaded and takes it out again afterwards,
// so that its settings and records do not reach other tests.
class OptionsTest : public MenuTest {
public:
    // Not owned here: the platform holds the device, so this pointer is good only until the
    // destructor resets the platform.
    engine::ScriptedDevice* device = nullptr;
    OptionsTest() {
        auto d = std::make_unique<engine::ScriptedDevice>();
        // The pointer must be taken before the move, which leaves d empty.
        device = d.get();
        engine::Platform::Set(std::move(d));
        // Clears the remembered menu, which would otherwise carry over from an earlier test and
        // change the section that opens.
        LastActiveMenu::Set(LastActiveMenu::Menu::None);
    }
    ~OptionsTest() override { engine::Platform::Reset(); }
    void Open() {
        engine.LoadScene("MainMenu");
        Seconds(0.8);
    }
    // Looked up anew on each call, because Open loads the scene again and a reference kept from
    // before would point at the old options.
    Options& options() { return *engine::FindObjectOfType<Options>(); }
    // The menu, its options and their privacy menu, as a player opens them.
    void OpenPrivacyMenu() {
        Open();
        Tap(engine::GameObject::Find("OptionsButton"));
        Seconds(0.5);
        Tap(Named("PrivacyButton"));
        Seconds(0.5);
    }
    // True during the slide as well, since any progress above 0 counts. A test that expects the
    // panel closed has to let the closing animation finish first.
    bool PanelShown() { return options().GetComponent<CanvasPanelAnimation>()->animationProgress > 0; }
    // Searches below the options object only, so a widget of the same name elsewhere in the menu
    // is not picked up.
    engine::GameObject* Named(const char* name) { return engine::FindDeepChildObject(options().gameObject(), name); }
};

TEST_F(OptionsTest, PageButtonShowsOnlyOnPolishDevices) {
    struct Case {
        engine::SystemLanguage language;
        bool shown;
    } cases[] = {{engine::SystemLanguage::German, false}, {engine::SystemLanguage::Polish, true}, {engine::SystemLanguage::English, false}};
    for (const auto& c : cases) {
        // The language is set before the load, and the scene is loaded afresh for each case, so
        // the button's state comes from that language.
        device->language = c.language;
        Open();
        EXPECT_EQ(options().facebook->activeSelf(), c.shown) << static_cast<int>(c.language);
    }
}

TEST_F(OptionsTest, GearOpensThePanelAndTheBackKeyClosesIt) {
    Open();
    EXPECT_FALSE(PanelShown());
    Tap(engine::GameObject::Find("OptionsButton"));
    Seconds(0.5);
    EXPECT_TRUE(PanelShown());
    PressBack();
    Seconds(0.5);
    EXPECT_FALSE(PanelShown());
    // The first press closes the panel and is used up by it. With nothing left open, the second
    // one asks the device to quit.
    EXPECT_EQ(device->quitRequests, 0) << "the panel took the key, not the overlay";
    PressBack();
    Frames(1);
    EXPECT_EQ(device->quitRequests, 1);
}

// Three presses peel off one layer each: the privacy menu, the options and finally the game
// itself.
TEST_F(OptionsTest, ThePrivacyMenuClosesOnTheBackKeyAndLeavesTheOptionsOpen) {
    OpenPrivacyMenu();
    ASSERT_TRUE(engine::FindObjectOfType<RODOPrivacyMenu>());
    PressBack();
    Seconds(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<RODOPrivacyMenu>());
    EXPECT_TRUE(PanelShown()) << "the key went to the privacy menu only";
    PressBack();
    Seconds(0.5);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(device->quitRequests, 0);
    PressBack();
    Frames(1);
    EXPECT_EQ(device->quitRequests, 1);
}

// The withdrawal confirmation and the consent panel that follows it take the key and do nothing
// with it, so it never reaches the options or the menu beneath; agreeing hands it back.
TEST_F(OptionsTest, TheWithdrawalAndTheConsentPanelKeepTheBackKeyFromTheMenu) {
    device->regionCode = "PL";
    // Consent has to be on record here, since the test is about withdrawing it from the privacy
    // menu.
    Holder().playerData.RODOAccepted = true;
    OpenPrivacyMenu();
    Tap(engine::FindDeepChildObject(engine::FindObjectOfType<RODOPrivacyMenu>()->gameObject(), "CancelConsentButton"));
    Frames(2);
    ASSERT_TRUE(engine::FindObjectOfType<RODOCancelConsentSucessfully>());
    PressBack();
    Seconds(0.3);
    EXPECT_TRUE(engine::FindObjectOfType<RODOCancelConsentSucessfully>());
    // The confirmation ignores the key but gives way by itself, and within this wait the consent
    // panel has appeared.
    Seconds(1.5);
    auto* consent = engine::FindObjectOfType<RODOInfoPanelController>();
    ASSERT_TRUE(consent);
    // Pressed twice, so that a panel which merely swallowed the first press and let the second
    // through would be caught.
    for (int i = 0; i < 2; ++i) {
        PressBack();
        Seconds(0.3);
    }
    EXPECT_TRUE(engine::FindObjectOfType<RODOInfoPanelController>());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(device->quitRequests, 0);

    Tap(engine::FindDeepChildObject(consent->gameObject(), "AgreeButton"));
    Seconds(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<RODOInfoPanelController>());
    // The consent panel is gone, so this press closes the options; the quit count stays at 0
    // because it goes no further.
    PressBack();
    Seconds(0.5);
    EXPECT_FALSE(PanelShown()) << "the options have the key again";
    EXPECT_EQ(device->quitRequests, 0);
}

TEST_F(OptionsTest, TheConsentPanelOfTheMenusStartKeepsTheBackKeyFromQuitting) {
    device->regionCode = "PL";
    Open();
    // The panel comes up some time after the menu has loaded, hence the extra wait on top of the
    // one in Open.
    Seconds(1.5);
    auto* consent = engine::FindObjectOfType<RODOInfoPanelController>();
    ASSERT_TRUE(consent);
    PressBack();
    Frames(2);
    EXPECT_EQ(device->quitRequests, 0);
    EXPECT_TRUE(engine::FindObjectOfType<RODOInfoPanelController>());
    Tap(engine::FindDeepChildObject(consent->gameObject(), "AgreeButton"));
    Seconds(0.5);
    PressBack();
    Frames(1);
    EXPECT_EQ(device->quitRequests, 1);
}

TEST_F(OptionsTest, MusicOffMutesAtOnceIsSavedAndShowsOffNextVisit) {
    Open();
    AudioController* audio = AudioController::instance();
    audio->PlayBackground("background_music");
    Frames(1);
    Tap(engine::GameObject::Find("OptionsButton"));
    Seconds(0.5);
    // The switch is looked up inside its own row, which ties the tap to music and not to sound.
    engine::GameObject* musicSwitch = engine::FindDeepChildObject(Named("MusicRow"), "Switch");
    Tap(musicSwitch);
    Frames(1);
    EXPECT_FALSE(Holder().playerData.music);
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));
    // One unmuted source holding the music clip is enough to turn this false.
    bool muted = true;
    for (auto* s : audio->GetSounds())
        if (s->clip && s->clip->name() == "background_music") muted &= s->mute;
    EXPECT_TRUE(muted);
    EXPECT_FALSE(Named("MusicRow")->GetComponent<engine::Animator>()->GetBool("Enabled"));
    // Next visit: the switch shows off; the sound switch is untouched.
    Open();
    // The row now belongs to a newly loaded scene, so its state can only come from what was kept
    // outside the old one.
    EXPECT_FALSE(Named("MusicRow")->GetComponent<engine::Animator>()->GetBool("Enabled"));
    EXPECT_TRUE(Named("SoundRow")->GetComponent<engine::Animator>()->GetBool("Enabled"));
}

// DeactivateOnButtons looks at the alpha of each off picture. At 1 the matching on picture is made
// transparent, while at 0.5 the sound's on picture keeps its alpha of 1.
TEST_F(OptionsTest, ClosingWithMusicOffHidesItsOnPictureAndTheNextFlipShowsIt) {
    Open();
    Options& o = options();
    o.musicImageOff->color.a = 1;
    o.musicImageOn->color.a = 1;
    o.soundImageOff->color.a = 0.5f;
    o.soundImageOn->color.a = 1;
    o.DeactivateOnButtons();
    EXPECT_EQ(o.musicImageOn->color.a, 0);
    EXPECT_EQ(o.soundImageOn->color.a, 1) << "only a fully opaque off picture counts";
    // The controller is called directly because the panel is never opened in this test. The flip
    // has to bring back the alpha that closing took away.
    engine::FindDeepChildObject(Named("MusicRow"), "Switch")->GetComponent<MusicSliderController>()->Change();
    EXPECT_EQ(o.musicImageOn->color.a, 1);
}

// Leaving for the nickname scene raises backToOptions, and the next load of the menu opens the
// panel and lowers the flag. The second load therefore finds it lowered and leaves the panel
// closed.
TEST_F(OptionsTest, BackFromTheNicknameSceneReopensTheOptionsOnce) {
    Open();
    Tap(engine::GameObject::Find("OptionsButton"));
    Seconds(0.5);
    Tap(Named("NicknameButton"));
    Seconds(1.5);
    EXPECT_EQ(engine.activeScene().name, "SelectAvatarAndNicknameScene");
    EXPECT_TRUE(Globals::instance()->backToOptions);
    Open();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Globals::instance()->backToOptions);
    Open();
    EXPECT_FALSE(PanelShown());
}

TEST_F(OptionsTest, TutorialButtonGoesThroughTheCurtain) {
    Open();
    Tap(engine::GameObject::Find("OptionsButton"));
    Seconds(0.5);
    Tap(Named("TutorialButton"));
    // Leaves time for the curtain, since the scene does not have to change at the moment of the
    // tap.
    Seconds(1.5);
    EXPECT_EQ(engine.activeScene().name, "TutorialScene");
}

TEST_F(OptionsTest, LinksOpenThroughTheDeviceAndOnlyHttp) {
    Open();
    Globals* g = Globals::instance();
    Options& o = options();
    o.OnRateAppButton();
    o.OurGamesButton();
    o.OnOurFacebookButton();  // no app on the desktop: the web page
    EXPECT_EQ(device->openedAddresses, (std::vector<std::string>{g->rateAppLink_Android, g->ourGamesLink, g->fbFanpageLink}));
    // Anything that is not a web address must be turned away, so the list keeps its three entries.
    g->ourGamesLink = "file:///etc/passwd";
    o.OurGamesButton();
    EXPECT_EQ(device->openedAddresses.size(), 3u) << "refused, only logged";

    // Without the app the web address is used. With it the app address is used up to version
    // 3002849, and 3002850 wraps the web address in the app's own link; a version of -1 counts as
    // older.
    struct Case {
        bool installed;
        int version;
        std::string address;
    } cases[] = {{false, -1, "https://web"}, {true, -1, "fb://app"}, {true, 3002849, "fb://app"},
                 {true, 3002850, "fb://facewebmodal/f?href=https://web"}};
    for (const auto& c : cases)
        EXPECT_EQ(Options::FacebookAddress(c.installed, c.version, "https://web", "fb://app"), c.address) << c.version;
}

// A person's round through the menu; with SKIJUMP_SHOTS the pictures are kept.
TEST_F(OptionsTest, APlayerSwitchesSectionsAndOpensTheOptions) {
    // Set before the load so that the menu shows this name in the pictures.
    Holder().playerData.playerName = "Matylda Kowalczyk";
    Open();
    Picture("main-menu");
    struct Step {
        const char* tab;
        const char* section;
    } steps[] = {{"ChestsButton", "ChestsCanvas"}, {"TeamsButton", "UI_TeamWorlds"}, {"RivalryButton", "UI_Rivalry"}};
    for (const auto& s : steps) {
        Tap(engine::GameObject::Find(s.tab));
        // Gives one section time to finish sliding in before the next tab is tapped, as the menu
        // refuses a switch during the slide.
        Seconds(0.6);
        EXPECT_TRUE(engine::GameObject::Find(s.section)->GetComponent<engine::Canvas>()->enabled()) << s.tab;
    }
    Picture("main-menu-rivalry");
    Tap(engine::GameObject::Find("OptionsButton"));
    Seconds(0.6);
    EXPECT_TRUE(PanelShown());
    Picture("main-menu-options");
}
