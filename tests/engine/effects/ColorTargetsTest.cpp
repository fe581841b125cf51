/*
 * Checks that UI images and sprite renderers can be found as colour targets, set directly and
 * driven by a colour tween.
 */
#include <gtest/gtest.h>

#include "engine/anim/ColorTarget.h"
#include "engine/anim/Tween.h"
#include "engine/effects/ColorTargets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"

using namespace engine;

// Colour tweens and clips reach the plain colour fields of UI images and sprite renderers.
TEST(ColorTargets, ImagesAndSpritesTakeColourTweens) {
    // Comes before the lookups below, which depend on what it registers.
    RegisterColorTargets();
    Engine engine;
    auto* image = GameObject::CreateUI("Stripe")->AddComponent<Image>();
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    ASSERT_NE(FindColorTarget(image->gameObject()), nullptr);
    FindColorTarget(sprite->gameObject())->setColor({1, 0, 0, 1});
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
    Tweens::ColorTo(image->gameObject(), {0.2f, 0.68f, 0.3f, 1}, 0.5f);
    // Long enough for the 0.5 s tween to end on its exact colour.
    engine.RunFrames(40);
    EXPECT_EQ(image->color, (Color{0.2f, 0.68f, 0.3f, 1}));
    // An object without a colour component gives null.
    EXPECT_EQ(FindColorTarget(GameObject::Create("Empty")), nullptr);
}
