/*
 * Checks the widget kit: taps pass through plates, templates are offered without replacing earlier
 * ones, and the palette stays readable. The first two groups need a running engine and use the
 * toolkit fixture, with a camera and canvas for the taps. The palette test works on plain colour
 * values and needs neither.
 */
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
    // Button places itself from the centre of the canvas, while MakeButton above is anchored a
    // quarter of the way across, so the two do not overlap and each tap can reach only one.
    GameObject* button = UiWidgets::Button("Centred", canvas, {320, 0}, {200, 80}, UiWidgets::kAccent, "Go",
                                           UiWidgets::kSnow, [&] { ++centred; });
    // Added last, so it is drawn over both buttons; a plate that took touches would leave both
    // counters at 0.
    UiWidgets::Box(canvas->transform(), "Glass", UiWidgets::kGlass)->rectTransform()->Stretch();
    Frames(2);
    Tap(GameObject::Find("Anchored"));
    Tap(button);
    Frames(2);
    EXPECT_EQ(anchored, 1);
    EXPECT_EQ(centred, 1);
    // The label object is named after its button with "Text" added, so it can be found by name.
    EXPECT_NE(GameObject::Find("CentredText"), nullptr);
}

// A stand-in registered first (by a test or a higher folder) is kept.
TEST_F(UiWidgetsTest, OfferTemplateKeepsABuilderAlreadyThere) {
    const char* path = "Tests/UiWidgetsOffered";
    engine::Engine::RegisterTemplate(path, [](engine::Transform* parent) { return GameObject::CreateUI("StandIn", parent); });
    UiWidgets::OfferTemplate(path, [](engine::Transform* parent) { return GameObject::CreateUI("Offered", parent); });
    UiWidgets::OfferTemplate("Tests/UiWidgetsNew", [](engine::Transform* parent) { return GameObject::CreateUI("New", parent); });
    // Instantiate adds "(Clone)" to the name the builder gave. "StandIn" shows that the later
    // offer did not replace the builder, while the path without one took the offer.
    EXPECT_EQ(engine::Instantiate(path)->name(), "StandIn(Clone)");
    EXPECT_EQ(engine::Instantiate("Tests/UiWidgetsNew")->name(), "New(Clone)");
}

// The kit's print on the kit's plates, as its builders pair them.
TEST(UiPalette, EveryPrintColourReadsOnThePlatesItIsPutOn) {
    using namespace UiWidgets;
    const engine::Color white = kWhite, snow = kSnow, ink = kInk, muted = kMuted, blue = kBlue, mist = kMist, gold = kGold;
    // The print colour and the plate behind it; what names the pair when a check fails.
    struct Pair {
        const char* what;
        engine::Color print, plate;
    } pairs[] = {
        {"ink on snow", ink, kSnow},
        {"ink on card", ink, kCard},
        {"ink on field", ink, kField},
        {"muted on snow", muted, kSnow},
        {"muted on card", muted, kCard},
        {"blue on snow", blue, kSnow},
        {"blue on card", blue, kCard},
        {"warning on snow", kWarning, kSnow},
        {"snow on accent", snow, kAccent},
        {"snow on blue", snow, kBlue},
        {"snow on night", snow, kNight},
        {"snow on night light", snow, kNightLight},
        {"snow on go", snow, kGo},
        {"snow on other", snow, kOther},
        {"snow on leave", snow, kLeave},
        {"snow on quiet", snow, kQuiet},
        {"snow on warning", snow, kWarning},
        {"snow on bad", snow, kBad},
        {"white on navy", white, Over(kNavy, kSnow)},
        {"white on glass", white, Over(kGlass, kSnow)},
        {"mist on navy", mist, Over(kNavy, kSnow)},
        {"gold on navy", gold, Over(kNavy, kSnow)},
        {"mist on deep night", mist, kDeepNight},
    };
    // Navy and glass let the ground show through, so they are first laid over snow with Over. The
    // ratio is then taken against the colour really seen, on the light ground that is hardest for
    // light print.
    for (const Pair& p : pairs) EXPECT_GE(ContrastRatio(p.print, p.plate), kMinContrast) << p.what;
    // The plate chosen for a print colour is the one it reads on.
    EXPECT_EQ(PlateFor(white), kDeepNight);
    EXPECT_EQ(PlateFor(ink), kSnow);
    // Black and white give the largest possible ratio, (1 + 0.05) / (0 + 0.05) = 21, which pins
    // down the formula the pairs above rely on.
    EXPECT_NEAR(ContrastRatio(engine::Color::white(), engine::Color::black()), 21.0f, 0.01f);
}
