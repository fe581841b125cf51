#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "tests/core/UIToolkitFixture.h"

using engine::GameObject;

class UiWidgetsTest : public UIToolkitTest {};

// A plate laid over a button lets the tap through; the kit's buttons answer it.
TEST_F(UiWidgetsTest, PlatesLetTouchesThroughToTheButtonsBelow) {
    Camera();
    GameObject* canvas = UiWidgets::HudCanvas("Canvas", nullptr, 0);
    int anchored = 0, centred = 0;
    UiWidgets::MakeButton(canvas->transform(), "Anchored", "Go", UiWidgets::kGo, {0.25f, 0.5f}, {0, 0}, {200, 80})
        ->onClick.AddListener([&] { ++anchored; });
    GameObject* button = UiWidgets::Button("Centred", canvas, {320, 0}, {200, 80}, UiWidgets::kAccent, "Go",
                                           UiWidgets::kSnow, [&] { ++centred; });
    UiWidgets::Box(canvas->transform(), "Glass", UiWidgets::kGlass)->rectTransform()->Stretch();
    Frames(2);
    Tap(GameObject::Find("Anchored"));
    Tap(button);
    Frames(2);
    EXPECT_EQ(anchored, 1);
    EXPECT_EQ(centred, 1);
    EXPECT_NE(GameObject::Find("CentredText"), nullptr);
}

// A stand-in registered first (by a test or a higher folder) is kept.
TEST_F(UiWidgetsTest, OfferTemplateKeepsABuilderAlreadyThere) {
    const char* path = "Tests/UiWidgetsOffered";
    engine::Engine::RegisterTemplate(path, [](engine::Transform* parent) { return GameObject::CreateUI("StandIn", parent); });
    UiWidgets::OfferTemplate(path, [](engine::Transform* parent) { return GameObject::CreateUI("Offered", parent); });
    UiWidgets::OfferTemplate("Tests/UiWidgetsNew", [](engine::Transform* parent) { return GameObject::CreateUI("New", parent); });
    EXPECT_EQ(engine::Instantiate(path)->name(), "StandIn(Clone)");
    EXPECT_EQ(engine::Instantiate("Tests/UiWidgetsNew")->name(), "New(Clone)");
}
