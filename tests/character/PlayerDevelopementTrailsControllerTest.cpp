/*
 * Checks the trail effects shown in the development room, the packaged effects and shop tiles
 * behind them, and the component that places a trail at the tip of a drawing. The controller tests
 * call ShowTrails, let frames or seconds pass, and then look at the live effect objects and the
 * replay counter. The catalogue tests instantiate each effect template and compare it with
 * expected ids, layers and tile colours. The placement test builds a small skeleton from given
 * points.
 */
#include "DevelopmentRoomFixture.h"

#include <cmath>

#include "character/PlayerDevelopementTrailsController.h"
#include "character/SkinsManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "jump/jumper/TrailEffects.h"

namespace {

PlayerDevelopementTrailsController& Trails() { return *engine::FindObjectOfType<PlayerDevelopementTrailsController>(); }

// Counts the children of the effect holder but skips those already marked for destruction, because
// such a child can still be listed.
int Effects() {
    int n = 0;
    for (engine::Transform* t : Trails().particlesTransform->children()) n += !t->gameObject()->isDestroying();
    return n;
}

}  // namespace

TEST_F(DevelopmentRoomTest, PlayerDevelopementTrailsControllerASecondTrailReplacesTheFirstWithOneEffectAndOneReplay) {
    OpenRoom();
    Trails().ShowTrails(3);
    Frames(1);
    Trails().ShowTrails(11);
    Frames(1);
    EXPECT_EQ(Effects(), 1);
    ASSERT_TRUE(Trails().particlesObject);
    EXPECT_EQ(Trails().particlesObject->name(), "UserTrail_11(Clone)");
    // Playing at once, pushed by the room's wind, replayed once every 2 s.
    auto systems = Trails().particlesObject->GetComponentsInChildren<engine::ParticleSystem>();
    // Trail 11 is expected to have at least two layers, and the check also keeps the loop below
    // from passing on an empty list.
    ASSERT_GE(systems.size(), 2u);
    for (auto* s : systems) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(s->externalForcesEnabled);
    }
    // Kept as a starting value, because the counter goes on rising and replays may already have
    // been counted.
    int before = Trails().replaysPlayed;
    // Covers two periods of 2 s with 0.05 s to spare. A replay left over from the first trail
    // would add its own ticks and push the count above two.
    Seconds(4.05);
    EXPECT_EQ(Trails().replaysPlayed, before + 2);
    Trails().RemoveTrails();
    Frames(1);
    EXPECT_EQ(Effects(), 0);
    EXPECT_FALSE(Trails().replaying());
    // Two more periods pass after the removal and the counter must not move, which shows that the
    // replay was stopped and not just left without an effect.
    Seconds(4);
    EXPECT_EQ(Trails().replaysPlayed, before + 2);
}

TEST_F(DevelopmentRoomTest, PlayerDevelopementTrailsControllerAnIdWithoutATemplateShowsNothingWhileTheReplayTicks) {
    OpenRoom();
    // The second id also shows that a new call replaces the replay of the first: two running side
    // by side would add 2 in the window below, not 1.
    for (int id : {99, -4}) {
        Trails().ShowTrails(id);
        Frames(1);
        EXPECT_FALSE(Trails().particlesObject) << id;
        EXPECT_EQ(Effects(), 0) << id;
        int before = Trails().replaysPlayed;
        Trails().SetTrailsBlack();  // nothing to blacken
        // One period of 2 s and a small margin, so exactly one tick is due.
        Seconds(2.05);
        EXPECT_EQ(Trails().replaysPlayed, before + 1) << id;
    }
}

TEST_F(DevelopmentRoomTest, PlayerDevelopementTrailsControllerBlackTurnsStartAndTrailColoursSolidBlack) {
    OpenRoom();
    Trails().ShowTrails(11);
    Trails().SetTrailsBlack();
    // Set once a layer with an enabled trail module is found; without it the colour check could be
    // skipped for each layer and the test would still pass.
    bool sawTrailModule = false;
    for (auto* s : Trails().particlesObject->GetComponentsInChildren<engine::ParticleSystem>()) {
        EXPECT_EQ(s->startColor, (engine::Color{0, 0, 0, 1}));
        if (!s->trails.enabled) continue;
        sawTrailModule = true;
        // Samples the start, middle and end, so a gradient that is black at only one end fails.
        for (float u : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(s->trails.colorOverTrail.Evaluate(u), (engine::Color{0, 0, 0, 1}));
    }
    EXPECT_TRUE(sawTrailModule);
}

TEST_F(DevelopmentRoomTest, TrailEffectsEveryTrailOfTheCatalogueHasAnEffectAndTheEliteOnesAreRicher) {
    std::vector<int> ids = TrailEffects::Ids();
    // The ids run from 1 to 12 and then jump to 30, so code must not treat the count of 13 as the
    // highest id.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 30}));
    for (int id : ids) {
        engine::GameObject* effect = engine::Instantiate("Trails/UserTrail_" + std::to_string(id));
        ASSERT_NE(effect, nullptr) << id;
        size_t layers = effect->GetComponentsInChildren<engine::ParticleSystem>().size();
        // Ids from 9 up need at least two particle layers, the others at least one.
        EXPECT_GE(layers, id >= 9 ? 2u : 1u) << id;
        engine::Destroy(effect);
    }
}

namespace {
// Pixels of a picture within one step of a colour's 8-bit value, alpha aside.
int PixelsOf(const engine::Sprite& picture, engine::Color c) {
    // Both values are rounded to 8 bits before they are compared. For example, 0.5 becomes 128, so
    // 127, 128 and 129 match and 130 does not.
    auto near = [](float x, float y) { return std::abs(std::lround(x * 255) - std::lround(y * 255)) <= 1; };
    int n = 0;
    for (int y = 0; y < picture.texture->height(); ++y)
        for (int x = 0; x < picture.texture->width(); ++x) {
            engine::Color p = picture.texture->GetPixel(x, y);
            // Adds 1 for a match and 0 otherwise. Pixels with alpha of 0.9 or less are left out,
            // so soft edges do not count.
            n += p.a > 0.9f && near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
        }
    return n;
}
}  // namespace

// The shop tile of every packaged trail shows the colours its effect draws: the first layer's colour
// at birth and the one it fades out in.
TEST_F(DevelopmentRoomTest, TrailEffectsEveryTrailTileShowsTheColoursOfItsEffect) {
    std::vector<const TrailSkin*> trails;
    for (const TrailSkin& t : SkinsManager::instance()->GetTrailSkins()) trails.push_back(&t);
    // This trail is not part of the list above: 12 listed ones and this one make the 13 expected.
    trails.push_back(SkinsManager::instance()->GetLordTrailsSkin());
    ASSERT_EQ(trails.size(), 13u);
    for (const TrailSkin* trail : trails) {
        ASSERT_NE(trail, nullptr);
        auto tile = engine::SpriteLibrary::TryLoad(trail->shopImage);
        ASSERT_TRUE(tile) << trail->shopImage;
        engine::GameObject* effect = engine::Instantiate("Trails/UserTrail_" + std::to_string(trail->id));
        ASSERT_NE(effect, nullptr) << trail->id;
        auto* first = effect->GetComponentsInChildren<engine::ParticleSystem>().front();
        // Lifetime runs from 0 to 1, so these are the colours at birth and at the very end.
        engine::Color birth = first->colorOverLifetime.Evaluate(0), fading = first->colorOverLifetime.Evaluate(1);
        // Asks for more than 200 pixels, so that a few stray matches at edges are not enough.
        EXPECT_GT(PixelsOf(*tile, birth), 200) << trail->id;
        EXPECT_GT(PixelsOf(*tile, fading), 200) << trail->id;
        engine::Destroy(effect);
    }
}

namespace {
// A skeleton of one slot whose drawing is the given points.
engine::GameObject* Drawn(std::vector<engine::Vector2> points) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddBone("root", "");
    // With no points the slot names no drawing and none is added, which gives a skeleton that
    // shows nothing.
    data->AddSlot("body", "root", points.empty() ? "" : "shape");
    if (!points.empty()) {
        engine::Attachment a;
        a.name = "shape";
        a.polygon = std::move(points);
        data->AddAttachment("body", a);
    }
    engine::GameObject* o = engine::GameObject::Create("Skeleton");
    auto* s = o->AddComponent<engine::SkeletonAnimation>();
    s->Initialize(data);
    // Updates the skeleton by zero seconds, so it is ready to be measured without moving in time.
    s->Advance(0);
    return o;
}
}  // namespace

TEST_F(DevelopmentRoomTest, AdjustTrailsPositionTakesTheFirstRightmostPointMinusTheOffsetAtDepthMinusTwo) {
    // Two points share the largest x of 2, and the point at (1, 3) is higher but not further
    // right. The expected choice is (2, 0.5), as it comes before (2, -1).
    engine::GameObject* skeleton = Drawn({{0, 0}, {2, 0.5f}, {2, -1}, {1, 3}});
    engine::GameObject* anchor = engine::GameObject::Create("Anchor", skeleton->transform());
    anchor->AddComponent<AdjustTrailsPosition>()->AdjustPosition();
    engine::Vector3 at = anchor->transform()->localPosition();
    // The x offset is negative, so taking it away moves the anchor right, to about 2.524; the
    // positive y offset moves it down, to about 0.435.
    EXPECT_FLOAT_EQ(at.x, 2 + 0.5240020751953125f);
    EXPECT_FLOAT_EQ(at.y, 0.5f - 0.06500244140625f) << "the first of the two at x 2";
    EXPECT_FLOAT_EQ(at.z, -2);
    // Nothing drawn: the anchor stays where it is.
    engine::GameObject* empty = Drawn({});
    engine::GameObject* still = engine::GameObject::Create("Still", empty->transform());
    still->transform()->setLocalPosition({1, 2, 3});
    still->AddComponent<AdjustTrailsPosition>()->AdjustPosition();
    EXPECT_EQ(still->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
}
