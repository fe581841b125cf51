/*
 * Checks that the frame-time display removes itself in a normal run, and what text and colour it
 * shows once the development setting is on.
 */
#include "core/dev/DevelopmentAids.h"

#include "tests/core/UIToolkitFixture.h"

class DevelopmentAidsTest : public UIToolkitTest {};

TEST_F(DevelopmentAidsTest, AidsRemoveThemselvesInANormalRun) {
    auto* o = engine::GameObject::Create("Aids");
    // The Ref compares equal to null once the component is destroyed, which a plain pointer would
    // not do.
    engine::Ref<FPSDisplay> fps = o->AddComponent<FPSDisplay>();
    Frames();
    EXPECT_EQ(fps, nullptr);
    EXPECT_EQ(o->transform()->childCount(), 0);
}

TEST_F(DevelopmentAidsTest, TheFrameTimeDisplaySmoothsAndColoursByRate) {
    engine::Settings::Get().Set("development.aids", "true", "test");
    auto* fps = engine::GameObject::Create("Aids")->AddComponent<FPSDisplay>();
    // Many equal frames let the smoothed value settle: 1/40 s is 25.0 ms, or 40 fps.
    for (int i = 0; i < 200; ++i) engine.RunFrame(1.0 / 40);
    EXPECT_EQ(fps->label->text, "25.0 ms (40 fps)");
    EXPECT_EQ(fps->label->color, (engine::Color{1, 0.647f, 0, 1}));
    struct Case {
        float fps;
        engine::Color colour;
    } cases[] = {{60, {0, 1, 0, 1}}, {59.9f, {0.949f, 1, 0, 1}}, {50, {0.949f, 1, 0, 1}}, {29, {1, 0, 0, 1}}};
    // The limits matter here: 60 is still green, while 59.9 already gets the next colour.
    for (const Case& c : cases) EXPECT_EQ(FPSDisplay::ColorFor(c.fps), c.colour) << c.fps;
}
