/*
 * Offers twelve effect templates, three kinds in four colour themes, and runs the two components
 * that animate them. A factory only sets up objects and numbers; the motion comes from the
 * per-frame updates. The particle component gives birth to small images as children, ages them and
 * destroys them, while the glow component turns and scales its own object.
 */
#include "economy/opening/RevealParticles.h"

#include <cmath>

#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
using engine::GameObject;
namespace ui = UiWidgets;

struct Theme {
    const char* name;
    engine::Color light, deep;
};
constexpr Theme kThemes[] = {{"Gold", ui::Hex(0xffe27a), ui::Hex(0xffa825)},
                             {"Green", ui::Hex(0xb8ffd6), ui::Hex(0x36e08a)},
                             {"Blue", ui::Hex(0xcfe4ff), ui::Hex(0x5aa2ff)},
                             {"Violet", ui::Hex(0xffd0ff), ui::Hex(0xd25bff)}};

GameObject* Sparkles(engine::Transform* parent, const Theme& t) {
    GameObject* o = GameObject::CreateUI(std::string(t.name) + "Sparkles", parent);
    o->rectTransform()->sizeDelta = {0, 0};
    auto* p = o->AddComponent<UiParticles>();
    p->sprite = engine::SpriteLibrary::Load("LootBoxes/sparkle");
    p->color = t.light;
    p->area = {1100, 560};
    // With an average life of 1.4 s, 16 births a second settle at about 22 sparkles; the burst of
    // 12 keeps the panel from starting empty.
    p->rate = 16;
    p->lifetime = 1.4f;
    p->minSize = 14;
    p->maxSize = 38;
    p->speed = 18;
    p->burst = 12;
    return o;
}

GameObject* Shine(engine::Transform* parent, const Theme& t) {
    GameObject* o = GameObject::CreateUI(std::string(t.name) + "Shine", parent);
    o->rectTransform()->sizeDelta = {620, 620};
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load("LootBoxes/shine");
    image->color = ui::WithAlpha(t.deep, 0.85f);
    image->raycastTarget = false;
    o->AddComponent<UiGlow>()->turnPerSecond = 0;
    return o;
}

GameObject* DynamicShine(engine::Transform* parent, const Theme& t) {
    GameObject* o = GameObject::CreateUI(std::string(t.name) + "DynamicShine", parent);
    o->rectTransform()->sizeDelta = {760, 760};
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load("LootBoxes/Opening/flash");
    image->color = ui::WithAlpha(t.light, 0.8f);
    image->raycastTarget = false;
    auto* glow = o->AddComponent<UiGlow>();
    glow->turnPerSecond = 18;
    glow->pulse = 0.05f;
    // A few bright stars thrown out around the prize.
    GameObject* stars = GameObject::CreateUI("Stars", o->transform());
    // As a child of the burst of light, this object turns and pulses with it, and so do its stars.
    stars->rectTransform()->sizeDelta = {0, 0};
    auto* p = stars->AddComponent<UiParticles>();
    p->sprite = engine::SpriteLibrary::Load("LootBoxes/sparkle");
    p->color = ui::kWhite;
    p->area = {360, 240};
    p->rate = 8;
    p->lifetime = 1.0f;
    p->minSize = 20;
    p->maxSize = 44;
    p->speed = 60;
    return o;
}
}  // namespace

float UiParticles::Random01() {
    // A xorshift generator: a state of zero would stay zero forever, so the seed must start
    // nonzero. The low 24 bits over 2^24 give a value from 0 up to but not including 1.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void UiParticles::Play() {
    // Arms the burst again for the next update; pieces still alive are kept.
    playing = true;
    burstDone_ = false;
}

void UiParticles::Start() {
    if (!sprite) sprite = engine::SpriteLibrary::Load("LootBoxes/sparkle");
}

void UiParticles::Spawn() {
    GameObject* o = GameObject::CreateUI("Particle", transform());
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    Piece piece;
    piece.image = image;
    piece.life = lifetime * (0.7f + 0.6f * Random01());
    piece.size = minSize + (maxSize - minSize) * Random01();
    // The angle is measured from straight up and stays within 1.1 radians either side, so sine
    // gives x, cosine gives y, and every piece rises.
    float angle = (Random01() - 0.5f) * 2.2f;
    float v = speed * (0.5f + Random01());
    piece.velocity = {std::sin(angle) * v, std::cos(angle) * v};
    piece.turn = (Random01() - 0.5f) * 2 * spin;
    auto* rt = o->rectTransform();
    rt->anchoredPosition = {(Random01() - 0.5f) * area.x, (Random01() - 0.5f) * area.y};
    rt->sizeDelta = {0, 0};
    alive_.push_back(piece);
}

void UiParticles::Update() {
    float dt = engine::Time::deltaTime();
    if (playing) {
        if (!burstDone_) {
            for (int i = 0; i < burst; ++i) Spawn();
            burstDone_ = true;
        }
        // Fractions of a birth carry over between frames: at 16 a second and 0.05 s frames, the
        // debt goes 0.8, then 1.6, which gives one birth and leaves 0.6.
        debt_ += rate * dt;
        while (debt_ >= 1) {
            Spawn();
            debt_ -= 1;
        }
    }
    // The index moves on only when a piece is kept, because erasing shifts the next piece into the
    // same place.
    for (size_t i = 0; i < alive_.size();) {
        Piece& p = alive_[i];
        p.age += dt;
        engine::Image* image = p.image.get();
        if (!image || p.age >= p.life) {
            if (image) engine::Destroy(image->gameObject());
            alive_.erase(alive_.begin() + static_cast<long>(i));
            continue;
        }
        float k = p.age / p.life;
        // Grows in, twinkles, shrinks out.
        float grow = k < 0.25f ? k / 0.25f : (1 - k) / 0.75f;
        auto* rt = image->gameObject()->rectTransform();
        rt->anchoredPosition += p.velocity * dt;
        rt->sizeDelta = {p.size * grow, p.size * grow};
        rt->setLocalEulerZ(rt->localEulerZ() + p.turn * dt);
        // Alpha is capped, so a piece is at full strength from a sixth to half of its life.
        image->color.a = color.a * std::min(1.0f, grow * 1.5f);
        ++i;
    }
}

void UiGlow::Update() {
    time_ += engine::Time::deltaTime();
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    // Angle and scale are computed afresh from the elapsed time, so values set on the transform
    // elsewhere are overwritten each frame.
    rt->setLocalEulerZ(turnPerSecond * time_);
    // With the defaults the scale peaks at 1.08 after 0.6 s and dips to 0.92 at 1.8 s. `period`
    // must not be zero.
    float s = 1 + pulse * std::sin(time_ * 6.2831853f / period);
    rt->setLocalScale({s, s, 1});
}

std::string RevealParticles::TemplatePath(const std::string& theme, const std::string& kind) {
    return "LootBoxes/Particles/" + theme + kind;
}

void RevealParticles::Register() {
    for (const Theme& t : kThemes) {
        // The factories keep a reference to the theme, which is valid later because the table has
        // static lifetime.
        ui::OfferTemplate(TemplatePath(t.name, "Sparkles"), [&t](engine::Transform* p) { return Sparkles(p, t); });
        ui::OfferTemplate(TemplatePath(t.name, "Shine"), [&t](engine::Transform* p) { return Shine(p, t); });
        ui::OfferTemplate(TemplatePath(t.name, "DynamicShine"), [&t](engine::Transform* p) { return DynamicShine(p, t); });
    }
}
