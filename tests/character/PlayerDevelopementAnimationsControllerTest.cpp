/*
 * Checks the cheer that the development room's jumper plays after a purchase. Rise is static and
 * reaches each enabled preview that has subscribed, its flag choosing between the normal and the
 * elite cheer; the idle loop follows. The tests read the animation on track 0 before and after
 * letting time pass, and also cover disabled, incomplete and destroyed previews.
 */
#include "DevelopmentRoomFixture.h"
#include "character/PlayerDevelopementAnimationsController.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "jump/jumper/JumperLooks.h"
#include "jump/jumper/JumperSkeletonAnimationsController.h"

namespace {

using Preview = PlayerDevelopementAnimationsController;

// The idle is started before the preview is added, so a preview that does not react still reads
// "stand_idle loop". Passing false leaves out the component that plays the cheers.
engine::GameObject* MakePreview(const std::string& name, bool withPlayer = true) {
    engine::GameObject* o = engine::GameObject::Create(name);
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(JumperLooks::SkeletonData());
    skeleton->state()->SetAnimation(0, "stand_idle", true);
    if (withPlayer) o->AddComponent<JumperSkeletonAnimationsController>();
    o->AddComponent<Preview>();
    return o;
}

// Adds "loop" or "once" to the name, so that a cheer wrongly set to repeat would fail the
// comparison too.
std::string Playing(engine::GameObject* o) {
    auto* entry = o->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0);
    return entry ? entry->animation().name() + (entry->loop ? " loop" : " once") : "none";
}

}  // namespace

TEST_F(DevelopmentRoomTest, PlayerDevelopementAnimationsControllerCheersOnceThenIdlesAndAnEliteBuyPlaysTheBigCheer) {
    OpenRoom();
    engine::GameObject* jumper = Named("MainSkeletonCharacter");
    ASSERT_NE(jumper->GetComponent<Preview>(), nullptr);
    Preview::Rise(false);
    EXPECT_EQ(Playing(jumper), "happy once");
    Seconds(0.5);
    EXPECT_EQ(Playing(jumper), "happy once");
    // Together with the 0.5 s before, 1.7 s have now passed, which is beyond the cheer's 1.3 s.
    Seconds(1.2);  // the cheer lasts 1.3 s; the idle follows and loops
    EXPECT_EQ(Playing(jumper), "stand_idle loop");
    // A long wait shows that the cheer does not come back by itself.
    Seconds(6);
    EXPECT_EQ(Playing(jumper), "stand_idle loop");
    Preview::Rise(true);
    EXPECT_EQ(Playing(jumper), "happy_elite once");
    Seconds(2);
    EXPECT_EQ(Playing(jumper), "stand_idle loop");
}

TEST_F(DevelopmentRoomTest, PlayerDevelopementAnimationsControllerEnabledPreviewsCheerInSubscriptionOrderAndADisabledOneIdles) {
    engine::GameObject* first = MakePreview("First");
    std::vector<std::string> seen;
    // The probe records what the first preview plays at the moment the probe is called. It can
    // only read the elite cheer if the first preview was called before it.
    Preview::Register([&](bool) { seen.push_back("probe:" + Playing(first)); });
    engine::GameObject* second = MakePreview("Second");
    engine::GameObject* disabled = MakePreview("Disabled");
    engine::GameObject* mute = MakePreview("NoPlayer", false);
    // A different animation is set first, since otherwise the idle seen after disabling could be
    // the one from MakePreview.
    disabled->GetComponent<engine::SkeletonAnimation>()->state()->SetAnimation(0, "sad", false);
    disabled->GetComponent<Preview>()->setEnabled(false);
    EXPECT_EQ(Playing(disabled), "stand_idle loop") << "disabling plays the idle at once";
    Preview::Rise(true);
    // The probe joined after the first preview and before the second.
    EXPECT_EQ(seen, std::vector<std::string>{"probe:happy_elite once"});
    EXPECT_EQ(Playing(second), "happy_elite once");
    EXPECT_EQ(Playing(disabled), "stand_idle loop");
    EXPECT_EQ(Playing(mute), "stand_idle loop") << "without an animation player nothing happens";
}

TEST_F(DevelopmentRoomTest, PlayerDevelopementAnimationsControllerAPreviewThatIsGoneIsNeverCalled) {
    engine::GameObject* preview = MakePreview("Gone");
    size_t before = Preview::OnEquipementPartPurched().Count();
    engine::Destroy(preview);
    // Destruction takes effect with the frame, so the count is read after it.
    Frames(1);
    // Comparing with the earlier count shows that exactly one subscription went away, whatever
    // else is subscribed.
    EXPECT_EQ(Preview::OnEquipementPartPurched().Count(), before - 1);
    Preview::Rise(false);  // nothing left to call, nothing dangling
    SUCCEED();
}
