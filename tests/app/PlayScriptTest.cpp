/*
 * Checks the play-script language in two stages: parsing, where a bad line must yield no script
 * and an exact message, and running, where commands act on a small canvas through the real input
 * and event systems. The fixture's Run parses a text, hooks script, input and events into the
 * engine in that order and steps frames until the script finishes. Tests then read the script's
 * failure and exit status and the fixture's click count.
 */
#include "app/PlayScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using app::PlayScript;

// Messages have the form file:line: command: reason. A bad line after quit is still reported, so
// the whole text is read before anything runs.
TEST(PlayScriptReading, ABadLineIsReportedWithItsNumberBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The repeat cases fix which line gets the blame: the inner repeat when nested, the repeat
    // itself when its end is missing. In the last case {loop} is already replaced by 1, yet the
    // line number is still that of the source.
    const Case cases[] = {
        {"# comment\n\nfrobnicate now\n", "s.txt:3: unknown command \"frobnicate\""},
        {"wait-scene\n", "s.txt:1: wait-scene: expects NAME [SECONDS]"},
        {"wait-scene MainMenu soon\n", "s.txt:1: wait-scene MainMenu soon: bad number of seconds \"soon\""},
        {"wait -1\n", "s.txt:1: wait -1: bad number of seconds \"-1\""},
        {"tap 10\n", "s.txt:1: tap 10: expects X Y"},
        {"hold 10 nan 1\n", "s.txt:1: hold 10 nan 1: bad coordinate \"nan\""},
        {"frames 1.5\n", "s.txt:1: frames 1.5: bad number of frames \"1.5\""},
        {"key Hyper\n", "s.txt:1: key Hyper: unknown key \"Hyper\""},
        {"type\n", "s.txt:1: type: expects TEXT"},
        {"click \"Ready Button\n", "s.txt:1: click \"Ready Button: unclosed quote"},
        {"quit\nwait 1\n\xff\xfe\n", "s.txt:3: unreadable line"},
        {"repeat 0\nwait 1\nend\n", "s.txt:1: repeat 0: expects a number of passes"},
        {"repeat 2\nrepeat 2\nend\nend\n", "s.txt:2: repeat 2: a repeat inside a repeat"},
        {"wait 1\nend\n", "s.txt:2: end without a repeat"},
        {"wait 1\nrepeat 3\nwait 1\n", "s.txt:2: repeat without an end"},
        {"repeat 2\nwait {loop}\nframes x{loop}\nend\n", "s.txt:3: frames x1: bad number of frames \"x1\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(PlayScript::Parse(c.text, "s.txt", error), nullptr) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // One text covers indented comments, Windows line ends, trailing blanks and a key with a
    // count. Its shot line is what makes drawsPictures true.
    auto script = PlayScript::Parse("  # spaces before a comment\r\nexpect-text Title  Two words \r\nkey Escape 3\nshot a.png\n", "s.txt", error);
    ASSERT_NE(script, nullptr) << error;
    EXPECT_TRUE(script->drawsPictures());
    EXPECT_EQ(PlayScript::Load("/nonexistent/script.txt", error), nullptr);
    EXPECT_EQ(error, "script /nonexistent/script.txt: cannot be read");
}

// A canvas at the reference resolution with a button, a label and an input field, driven by a
// script through the real input and event systems.
class PlayScriptRun : public ::testing::Test {
protected:
    // The widgets don't overlap: Go spans y 320 to 400, Label 570 to 630 and Field 130 to 190.
    // Label has no Button, so it can stand for an object that can't be clicked.
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Engine::RegisterScene("PlayScriptTest", [] {});
        engine.LoadScene("PlayScriptTest");
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = Widget("Go", {640, 360}, {200, 80});
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
        auto* label = Widget("Label", {640, 600}, {400, 60});
        label->AddComponent<engine::Text>()->text = "Two words";
        auto* field = Widget("Field", {640, 160}, {400, 60});
        field->AddComponent<engine::Image>();
        field->AddComponent<engine::InputField>();
    }
    engine::GameObject* Widget(const char* name, engine::Vector2 center, engine::Vector2 size) {
        auto* o = engine::GameObject::CreateUI(name, canvas->transform());
        auto* rt = o->rectTransform();
        // Both anchors sit in the lower left corner, so a centre of {640, 360} is the middle of
        // the 1280 by 720 screen.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }
    // Runs the script to its end; the script's system comes first, so its touches land in the same frame.
    std::unique_ptr<PlayScript> Run(const std::string& text) {
        std::string error;
        auto script = PlayScript::Parse(text, "t.txt", error);
        EXPECT_NE(script, nullptr) << error;
        if (!script) return nullptr;
        // The engine gets plain pointers, so all three systems are removed again before the script
        // can be freed.
        engine.AddSystem(script.get());
        engine.AddSystem(&input);
        engine.AddSystem(&events);
        // Waits also last their time on the wall clock.
        auto start = std::chrono::steady_clock::now();
        // The ten-second limit turns a script that never ends into a failed check instead of a
        // hung test run.
        while (!script->finished() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            engine.RunFrame(1.0 / 60);
        engine.RemoveSystem(&events);
        engine.RemoveSystem(&input);
        engine.RemoveSystem(script.get());
        EXPECT_TRUE(script->finished());
        return script;
    }

    // Declared before the systems, so it is built first and destroyed after them.
    engine::Engine engine;
    engine::InputSystem input;
    engine::EventSystem events;
    engine::GameObject* canvas = nullptr;
    int clicks = 0;
};

TEST_F(PlayScriptRun, ClicksGoThroughTheEventSystemSoACoverKeepsThemFromTheWidget) {
    auto* shade = engine::GameObject::CreateUI("Shade");
    // Order 5 puts the shade above the widgets' canvas. Its clear colour doesn't matter: it blocks
    // because its image is a raycast target.
    shade->AddComponent<engine::Canvas>()->sortingOrder = 5;
    shade->rectTransform()->Stretch();
    shade->AddComponent<engine::Image>()->color = engine::Color::clear();
    auto covered = Run("click Go 0.2\n");
    ASSERT_TRUE(covered);
    EXPECT_EQ(covered->exitStatus(), PlayScript::kFailedStatus);
    EXPECT_EQ(covered->failure(), "t.txt:1: click Go 0.2: in scene \"PlayScriptTest\": \"Go\" is covered by \"Shade\"");
    EXPECT_EQ(clicks, 0);

    // The shade stays on top but no longer takes hits. The first and last commands each click Go,
    // which gives the count of 2.
    shade->GetComponent<engine::Image>()->raycastTarget = false;
    auto played = Run("click Go\nclick Field\ntype abc d\nkey Return\nexpect-text Field abc d\nexpect-text Label Two words\n"
                      "expect-scene PlayScriptTest\nclick Go\n");
    ASSERT_TRUE(played);
    EXPECT_EQ(played->failure(), "");
    EXPECT_EQ(played->exitStatus(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PlayScriptRun, ARepeatedBlockRunsOncePerPassWithItsNumber) {
    testing::internal::CaptureStdout();
    // The block gives three clicks and the line after end one more, so four in all; {loop} counts
    // from 1.
    auto script = Run("memory start\nrepeat 3\nclick Go\nmemory pass {loop} of 3\nend\nclick Go\n");
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->failure(), "");
    EXPECT_EQ(clicks, 4);
    size_t at = 0;
    for (const char* label : {"start: ", "pass 1 of 3: ", "pass 2 of 3: ", "pass 3 of 3: "}) {
        // Each search starts at the previous match, so the labels must also appear in this order.
        at = out.find(label, at);
        ASSERT_NE(at, std::string::npos) << label << " in " << out;
        EXPECT_NE(out.find(" MiB resident\n", at), std::string::npos);
    }
}

TEST_F(PlayScriptRun, AFailureNamesWhatWasFoundAndEveryWaitEnds) {
    struct Case {
        const char* line;
        const char* found;
    };
    // The short limits of 0.1 s let the click and wait cases give up quickly, while the expect
    // cases fail without one.
    const Case cases[] = {
        {"click Goo 0.1", "no active object \"Goo\"; nearest: Go, Field"},
        {"click Label 0.1", "\"Label\" is no interactable widget"},
        {"wait-object Labe 0.1", "no active object \"Labe\" after 0.1 s; nearest: Label, Go, Canvas, Field"},
        {"wait-scene MainMenu 0.1", "not there after 0.1 s"},
        {"expect-scene MainMenu", "another scene is active"},
        {"expect-text Label One word", "\"Label\" shows \"Two words\""},
    };
    for (const Case& c : cases) {
        // If the bad line were let through, quit would end the script without the expected
        // failure.
        auto script = Run(std::string(c.line) + "\nquit\n");
        ASSERT_TRUE(script);
        EXPECT_EQ(script->exitStatus(), PlayScript::kFailedStatus);
        EXPECT_EQ(script->failure(), std::string("t.txt:1: ") + c.line + ": in scene \"PlayScriptTest\": " + c.found);
    }
    EXPECT_EQ(clicks, 0);
}
