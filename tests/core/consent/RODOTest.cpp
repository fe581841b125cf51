/*
 * These tests follow the consent panel from the device's region code to the start of the adverts.
 * TryOpenRODOPanel either shows the panel or lets the adverts start, and the panel's buttons then
 * store the consent or ask the device to quit. The answer is kept in the player's save, which is
 * why a later call can pass without asking. Game time moves in steps of 1/60 s, because the
 * panel's appearance and closing depend on it.
 */
#include "core/consent/RODO.h"

#include "tests/core/LaunchFixture.h"
#include "core/consent/RODOInfoPanelController.h"
#include "core/consent/RODOPrivacyMenu.h"
#include "economy/AdsController.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

class RODOTest : public LaunchTest {
protected:
    RODOInfoPanelController* Panel() { return engine::FindObjectOfType<RODOInfoPanelController>(); }
    AdsController* Ads() { return Globals::instance()->gameObject()->GetComponent<AdsController>(); }
};

TEST_F(RODOTest, ARegionOfTheUnionWithoutConsentShowsThePanelAfterASecond) {
    device.regionCode = "PL";
    Holder();
    RODO::TryOpenRODOPanel();
    engine.RunFrame(1.0 / 60);
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(Ads()->initialized);
    auto* animator = Panel()->GetComponent<engine::Animator>();
    // With the frame above this makes 51 frames, or 0.85 s, so the panel is still hidden; 20 more
    // bring it to about 1.18 s, past the one-second delay.
    engine.RunFrames(50, 1.0 / 60);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    engine.RunFrames(20, 1.0 / 60);
    EXPECT_EQ(animator->GetCurrentStateName(), "Appear");
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(Panel()->gameObject(), "Counter")->text, "1 / 1");
    EXPECT_FALSE(engine::GetComponentFromNamedChild<engine::Text>(Panel()->gameObject(), "MainTextField")->text.empty());

    Panel()->OnAgreeButtonPressed();
    EXPECT_TRUE(Holder()->playerData.RODOAccepted);
    EXPECT_TRUE(Ads()->initialized);
    engine.RunFrames(30, 1.0 / 60);
    EXPECT_FALSE(Panel());  // gone at the end of its closing animation
    RODO::TryOpenRODOPanel();
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(Panel());
}

TEST_F(RODOTest, OutsideTheUnionTheAdvertsStartAtOnce) {
    // The lower-case "pl" counts as outside although "PL" is inside, so the code is matched by
    // case; an empty region is outside too.
    for (const char* region : {"US", "GB", "pl", ""}) {
        device.regionCode = region;
        RODO::TryOpenRODOPanel();
        engine.RunFrame(1.0 / 60);
        EXPECT_FALSE(Panel()) << region;
    }
    EXPECT_TRUE(Ads()->initialized);
}

TEST_F(RODOTest, WithdrawingClearsTheConsentAndAsksAgain) {
    device.regionCode = "DE";
    Holder()->playerData.RODOAccepted = true;
    auto* menu = engine::Instantiate(RODO::kPrivacyMenuTemplate)->GetComponent<RODOPrivacyMenu>();
    engine.RunFrame(1.0 / 60);
    menu->OnClickPrivacy();
    EXPECT_EQ(device.openedAddresses, (std::vector<std::string>{Globals::instance()->privacyPolicyLink}));
    menu->OnClickCancelConsent();
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(Holder()->playerData.RODOAccepted);
    EXPECT_FALSE(Ads()->consentObtained);
    EXPECT_FALSE(Panel());
    // The panel is not there one frame after the withdrawal; it needs its delay again, and 70
    // frames give about 1.17 s.
    engine.RunFrames(70, 1.0 / 60);
    EXPECT_TRUE(Panel());
    EXPECT_FALSE(engine::FindObjectOfType<RODOPrivacyMenu>());
    Panel()->OnDisagreeButtonPressed();
    EXPECT_EQ(device.quitRequests, 1);
}
