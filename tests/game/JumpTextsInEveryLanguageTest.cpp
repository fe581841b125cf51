// Every text the jump scenes show, in each of the nine languages: present, inside its box and clear
// of the other texts on its canvas (the summaries once had titles over their points).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "core/launch/PickAvatarAndNicknameSceneController.h"
#include "engine/ui/InputField.h"
#include "game/GameServices.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/practice/JumpSummaryTutorial.h"
#include "jump/practice/TrainingController.h"
#include "jump/practice/TutorialController.h"
#include "jump/practice/TutorialJumperController.h"
#include <cmath>
#include "support/TempFolder.h"

namespace {

using engine::SystemLanguage;

// The y axis points up: y0 is the bottom edge and y1 the top.
struct Box {
    float x0, y0, x1, y1;
};

// Where a label's laid-out text lands, in screen units.
Box Drawn(const engine::Text& text) {
    engine::Vector3 c[4];
    text.rectTransform()->GetWorldCorners(c);
    engine::Rect r = text.rectTransform()->rect();
    // Screen units per local unit: a rect 200 wide that spans 300 on screen gives 1.5, and a
    // layout 100 wide is then drawn 150 wide. A rect without width falls back to 1 to avoid
    // dividing by zero.
    float scale = r.width > 0 ? (c[2].x - c[0].x) / r.width : 1;
    engine::TextLayout layout = text.Layout();
    float w = layout.width() * scale, h = layout.height() * scale;
    // The alignment fraction shares out the free space. In a box from 100 to 400, a text 150 wide
    // with fraction 0.5 starts at 100 + 150 x 0.5 = 175. A text wider than its box makes the space
    // negative and sticks out accordingly.
    float x0 = c[0].x + (c[2].x - c[0].x - w) * engine::HorizontalFraction(text.alignment);
    float top = c[1].y - (c[1].y - c[0].y - h) * engine::VerticalFraction(text.alignment);
    return {x0, top - h, x0 + w, top};
}

bool Shown(const engine::Text& text) {
    if (text.text.empty() || !text.enabled() || !text.gameObject()->activeInHierarchy() || text.color.a <= 0) return false;
    // The canvas is checked apart from the text, because a panel can be hidden by disabling its
    // canvas while its objects stay active.
    engine::Canvas* canvas = text.canvas();
    return canvas && canvas->enabled() && canvas->gameObject()->activeInHierarchy();
}

// What is wrong with the texts on screen now, a line each.
std::string Faults(const std::string& moment) {
    // Stays empty when nothing is wrong, so a test compares with "" and a failure prints the whole
    // list.
    std::ostringstream out;
    engine::Canvas::ForceUpdateCanvases();  // headless frames draw nothing, so nothing has laid them out
    std::vector<engine::Text*> shown;
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
        if (Shown(*t)) shown.push_back(t);
    for (engine::Text* t : shown) {
        engine::Rect r = t->rectTransform()->rect();
        engine::TextLayout layout = t->Layout();
        // Both sizes are in the label's local units, so no scale is needed. One unit of slack
        // absorbs rounding: 200.8 in 200 passes, 201.5 is reported.
        bool wide = layout.width() > r.width + 1, tall = layout.height() > r.height + 1;
        if (wide || tall)
            out << moment << ": \"" << t->text << "\" (" << t->gameObject()->name() << ") needs " << layout.width()
                << "x" << layout.height() << " in " << r.width << "x" << r.height << "\n";
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // Panels on different canvases may cover each other, so only texts of one canvas are
            // compared.
            if (shown[i]->canvas() != shown[j]->canvas()) continue;
            Box a = Drawn(*shown[i]), b = Drawn(*shown[j]);
            // Width and height of the common area, negative when the boxes are apart: 100 to 200
            // against 180 to 300 gives 20. Both must exceed 2, so texts that merely touch are not
            // reported.
            float dx = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), dy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (dx > 2 && dy > 2)
                out << moment << ": \"" << shown[i]->text << "\" (" << shown[i]->gameObject()->name() << ") over \""
                    << shown[j]->text << "\" (" << shown[j]->gameObject()->name() << ") " << a.x0 << "," << a.y0 << "," << a.x1 << "," << a.y1 << " / " << b.x0 << "," << b.y0 << "," << b.x1 << "," << b.y1 << "\n";
        }
    return out.str();
}

struct Language {
    SystemLanguage language;
    const char* name;
};
const Language kLanguages[] = {{SystemLanguage::English, "English"},   {SystemLanguage::Czech, "Czech"},
                               {SystemLanguage::Finnish, "Finnish"},   {SystemLanguage::German, "German"},
                               {SystemLanguage::Japanese, "Japanese"}, {SystemLanguage::Norwegian, "Norwegian"},
                               {SystemLanguage::Polish, "Polish"},     {SystemLanguage::Russian, "Russian"},
                               {SystemLanguage::Slovenian, "Slovenian"}};

struct JumpTexts : ::testing::TestWithParam<Language> {
    testing_support::TempFolder saves;
    // Installed while the members are initialised, so the constructor body can set its language
    // before a test boots the game.
    engine::ScriptedDevice& device = engine::Platform::Install<engine::ScriptedDevice>();
    engine::LogCapture log;
    JumpTexts() {
        device.language = GetParam().language;
        engine::Screen::SetSize(1280, 720);
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    }
    ~JumpTexts() override { engine::Platform::Reset(); }
    // A failed assertion here leaves only this helper; the test is marked as failed but goes on.
    static void Click(const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // The log is captured from the fixture's construction on, so one call at the end of a test
    // covers its screens so far.
    void ExpectNoMissingText() {
        EXPECT_EQ(log.Count("MISSING LANG"), 0);
    }
};

TEST_P(JumpTexts, TheCompetitionsTextsFitInTheirBoxes) {
    GameRoomDriver room({.boot = game::Register});
    EXPECT_EQ(Faults("bench"), "");
    room.BackKey();
    room.Frames(30);
    EXPECT_EQ(Faults("pause"), "");
    // The pause has to be closed again before the jump can be played.
    Click("ResumeButton");
    room.Frames(2);
    ASSERT_TRUE(room.PlayJump());
    room.Frames(60);
    EXPECT_EQ(Faults("summary"), "");
    Click("NextButton");
    // Four seconds, so that the standings are measured after they have come in.
    room.Frames(240);
    EXPECT_EQ(Faults("standings"), "");
    ExpectNoMissingText();
}

TEST_P(JumpTexts, TheTrainingsTextsFitInTheirBoxes) {
    GameRoomDriver room({.scene = TrainingController::sceneName, .boot = game::Register});
    EXPECT_EQ(Faults("training"), "");
    ASSERT_TRUE(room.PlayJump());
    room.Frames(60);
    EXPECT_EQ(Faults("training summary"), "");
    ExpectNoMissingText();
}

// The tutorial's lessons one by one to its summary, looking at each lesson's texts on the way.
TEST_P(JumpTexts, TheTutorialsTextsFitInTheirBoxes) {
    GameRoomDriver room({.scene = TutorialController::sceneName, .competition = false, .boot = game::Register});
    auto* jumper = engine::FindObjectOfType<TutorialJumperController>();
    ASSERT_NE(jumper, nullptr);
    // Runs frames until the condition holds, for at most 1800 (30 seconds). It asks once more at
    // the end, so a condition met in the last frame still counts.
    auto until = [&](auto done) {
        for (int i = 0; i < 60 * 30 && !done(); ++i) room.Frame();
        return done();
    };
    room.Frames(2);
    EXPECT_EQ(Faults("bench lesson"), "");
    room.Press(0);
    room.Frame();
    room.Release(0);
    // The lesson is ready when the jumper has slowed to 2 or less within one unit of the perfect
    // take-off spot; the state alone would already hold earlier on the inrun.
    ASSERT_TRUE(until([&] {
        return jumper->tutorialState == TutorialState::OnInroadTutorial && jumper->getVelocity().x <= 2 &&
               std::fabs(jumper->getPosition().x - jumper->skiHillPerfectPosition.x) < 1;
    }));
    room.Frames(30);
    EXPECT_EQ(Faults("take-off lesson"), "");
    // Takes off by calling the controller directly, not through a touch.
    jumper->OnSkiController(0.5f);
    ASSERT_TRUE(until([&] { return jumper->isAirTutorialActive; }));
    room.Frames(60);
    EXPECT_EQ(Faults("flight lesson"), "");
    room.Press(0, {640, 300});
    // Drags the finger from y 300 to 600 in steps of 10, one a frame, so the game sees a movement
    // and not a jump of the pointer.
    for (int i = 1; i <= 30; ++i) {
        room.input().PointerMove(0, {640, 300.0f + 10.0f * static_cast<float>(i)});
        room.Frame();
    }
    room.Release(0);
    ASSERT_TRUE(until([&] { return jumper->isLandingTutorialActive; }));
    room.Frames(30);
    EXPECT_EQ(Faults("landing lesson"), "");
    // Two fingers go down before the same frame, one on each side of the middle of the 1280-wide
    // screen.
    room.Press(0, {400, 300});
    room.Press(1, {900, 300});
    room.Frame();
    room.Release(0);
    room.Release(1);
    // Includes inactive objects, since the summary may still be hidden; its canvas being enabled
    // is the sign that it has opened.
    auto* summary = engine::FindObjectOfType<JumpSummaryTutorial>(true);
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(until([&] { return summary->GetComponent<engine::Canvas>()->enabled(); }));
    room.Frames(60);
    EXPECT_EQ(Faults("tutorial summary"), "");
    ExpectNoMissingText();
}

// The nickname scene before the first jump: the longest name the rules take and the refusal of a
// longer one.
TEST_P(JumpTexts, TheNicknameScenesTextsFitInTheirBoxes) {
    // Works without GameRoomDriver, so the test must itself create the engine, register the
    // services and then load the scene, in that order.
    engine::Engine engine;
    game::Register();
    engine.LoadScene("SelectAvatarAndNicknameScene");
    engine.RunFrames(2, 1.0 / 60);
    auto* scene = engine::FindObjectOfType<PickAvatarAndNicknameSceneController>();
    ASSERT_NE(scene, nullptr);
    engine::GameObject* field = engine::GameObject::Find("NicknameInputField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Faults("nickname"), "");
    scene->OnInputFieldPointerClick();
    // 25 wide letters are the worst case for the box; 26 below is one over the limit and brings up
    // the refusal.
    field->GetComponent<engine::InputField>()->setText(std::string(25, 'W'));
    scene->OnInputEnd();
    engine.RunFrames(2, 1.0 / 60);
    EXPECT_EQ(Faults("longest nickname"), "");
    field->GetComponent<engine::InputField>()->setText(std::string(26, 'W'));
    scene->OnInputEnd();
    engine.RunFrames(2, 1.0 / 60);
    EXPECT_EQ(Faults("nickname too long"), "");
    ExpectNoMissingText();
}

// The language name becomes the end of each test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(NineLanguages, JumpTexts, ::testing::ValuesIn(kLanguages),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
