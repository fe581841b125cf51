/*
 * Builds three crate skeletons in code and offers each as a template that starts playing when it
 * is created. A builder first adds the bones and slots the crates share, then its own parts, and
 * after that keys one animation through small helpers for the fall, shake, smoke, burst and
 * events. Key times are absolute seconds, so movements, events and total length are tied together
 * by matching numbers alone. A skeleton is built on first request and then shared from a cache.
 */
#include "economy/opening/OpeningSkeletons.h"

#include <string>
#include <vector>

#include "core/ui/UiWidgets.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {
using engine::Animation;
using engine::Color;
using K = Animation::BoneKey;
using C = Animation::ColorKey;

// White at zero alpha, so a fade to or from kShown changes the alpha alone and the picture keeps
// its colours.
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kShown{1, 1, 1, 1};

Color Alpha(float a) { return {1, 1, 1, a}; }

// A sprite quad on a bone: centred at (x, y) of the bone, size in world units.
void Quad(engine::SkeletonData& d, const std::string& slot, const std::string& bone, const std::string& region,
          float w, float h, float x, float y, Color color = kShown) {
    // Colours are keyed by slot name and movement by bone name. The body slot sits on the crate
    // bone, so fading it takes "body" while shaking it takes "crate".
    d.AddSlot(slot, bone, slot, color);
    engine::Attachment a;
    a.name = slot;
    a.region = region;
    a.width = w;
    a.height = h;
    a.x = x;
    a.y = y;
    d.AddAttachment(slot, a);
}

// The parts every crate shares: shadow, body, lid and lock, smoke puffs behind and before it, and
// the flash of the burst. The crate's bone stands on the floor; the lid's sits on the body.
void Crate(engine::SkeletonData& d, int n) {
    const std::string p = "LootBoxes/Opening/crate" + std::to_string(n) + "_";
    d.AddBone("root", "");
    d.AddBone("shadow", "root");
    d.AddBone("crate", "root");
    d.AddBone("lid", "crate", 0, 1.3f);
    d.AddBone("lock", "crate", 0, 1.15f);
    // The bones stand at x -1.3, -0.45, 0.4 and 1.25, the odd ones 0.3 higher, which spreads the
    // puffs unevenly over the crate's width.
    for (int i = 0; i < 4; ++i) d.AddBone("smoke" + std::to_string(i), "root", -1.3f + i * 0.85f, 0.35f + (i % 2) * 0.3f);
    d.AddBone("flash", "root", 0, 1.1f);
    // The order of these calls is the layering: smoke 0 and 2 come before the body, 1 and 3 after
    // the lock. Parts a builder adds later, such as the tag or the lamp, follow the flash.
    Quad(d, "shadow", "shadow", "LootBoxes/Opening/shadow", 3.0f, 0.5f, 0, 0);
    Quad(d, "smoke0", "smoke0", "LootBoxes/Opening/smoke", 1.4f, 1.4f, 0, 0, kClear);
    Quad(d, "smoke2", "smoke2", "LootBoxes/Opening/smoke", 1.5f, 1.5f, 0, 0, kClear);
    // The body is 1.3 high and centred at 0.65, so its foot is on the bone and its top at 1.3,
    // where the lid's bone sits. The lid is centred half its height up, so it turns about its
    // lower edge.
    Quad(d, "body", "crate", p + "body", 2.4f, 1.3f, 0, 0.65f);
    Quad(d, "lid", "lid", p + "lid", 2.4f, 0.76f, 0, 0.38f);
    Quad(d, "lock", "lock", p + "lock", 0.48f, 0.6f, 0, 0);
    Quad(d, "smoke1", "smoke1", "LootBoxes/Opening/smoke", 1.3f, 1.3f, 0, 0, kClear);
    Quad(d, "smoke3", "smoke3", "LootBoxes/Opening/smoke", 1.4f, 1.4f, 0, 0, kClear);
    Quad(d, "flash", "flash", "LootBoxes/Opening/flash", 3.2f, 3.2f, 0, 0, kClear);
}

// Smoke that puffs out from the floor at `at` and drifts away.
void Puffs(Animation& a, float at, float grow) {
    for (int i = 0; i < 4; ++i) {
        std::string s = "smoke" + std::to_string(i);
        // Each puff starts 0.04 s after the one before: with `at` 0.35 the last begins at 0.47 and
        // is gone at 1.37. `at` must be above 0 to keep the key times rising.
        float t = at + i * 0.04f;
        a.Colors(s, {C{0, kClear}, C{t, kClear}, C{t + 0.12f, Alpha(0.9f)}, C{t + 0.9f, kClear}});
        a.Scale(s, {K{0, 0.3f, 0.3f}, K{t, 0.3f, 0.3f}, K{t + 0.9f, grow, grow}});
        // The sideways drift is -0.75, -0.25, 0.25 and 0.75, so the cloud parts from the middle.
        a.Translate(s, {K{0, 0, 0}, K{t, 0, 0}, K{t + 0.9f, (i - 1.5f) * 0.5f, 0.4f}});
    }
}

// The burst: the lid flies off turning, the crate swells and is gone, the flash blooms.
void Burst(Animation& a, float at, float end) {
    // The doubled keys at 0 and `at` hold the lid still until the burst. Its flight ends at `at` +
    // 0.45, so `end` must be later than that for the whole flight to show.
    a.Translate("lid", {K{0, 0, 0}, K{at, 0, 0}, K{at + 0.45f, 1.4f, 4.2f}});
    a.Rotate("lid", {K{0, 0}, K{at, 0}, K{at + 0.45f, -70}});
    a.Colors("lid", {C{0, kShown}, C{at + 0.25f, kShown}, C{at + 0.45f, kClear}});
    a.Colors("body", {C{0, kShown}, C{at + 0.05f, kShown}, C{at + 0.25f, kClear}});
    a.Colors("lock", {C{0, kShown}, C{at, kShown}, C{at + 0.1f, kClear}});
    a.Colors("shadow", {C{0, kShown}, C{at, kShown}, C{at + 0.4f, kClear}});
    // The flash starts 0.05 s early to cover the crate as it vanishes, and it is still at 0.7
    // alpha at `end`, not faded out.
    a.Colors("flash", {C{0, kClear}, C{at - 0.05f, kClear}, C{at + 0.1f, kShown}, C{end, Alpha(0.7f)}});
    a.Scale("flash", {K{0, 0.2f, 0.2f}, K{at - 0.05f, 0.2f, 0.2f}, K{at + 0.35f, 2.6f, 2.6f}, K{end, 3.0f, 3.0f}});
    a.Rotate("flash", {K{0, 0}, K{at, 0}, K{end, 35}});
}

// The fall onto the floor from above, with a squash on landing; the shadow grows as it comes.
void Drop(Animation& a, float land, std::vector<K> afterwards) {
    // The later height keys are passed in so that fall and lift form one list on the crate bone;
    // they must all be later than `land`. The squash is not made here: each builder keys it in its
    // own scale of the crate.
    std::vector<K> y{K{0, 0, 7}, K{land, 0, 0}};
    y.insert(y.end(), afterwards.begin(), afterwards.end());
    a.Translate("crate", y);
    a.Scale("shadow", {K{0, 0.2f, 0.2f}, K{land, 1, 1}});
}

// Swings the crate to alternate sides every 0.08 s and brings it back upright at `to`. From 1.4 to
// 2.0 with 5 degrees it adds seven swings, 1.48 to 1.96, the first and last at +5.
void Shake(Animation& a, float from, float to, float degrees) {
    std::vector<K> keys{K{0, 0}, K{from, 0}};
    int n = 0;
    for (float t = from + 0.08f; t < to; t += 0.08f, ++n) keys.push_back(K{t, n % 2 ? -degrees : degrees});
    keys.push_back(K{to, 0});
    a.Rotate("crate", keys);
}

// Defines an event on the skeleton the first time its name appears, then fires it at its time. The
// names are what the opening scene looks up for its sounds and white light, so a renamed event
// must be renamed there too.
void Events(engine::SkeletonData& d, Animation& a, const std::vector<std::pair<float, const char*>>& events) {
    for (const auto& [t, name] : events) {
        if (!d.FindEvent(name)) d.AddEvent({.name = name, .intValue = 0, .floatValue = 0, .stringValue = {}});
        a.Fire(t, name);
    }
}

// The wooden crate: it lands, its tag is unzipped and turned off, it shakes, lifts and bursts (4 s).
std::shared_ptr<engine::SkeletonData> Normal() {
    auto d = std::make_shared<engine::SkeletonData>();
    d->name = "NormalCrateOpeningSkeleton";
    Crate(*d, 1);
    d->AddBone("tag", "crate", 0.55f, 1.0f);
    Quad(*d, "tag", "tag", "LootBoxes/Opening/crate1_tag", 0.36f, 0.7f, 0, -0.1f);
    Animation a(OpeningSkeletons::kAnimation, *d);
    // After landing, the crate rests until the shake ends at 2.0, then rises to 0.75 just before
    // the burst at 3.2.
    Drop(a, 0.35f, {K{2.0f, 0, 0}, K{2.5f, 0, 0.6f}, K{3.15f, 0, 0.75f}});
    // The squash at 0.42 is wide and low, 1.1 by 0.86. The last swell peaks at 3.25, the moment
    // Burst begins to fade the body.
    a.Scale("crate", {K{0, 1, 1}, K{0.35f, 1, 1}, K{0.42f, 1.1f, 0.86f}, K{0.55f, 1, 1}, K{2.5f, 1, 1},
                      K{3.1f, 1.08f, 0.94f}, K{3.25f, 1.3f, 1.3f}});
    Shake(a, 1.4f, 2.0f, 5);
    // The tag slides aside, then falls away while turning, and is invisible at 1.35, before the
    // shake starts at 1.4.
    a.Translate("tag", {K{0, 0, 0}, K{0.6f, 0, 0}, K{0.9f, 0.55f, 0}, K{1.35f, 0.9f, -0.9f}});
    a.Rotate("tag", {K{0, 0}, K{1.0f, 0}, K{1.3f, 200}});
    a.Colors("tag", {C{0, kShown}, C{1.2f, kShown}, C{1.35f, kClear}});
    Puffs(a, 0.35f, 1.2f);
    Burst(a, 3.2f, 4.0f);
    // These times repeat the key times above, such as 0.35 for the landing, 1.4 for the shake and
    // 3.2 for the burst; move both together or sound and picture drift apart.
    Events(*d, a, {{0.35f, "chest1_start_and_landing_sound"}, {0.6f, "chest1_zipper_move_sound"},
                   {1.0f, "chest1_zipper_rotate_sound"}, {1.4f, "chest1_shaking_sound"},
                   {2.0f, "chest1_lifting_up_sound"}, {2.5f, "White_BG"}, {2.55f, "chest1_prepare_to_explode_sound"},
                   {3.2f, "chest1_explode_sound"}});
    // Equal to the `end` given to Burst, so the flash's last keys fall on the animation's end.
    a.setDuration(4.0f);
    d->AddAnimation(std::move(a));
    return d;
}

// The banded chest: it lands, two locks spring open, it shakes, lifts, opens and bursts (4.5 s).
std::shared_ptr<engine::SkeletonData> Rare() {
    auto d = std::make_shared<engine::SkeletonData>();
    d->name = "RareCrateOpeningSkeleton";
    Crate(*d, 2);
    d->AddBone("lockLeft", "crate", -0.7f, 0.75f);
    d->AddBone("lockRight", "crate", 0.7f, 0.75f);
    Quad(*d, "lockLeft", "lockLeft", "LootBoxes/Opening/crate2_lock", 0.34f, 0.42f, 0, 0);
    Quad(*d, "lockRight", "lockRight", "LootBoxes/Opening/crate2_lock", 0.34f, 0.42f, 0, 0);
    Animation a(OpeningSkeletons::kAnimation, *d);
    Drop(a, 0.4f, {K{2.3f, 0, 0}, K{2.8f, 0, 0.7f}, K{3.65f, 0, 0.85f}});
    a.Scale("crate", {K{0, 1, 1}, K{0.4f, 1, 1}, K{0.47f, 1.12f, 0.84f}, K{0.6f, 1, 1}, K{2.8f, 1, 1},
                      K{3.6f, 1.1f, 0.92f}, K{3.75f, 1.3f, 1.3f}});
    // `side` mirrors the two locks. The left one leaves at 0.9 and by 1.25 has moved by (-0.6,
    // -0.8) and turned 120 degrees; the right one is gone at 1.65, just before the shake at 1.7.
    for (auto [lock, at, side] : {std::tuple{"lockLeft", 0.9f, -1.0f}, std::tuple{"lockRight", 1.3f, 1.0f}}) {
        a.Translate(lock, {K{0, 0, 0}, K{at, 0, 0}, K{at + 0.35f, side * 0.6f, -0.8f}});
        a.Rotate(lock, {K{0, 0}, K{at, 0}, K{at + 0.35f, -side * 120}});
        a.Colors(lock, {C{0, kShown}, C{at + 0.25f, kShown}, C{at + 0.35f, kClear}});
    }
    Shake(a, 1.7f, 2.3f, 6);
    a.Rotate("lid", {K{0, 0}, K{3.4f, 0}, K{3.55f, 14}, K{3.7f, 0}});
    Puffs(a, 0.4f, 1.3f);
    Burst(a, 3.75f, 4.5f);
    // The white light goes by another name here than in the other two crates; it is the scene's
    // alternative event name, spelled with a space.
    Events(*d, a, {{0, "chest2_start_sound"}, {0.4f, "chest2_landing_sound"}, {0.9f, "chest2_locks_unlocked_1_sound"},
                   {1.3f, "chest2_locks_unlocked_2_sound"}, {1.7f, "chest2_shaking_sound"},
                   {2.3f, "chest2_lifting_up_sound"}, {2.8f, "chest2_prepare_to_die_sound"}, {3.0f, "fade_out_to white"},
                   {3.4f, "chest2_open_sound"}, {3.75f, "chest2_explode_sound"}});
    a.setDuration(4.5f);
    d->AddAnimation(std::move(a));
    return d;
}

// The elite safe: it lands in smoke, a lamp rises and blinks, a scanner sweeps it, screws and locks
// open, it lifts and bursts into white (5 s).
std::shared_ptr<engine::SkeletonData> Elite() {
    auto d = std::make_shared<engine::SkeletonData>();
    d->name = "EliteCrateOpeningSkeleton";
    Crate(*d, 3);
    d->AddBone("lamp", "crate", 0, 2.15f);
    d->AddBone("scanner", "crate", 0, 0.1f);
    Quad(*d, "lamp", "lamp", "LootBoxes/Opening/crate3_lamp", 0.64f, 0.72f, 0, 0, kClear);
    Quad(*d, "scanner", "scanner", "LootBoxes/Opening/crate3_scanner", 2.0f, 0.14f, 0, 0, kClear);
    Animation a(OpeningSkeletons::kAnimation, *d);
    Drop(a, 0.4f, {K{3.7f, 0, 0}, K{4.2f, 0, 0.6f}, K{4.45f, 0, 0.7f}});
    a.Scale("crate", {K{0, 1, 1}, K{0.4f, 1, 1}, K{0.48f, 1.14f, 0.82f}, K{0.62f, 1, 1}, K{4.2f, 1, 1},
                      K{4.4f, 1.1f, 0.92f}, K{4.55f, 1.35f, 1.35f}});
    // The lamp waits half a unit low while still invisible, and rises into place as it fades in.
    a.Translate("lamp", {K{0, 0, -0.5f}, K{0.9f, 0, -0.5f}, K{1.1f, 0, 0}});
    Color dim{1, 1, 1, 0.45f};
    // The bright peaks at 1.05, 1.25, 1.45 and 1.65 are the times of the four blink events below.
    a.Colors("lamp", {C{0, kClear}, C{0.9f, kClear}, C{1.05f, kShown}, C{1.15f, dim}, C{1.25f, kShown}, C{1.35f, dim},
                      C{1.45f, kShown}, C{1.55f, dim}, C{1.65f, kShown}, C{4.45f, kShown}, C{4.5f, kClear}});
    a.Colors("scanner", {C{0, kClear}, C{2.0f, kClear}, C{2.1f, kShown}, C{2.8f, kShown}, C{2.9f, kClear}});
    // The bar goes up 1.1 and back within the 2.1 to 2.8 s in which it is fully visible, staying
    // within the body's height.
    a.Translate("scanner", {K{0, 0, 0}, K{2.1f, 0, 0}, K{2.45f, 0, 1.1f}, K{2.8f, 0, 0}});
    a.Rotate("lock", {K{0, 0}, K{3.2f, 0}, K{3.4f, 180}, K{3.55f, 360}});
    // Unlike the other crates, this one shakes while it is being lifted, since its rise starts at
    // 3.7.
    Shake(a, 3.75f, 4.2f, 4);
    Puffs(a, 0.4f, 1.5f);
    Burst(a, 4.45f, 5.0f);
    Events(*d, a, {{0, "chest3_start_sound"}, {0.4f, "chest3_landing_chest_sound"}, {0.55f, "chest3_smoke_appear_sound"},
                   {0.9f, "chest3_lamp_appear_sound"}, {1.05f, "chest3_lamp_blink1_sound"}, {1.25f, "chest3_lamp_blink2_sound"},
                   {1.45f, "chest3_lamp_blink3_sound"}, {1.65f, "chest3_lamp_blink4_sound"}, {1.85f, "chest3_lamp_dust_sound"},
                   {2.0f, "chest3_scanner_start_sound"}, {2.15f, "chest3_scanner_in_progress_sound"},
                   {2.8f, "chest3_scanner_complete_sound"}, {3.0f, "chest3_sci_fi_beeping_sound"},
                   {3.2f, "chest3_screw_unlock_sound"}, {3.45f, "chest3_locks_open_sound"},
                   {3.6f, "chest3_second_lock_unlock_sound"}, {3.7f, "chest3_lifting_up_sound"},
                   {4.0f, "chest3_prepare_to_explode_1_sound"}, {4.2f, "chest3_prepare_to_explode_2_sound"},
                   {4.4f, "White_BG"}, {4.45f, "chest3_explode"}});
    a.setDuration(5.0f);
    d->AddAnimation(std::move(a));
    return d;
}

}  // namespace

const char* OpeningSkeletons::TemplateName(LootBoxType type) {
    switch (type) {
        case LootBoxType::COMMON: return "NormalCrateOpeningSkeleton";
        case LootBoxType::EPIC: return "RareCrateOpeningSkeleton";
        case LootBoxType::LEGENDARY: return "EliteCrateOpeningSkeleton";
    }
    return "";
}

std::shared_ptr<const engine::SkeletonData> OpeningSkeletons::Data(LootBoxType type) {
    // Built per run and kept with the engine's services, like the other skeletons.
    struct Cache {
        std::shared_ptr<const engine::SkeletonData> normal, rare, elite;
    };
    auto& cache = engine::Services::Get<Cache>();
    switch (type) {
        // The assignment's value is returned, so the first call builds and stores the skeleton and
        // later calls hand out the same one, const because its users share it.
        case LootBoxType::COMMON: return cache.normal ? cache.normal : (cache.normal = Normal());
        case LootBoxType::EPIC: return cache.rare ? cache.rare : (cache.rare = Rare());
        case LootBoxType::LEGENDARY: return cache.elite ? cache.elite : (cache.elite = Elite());
    }
    return nullptr;
}

void OpeningSkeletons::Register() {
    for (LootBoxType type : {LootBoxType::COMMON, LootBoxType::EPIC, LootBoxType::LEGENDARY}) {
        std::string name = TemplateName(type);
        // Type and name are captured by value because the factory runs long after this loop has
        // ended. Data is called inside it, so registering builds no skeleton.
        UiWidgets::OfferTemplate(kFolder + name, [type, name](engine::Transform* parent) {
            auto* o = engine::GameObject::Create(name, parent);
            auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
            skeleton->Initialize(Data(type));
            o->AddComponent<engine::SkeletonRenderer>()->sortingOrder = 10;
            if (skeleton->state()) skeleton->state()->SetAnimation(0, kAnimation, false);
            return o;
        });
    }
}
