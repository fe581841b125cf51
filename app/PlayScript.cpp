/*
 * Plays a text script of commands on the frame loop, to drive and check the game without a person.
 * Load reads the file and Parse turns each command line into a factory and its arguments, trying
 * the factory once so that mistakes show up before anything runs. BeginFrame then builds one step
 * at a time and polls it each frame until it is done or has failed. Touch steps share one table of
 * held fingers, so a finger can stay down across commands until it is released or the script ends.
 * A failure is kept as text with its line, and the engine is told to quit.
 */
#include "app/PlayScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/input/InputSystem.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Utf8.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using engine::Vector2;

std::map<std::string, ScriptCommand>& Commands();
// Empty until SetSceneCoveredCheck fills it; until then no scene counts as covered. The static
// inside the function is made on first use, so it can be set at any point of start-up.
std::function<bool()>& CoveredCheck() {
    static std::function<bool()> check;
    return check;
}

// Script touches use their own finger ids, clear of the mouse's.
constexpr int kFirstFinger = 10;
// How long a click without a SECONDS argument waits for its widget to become ready for a tap.
constexpr double kDefaultClickSeconds = 10;
// A tap that may have nothing to tap (a pop-up a game may or may not have earned).
constexpr double kDefaultClickIfSeconds = 3;
// Canvas units from the middle to either finger, so the two are 120 apart: a middle at x 500 gives
// 440 and 560.
constexpr float kTwoFingerSpread = 60;
// How long a widget must keep its place before it is tapped.
constexpr double kStillSeconds = 0.15;

// Last position of each finger that is down, by id. It outlives the steps, which is how one
// command can lift what an earlier one pressed.
std::map<int, Vector2>& HeldFingers() {
    static std::map<int, Vector2> fingers;
    return fingers;
}

// May be null, so callers check it; the steps then run through without sending input.
engine::InputSystem* Input() { return engine::InputSystem::current(); }

// The lowest id not held: with 10 and 11 down it gives 12. It reserves nothing, so the finger must
// be pressed before the next id is asked for.
int FreeFinger() {
    int id = kFirstFinger;
    while (HeldFingers().count(id)) ++id;
    return id;
}

// The finger is recorded even without an input system, so that ids and releases still match up.
void PressFinger(int id, Vector2 at) {
    HeldFingers()[id] = at;
    if (auto* input = Input()) input->PointerDown(id, at);
}

// An id that is not held is ignored, so a finger lifted twice sends a single pointer-up.
void ReleaseFinger(int id) {
    if (HeldFingers().erase(id))
        if (auto* input = Input()) input->PointerUp(id);
}

// ReleaseFinger takes the entry out of the map, so the first one is fetched afresh each time round
// instead of iterating over a map that changes.
void ReleaseAllFingers() {
    while (!HeldFingers().empty()) ReleaseFinger(HeldFingers().begin()->first);
}

// Canvas coordinates of the reference resolution (origin bottom left, y up) to screen pixels.
Vector2 CanvasToScreen(float x, float y) {
    // A scaler built here just for its default reference size. The two axes scale on their own:
    // half the reference width is half the screen's width, whatever the aspect ratio.
    engine::CanvasScaler reference;
    return {x * engine::Screen::width() / reference.referenceResolution.x,
            y * engine::Screen::height() / reference.referenceResolution.y};
}

std::string ActiveSceneName() {
    return engine::Engine::exists() ? engine::Engine::current().activeScene().name : std::string("(none)");
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A time-out on the frame loop's clock. A headless run races through game time while the network
// answers in real time, so a wait also lasts at least as long on the wall clock before it fails.
class Deadline {
public:
    explicit Deadline(double seconds) : seconds_(seconds) {}
    // The clock starts at the first call and not at construction, so that call gives false even
    // for a limit of 0. With a limit of 10, a run that has covered 10 game seconds in one real
    // second goes on waiting until more than 10 real seconds have passed too.
    bool Expired() {
        double now = engine::Time::unscaledTime();
        auto wall = std::chrono::steady_clock::now();
        if (start_ < 0) {
            start_ = now;
            wallStart_ = wall;
        }
        return now - start_ > seconds_ && std::chrono::duration<double>(wall - wallStart_).count() > seconds_;
    }
    double seconds() const { return seconds_; }

private:
    double seconds_;
    // Negative means not started yet.
    double start_ = -1;
    std::chrono::steady_clock::time_point wallStart_;
};

std::string SecondsText(double s) { return engine::Culture::FloatToString(s) + " s"; }

// The set drops duplicates and sorts the names, which keeps messages the same from run to run. An
// empty filter keeps all active objects.
std::vector<std::string> ActiveNames(const std::function<bool(engine::GameObject*)>& keep) {
    std::set<std::string> names;
    for (engine::GameObject* o : engine::Engine::current().Objects())
        if (o->activeInHierarchy() && !o->isDestroying() && (!keep || keep(o))) names.insert(o->name());
    return {names.begin(), names.end()};
}

std::string NearestText(const std::string& name, const std::vector<std::string>& candidates) {
    std::vector<std::string> nearest = NearestNames(name, candidates);
    if (nearest.empty()) return "no candidates";
    std::string out = "nearest: ";
    for (size_t i = 0; i < nearest.size(); ++i) out += (i ? ", " : "") + nearest[i];
    return out;
}

// Steps look their objects up again on each poll and do not store these pointers, since an object
// may be destroyed between frames.
std::vector<engine::GameObject*> ActiveObjectsNamed(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : engine::Engine::current().Objects())
        if (o->activeInHierarchy() && !o->isDestroying() && o->name() == name) out.push_back(o);
    return out;
}

// Interactable and seen: a widget faded out by its groups cannot be aimed at.
bool Clickable(engine::GameObject* o) {
    // The first live component that is a selectable or takes clicks decides, in component order. A
    // selectable that is not interactable therefore refuses the tap even if a click handler comes
    // after it.
    for (auto& c : o->components()) {
        if (!c->enabled() || c->isDestroying()) continue;
        if (engine::CanvasGroup::AlphaAt(c.get()) < 0.01f) return false;
        if (auto* s = dynamic_cast<engine::Selectable*>(c.get())) return s->IsInteractable();
        if (dynamic_cast<engine::IPointerClickHandler*>(c.get())) return true;
    }
    return false;
}

// Looser than Clickable: disabled or faded widgets count too, because this picks names for a hint
// and not a target for a tap.
bool IsWidget(engine::GameObject* o) {
    for (auto& c : o->components())
        if (dynamic_cast<engine::Selectable*>(c.get()) || dynamic_cast<engine::IPointerClickHandler*>(c.get())) return true;
    return false;
}

// The widget's corners on screen: bottom left and top right.
std::optional<std::pair<Vector2, Vector2>> ScreenBox(engine::GameObject* o) {
    // Without a rect transform or a canvas there is no box. Corners 0 and 2 are opposite ones, and
    // a nested canvas is measured through its root.
    auto* rt = o->rectTransform();
    auto* canvas = o->GetComponentInParent<engine::Canvas>();
    if (!rt || !canvas) return std::nullopt;
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    engine::Canvas* root = canvas->rootCanvas();
    return std::pair{root->WorldToScreenPoint(corners[0]), root->WorldToScreenPoint(corners[2])};
}

// Walks up from the hit object, so a hit on a button's label counts as the button. A null hit
// gives false.
bool IsSelfOrBelow(engine::GameObject* hit, engine::GameObject* target) {
    for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == target) return true;
    return false;
}

// The text an object shows: an input field's value, else its own label or the first below it.
std::optional<std::string> ShownText(engine::GameObject* o) {
    // The field comes first because it may have a text child as well, and its value is what a
    // script asks about. An empty string is still a shown text.
    if (auto* field = o->GetComponent<engine::InputField>()) return field->text();
    if (auto* text = o->GetComponentInChildren<engine::Text>()) return text->text;
    return std::nullopt;
}

// ----- the built-in commands -----

class WaitScene : public ScriptStep {
public:
    WaitScene(std::string scene, double seconds) : scene_(std::move(scene)), deadline_(seconds) {}
    StepResult Step() override {
        // Both conditions must hold in the same frame: the scene is active and its curtain is
        // gone. On a time-out this flag tells which of the two was missing.
        bool here = ActiveSceneName() == scene_;
        if (here && !PlayScript::SceneCovered()) return StepResult::Done;
        if (!deadline_.Expired()) return StepResult::Running;
        failure = here ? "still covered by its curtain after " + SecondsText(deadline_.seconds())
                       : "not there after " + SecondsText(deadline_.seconds());
        return StepResult::Failed;
    }

private:
    std::string scene_;
    Deadline deadline_;
};

// Being active is enough here. The object may be faded, covered or off the screen, all of which
// Click would refuse.
class WaitObject : public ScriptStep {
public:
    WaitObject(std::string name, double seconds) : name_(std::move(name)), deadline_(seconds) {}
    StepResult Step() override {
        if (!ActiveObjectsNamed(name_).empty()) return StepResult::Done;
        if (!deadline_.Expired()) return StepResult::Running;
        failure = "no active object " + Quoted(name_) + " after " + SecondsText(deadline_.seconds()) + "; " +
                  NearestText(name_, ActiveNames({}));
        return StepResult::Failed;
    }

private:
    std::string name_;
    Deadline deadline_;
};

// A tap on the widget's centre through the event system: it waits until the widget is active,
// interactable and not covered (a blocking panel keeps the tap from it, as it would a finger's).
class Click : public ScriptStep {
public:
    // optional: when nothing of that name shows up in time, the step ends without a tap.
    Click(std::string name, double seconds, bool optional = false)
        : name_(std::move(name)), deadline_(seconds), optional_(optional) {}
    // Takes at least three calls: press, release, done. The extra frames let the interface see the
    // finger go down and come up separately, and react before the next command starts.
    StepResult Step() override {
        switch (stage_) {
            case 0: {
                std::string why;
                if (auto at = Target(why)) {
                    finger_ = FreeFinger();
                    PressFinger(finger_, *at);
                    stage_ = 1;
                    return StepResult::Running;
                }
                if (!deadline_.Expired()) return StepResult::Running;
                // Only an absent widget excuses an optional click. One that is active but covered,
                // moving or disabled until the time runs out is still a failure.
                if (optional_ && ActiveObjectsNamed(name_).empty()) return StepResult::Done;
                failure = why;
                return StepResult::Failed;
            }
            case 1:
                ReleaseFinger(finger_);
                stage_ = 2;
                return StepResult::Running;
            default: return StepResult::Done;
        }
    }

private:
    // Gives the point to press, or nothing with the current obstacle in why. It is asked again
    // each frame, so the message that gets reported is the obstacle at the time-out.
    std::optional<Vector2> Target(std::string& why) {
        std::vector<engine::GameObject*> named = ActiveObjectsNamed(name_);
        if (named.empty()) {
            why = "no active object " + Quoted(name_) + "; " + NearestText(name_, ActiveNames(IsWidget));
            return std::nullopt;
        }
        if (PlayScript::SceneCovered()) {
            why = "the scene stayed covered by its curtain";
            return std::nullopt;
        }
        // Brings layout up to date first, so the corners measured below belong to this frame.
        engine::Canvas::ForceUpdateCanvases();
        // Stays the answer if the loop skips all the candidates; later checks replace it with
        // something more exact.
        why = Quoted(name_) + " is no interactable widget";
        for (engine::GameObject* o : named) {
            if (!Clickable(o)) continue;
            auto box = ScreenBox(o);
            if (!box) continue;
            // A widget still sliding or growing in would move from under the finger: it must
            // have kept its place for a while, and its centre must be on screen.
            double now = engine::Time::unscaledTime();
            // Compares with the box where the rest began, not with the last frame's, so slow drift
            // adds up. At 0.2 pixels a frame the third frame is 0.6 away, which is over the half
            // pixel allowed, and the wait starts again.
            bool same = stillBox_ && Vector2::Distance(stillBox_->first, box->first) < 0.5f &&
                        Vector2::Distance(stillBox_->second, box->second) < 0.5f;
            if (!same) {
                stillBox_ = box;
                stillSince_ = now;
                stillFrames_ = 0;
            }
            ++stillFrames_;
            Vector2 centre = (box->first + box->second) * 0.5f;
            bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x < engine::Screen::width() && centre.y < engine::Screen::height();
            // Time and frames are both needed. At 60 frames a second the 0.15 seconds decide;
            // after one frame of half a second the time is already up, but the count is 2 and a
            // third look is still required.
            if (now - stillSince_ < kStillSeconds || stillFrames_ < 3 || !onScreen) {
                why = Quoted(name_) + (onScreen ? " is still moving" : " is off the screen");
                return std::nullopt;
            }
            engine::EventSystem* events = engine::EventSystem::current();
            if (!events) {
                why = "no event system";
                return std::nullopt;
            }
            engine::GameObject* top = events->RaycastTop(centre);
            // The tap would go to whatever lies on top at the centre, so that must be the widget
            // itself or something inside it.
            if (IsSelfOrBelow(top, o)) return centre;
            why = Quoted(name_) + " is covered by " + (top ? Quoted(top->name()) : std::string("nothing that takes taps"));
        }
        return std::nullopt;
    }
    std::string name_;
    Deadline deadline_;
    bool optional_ = false;
    int stage_ = 0;
    int finger_ = 0;
    std::optional<std::pair<Vector2, Vector2>> stillBox_;
    double stillSince_ = 0;
    int stillFrames_ = 0;
};

// Touches: down in one frame, then up after `holdSeconds` (a tap: the next frame).
class Touch : public ScriptStep {
public:
    Touch(Vector2 canvas, double holdSeconds) : canvas_(canvas), hold_(holdSeconds) {}
    // Pressing always ends the call, so even a hold of 0 lasts until the next frame.
    StepResult Step() override {
        if (stage_ == 0) {
            finger_ = FreeFinger();
            PressFinger(finger_, CanvasToScreen(canvas_.x, canvas_.y));
            downAt_ = engine::Time::unscaledTime();
            stage_ = 1;
            return StepResult::Running;
        }
        if (stage_ == 1) {
            // The tiny allowance keeps rounding in the subtraction from costing an extra frame.
            if (engine::Time::unscaledTime() - downAt_ < hold_ - 1e-9) return StepResult::Running;
            ReleaseFinger(finger_);
            stage_ = 2;
            return StepResult::Running;
        }
        return StepResult::Done;
    }

private:
    Vector2 canvas_;
    double hold_;
    int stage_ = 0;
    int finger_ = 0;
    double downAt_ = 0;
};

// A finger put down at one point and moved in a straight line to another over the given time.
class Drag : public ScriptStep {
public:
    Drag(Vector2 from, Vector2 to, double seconds) : from_(from), to_(to), seconds_(seconds) {}
    // Runs through press, move and release in separate frames. The move to the exact end point
    // comes a frame before the lift, so the drop is seen at the target.
    StepResult Step() override {
        double now = engine::Time::unscaledTime();
        if (stage_ == 0) {
            finger_ = FreeFinger();
            PressFinger(finger_, CanvasToScreen(from_.x, from_.y));
            start_ = now;
            stage_ = 1;
            return StepResult::Running;
        }
        if (stage_ == 1) {
            // The share of the way covered, capped at 1: half a second into a two-second drag is
            // 0.25. A duration of 0 skips the division and jumps to the end on the second call.
            double t = seconds_ > 0 ? std::min(1.0, (now - start_) / seconds_) : 1.0;
            Vector2 at = from_ + (to_ - from_) * static_cast<float>(t);
            // Keeps the table of held fingers in step with what the input system is told. The
            // point is converted anew each frame, so it follows a change of screen size.
            HeldFingers()[finger_] = CanvasToScreen(at.x, at.y);
            if (auto* input = Input()) input->PointerMove(finger_, HeldFingers()[finger_]);
            if (t >= 1) stage_ = 2;
            return StepResult::Running;
        }
        if (stage_ == 2) {
            ReleaseFinger(finger_);
            stage_ = 3;
            return StepResult::Running;
        }
        return StepResult::Done;
    }

private:
    Vector2 from_, to_;
    double seconds_;
    int stage_ = 0;
    int finger_ = 0;
    double start_ = 0;
};

// Puts two fingers down and leaves them there; a release command or the end of the script lifts
// them. Each press is recorded before the next free id is taken, so the ids differ.
class TwoFingers : public ScriptStep {
public:
    explicit TwoFingers(Vector2 canvas) : canvas_(canvas) {}
    StepResult Step() override {
        if (done_) return StepResult::Done;
        for (float dx : {-kTwoFingerSpread, kTwoFingerSpread}) PressFinger(FreeFinger(), CanvasToScreen(canvas_.x + dx, canvas_.y));
        done_ = true;
        return StepResult::Running;
    }

private:
    Vector2 canvas_;
    bool done_ = false;
};

// Lifts all held fingers, whichever commands pressed them, and gives the interface a frame before
// the next command.
class Release : public ScriptStep {
public:
    StepResult Step() override {
        if (done_) return StepResult::Done;
        ReleaseAllFingers();
        done_ = true;
        return StepResult::Running;
    }

private:
    bool done_ = false;
};

// Down in one frame, up in the next, as often as asked.
class Key : public ScriptStep {
public:
    Key(engine::KeyCode key, long long times) : key_(key), left_(times) {}
    // One press takes two calls, and the count drops on the way up. Two presses run down, up,
    // down, up, and the fifth call reports done.
    StepResult Step() override {
        auto* input = Input();
        if (left_ <= 0) return StepResult::Done;
        if (input) down_ ? input->KeyUp(key_) : input->KeyDown(key_);
        if (down_) --left_;
        down_ = !down_;
        return StepResult::Running;
    }

private:
    engine::KeyCode key_;
    long long left_;
    bool down_ = false;
};

// Sends the whole text as one event, then lets a frame pass before the next command.
class Type : public ScriptStep {
public:
    explicit Type(std::string text) : text_(std::move(text)) {}
    StepResult Step() override {
        if (done_) return StepResult::Done;
        if (auto* input = Input()) input->TextTyped(text_);
        done_ = true;
        return StepResult::Running;
    }

private:
    std::string text_;
    bool done_ = false;
};

// Measured on the frame loop's clock alone, unlike Deadline, so a fast headless run gets through
// it quickly. A wait of 0 ends on its first call and costs no frame.
class Wait : public ScriptStep {
public:
    explicit Wait(double seconds) : seconds_(seconds) {}
    StepResult Step() override {
        double now = engine::Time::unscaledTime();
        if (start_ < 0) start_ = now;
        return now - start_ >= seconds_ - 1e-9 ? StepResult::Done : StepResult::Running;
    }

private:
    double seconds_;
    double start_ = -1;
};

class Frames : public ScriptStep {
public:
    explicit Frames(long long count) : left_(count) {}
    // With a count of 2 it runs for two calls and is done on the third; with 0 it is done at once.
    StepResult Step() override { return left_-- <= 0 ? StepResult::Done : StepResult::Running; }

private:
    long long left_;
};

// The picture of the frame drawn after the command began.
class Shot : public ScriptStep {
public:
    explicit Shot(std::string path) : path_(std::move(path)) {}
    StepResult Step() override {
        engine::RenderSystem* render = engine::RenderSystem::active();
        // The first call asks for the picture and the second, a frame later, saves it. Saving at
        // once would come before that frame is drawn. Without a render system the second call
        // fails.
        if (!drawn_) {
            // Asked for, so a run that draws only for pictures draws this frame.
            if (render) render->RequestScreenshot(path_);
            drawn_ = true;
            return StepResult::Running;
        }
        if (render && render->SaveScreenshot(path_)) return StepResult::Done;
        failure = "could not write " + path_ + (render ? "" : " (nothing is drawn)");
        return StepResult::Failed;
    }

private:
    std::string path_;
    bool drawn_ = false;
};

// Looks once and does not wait, so a script puts wait-scene before it when the scene may still be
// loading.
class ExpectScene : public ScriptStep {
public:
    explicit ExpectScene(std::string scene) : scene_(std::move(scene)) {}
    StepResult Step() override {
        if (ActiveSceneName() == scene_) return StepResult::Done;
        failure = "another scene is active";
        return StepResult::Failed;
    }

private:
    std::string scene_;
};

// Looks once, without waiting. Several objects may share the name, and one with exactly this text
// is enough.
class ExpectText : public ScriptStep {
public:
    ExpectText(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
    StepResult Step() override {
        std::vector<engine::GameObject*> named = ActiveObjectsNamed(name_);
        if (named.empty()) {
            failure = "no active object " + Quoted(name_) + "; " +
                      NearestText(name_, ActiveNames([](engine::GameObject* o) { return ShownText(o).has_value(); }));
            return StepResult::Failed;
        }
        std::optional<std::string> shown;
        for (engine::GameObject* o : named) {
            shown = ShownText(o);
            if (shown && *shown == text_) return StepResult::Done;
        }
        // After the loop this holds what the last object of that name showed, so with several of
        // them the message quotes that one.
        failure = shown ? Quoted(name_) + " shows " + Quoted(*shown) : Quoted(name_) + " shows no text";
        return StepResult::Failed;
    }

private:
    std::string name_, text_;
};

// Ends at once; the stop itself happens in BeginFrame, which knows the command by its name.
class Quit : public ScriptStep {
public:
    StepResult Step() override { return StepResult::Done; }
};

// ----- reading -----

std::optional<double> Seconds(const std::string& text, std::string& error) {
    // Accepts 0 up to a full day, 86400. The finite check is needed because a NaN would pass both
    // comparisons.
    auto v = engine::Culture::ParseDouble(text);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > 24 * 3600) {
        error = "bad number of seconds " + Quoted(text);
        return std::nullopt;
    }
    return *v;
}

// Negative values are allowed, so a point may lie outside the canvas. NaN and infinity are refused
// before they can reach the input system.
std::optional<float> Coordinate(const std::string& text, std::string& error) {
    auto v = engine::Culture::ParseFloat(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 100000) {
        error = "bad coordinate " + Quoted(text);
        return std::nullopt;
    }
    return *v;
}

// Both bounds are inclusive. The usage text becomes the error, so it should name the arguments as
// the script writer types them.
bool Count(const std::vector<std::string>& args, size_t low, size_t high, const char* usage, std::string& error) {
    if (args.size() >= low && args.size() <= high) return true;
    error = std::string("expects ") + usage;
    return false;
}

// Hands the new step back as a base pointer, which is what a ScriptCommand returns.
template <class T, class... A>
std::unique_ptr<ScriptStep> Make(A&&... a) {
    return std::make_unique<T>(std::forward<A>(a)...);
}

ScriptCommand NameAndSeconds(double defaultSeconds,
                             std::function<std::unique_ptr<ScriptStep>(const std::string&, double)> make) {
    // Copies the default and the maker into the closure, because it is stored in the command table
    // and outlives this call.
    return [=](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
        if (!Count(args, 1, 2, "NAME [SECONDS]", error)) return nullptr;
        double seconds = defaultSeconds;
        if (args.size() == 2) {
            auto s = Seconds(args[1], error);
            if (!s) return nullptr;
            seconds = *s;
        }
        return make(args[0], seconds);
    };
}

// The table is filled on first use and is also the one RegisterCommand writes to. Each entry
// checks its arguments and builds its step in one go; a null result means refused, with the reason
// in error.
std::map<std::string, ScriptCommand>& Commands() {
    static std::map<std::string, ScriptCommand> commands = [] {
        std::map<std::string, ScriptCommand> c;
        c["wait-scene"] = NameAndSeconds(PlayScript::kDefaultWaitSeconds,
                                         [](const std::string& n, double s) { return Make<WaitScene>(n, s); });
        c["wait-object"] = NameAndSeconds(PlayScript::kDefaultWaitSeconds,
                                          [](const std::string& n, double s) { return Make<WaitObject>(n, s); });
        c["click"] = NameAndSeconds(kDefaultClickSeconds, [](const std::string& n, double s) { return Make<Click>(n, s); });
        c["click-if"] = NameAndSeconds(kDefaultClickIfSeconds,
                                       [](const std::string& n, double s) { return Make<Click>(n, s, true); });
        // Reads the first two arguments without checking that they are there, so callers must run
        // Count first.
        auto point = [](const std::vector<std::string>& args, std::string& error) -> std::optional<Vector2> {
            auto x = Coordinate(args[0], error);
            if (!x) return std::nullopt;
            auto y = Coordinate(args[1], error);
            if (!y) return std::nullopt;
            return Vector2{*x, *y};
        };
        c["tap"] = [point](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 2, 2, "X Y", error)) return nullptr;
            auto p = point(args, error);
            return p ? Make<Touch>(*p, 0.0) : nullptr;
        };
        c["hold"] = [point](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 3, 3, "X Y SECONDS", error)) return nullptr;
            auto p = point(args, error);
            if (!p) return nullptr;
            auto s = Seconds(args[2], error);
            return s ? Make<Touch>(*p, *s) : nullptr;
        };
        c["drag"] = [point](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 5, 5, "X1 Y1 X2 Y2 SECONDS", error)) return nullptr;
            auto from = point(args, error);
            if (!from) return nullptr;
            // The helper reads positions 0 and 1, so the end point is passed as a list of its own.
            auto to = point({args[2], args[3]}, error);
            if (!to) return nullptr;
            auto s = Seconds(args[4], error);
            return s ? Make<Drag>(*from, *to, *s) : nullptr;
        };
        c["two-finger"] = [point](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 2, 2, "X Y", error)) return nullptr;
            auto p = point(args, error);
            return p ? Make<TwoFingers>(*p) : nullptr;
        };
        c["release"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 0, 0, "no arguments", error)) return nullptr;
            return Make<Release>();
        };
        c["key"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 1, 2, "NAME [TIMES]", error)) return nullptr;
            auto key = engine::KeyCodeFromName(args[0]);
            if (!key) {
                error = "unknown key " + Quoted(args[0]);
                return nullptr;
            }
            // A missing count means 1, which passes the check below. The error text can therefore
            // read the second argument: it is reached only when there is one.
            auto times = args.size() == 2 ? engine::Culture::ParseInt(args[1]) : std::optional<long long>(1);
            if (!times || *times < 1 || *times > 1000) {
                error = "bad number of times " + Quoted(args[1]);
                return nullptr;
            }
            return Make<Key>(*key, *times);
        };
        c["type"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 1, 1, "TEXT", error)) return nullptr;
            return Make<Type>(args[0]);
        };
        c["wait"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 1, 1, "SECONDS", error)) return nullptr;
            auto s = Seconds(args[0], error);
            return s ? Make<Wait>(*s) : nullptr;
        };
        c["frames"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 1, 1, "N", error)) return nullptr;
            auto n = engine::Culture::ParseInt(args[0]);
            if (!n || *n < 0 || *n > 100000000) {
                error = "bad number of frames " + Quoted(args[0]);
                return nullptr;
            }
            return Make<Frames>(*n);
        };
        c["shot"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 1, 1, "FILE", error)) return nullptr;
            return Make<Shot>(args[0]);
        };
        c["expect-scene"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 1, 1, "NAME", error)) return nullptr;
            return Make<ExpectScene>(args[0]);
        };
        c["expect-text"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 2, 2, "NAME TEXT", error)) return nullptr;
            return Make<ExpectText>(args[0], args[1]);
        };
        c["quit"] = [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!Count(args, 0, 0, "no arguments", error)) return nullptr;
            return Make<Quit>();
        };
        return c;
    }();
    return commands;
}

// Commands whose last argument is the rest of the line, spaces included.
size_t WordsBeforeText(const std::string& command) {
    // The command's own name is not counted: "type" takes its text straight after it,
    // "expect-text" after one name. The npos value means the line is split into words to its end.
    if (command == "type") return 0;
    if (command == "expect-text") return 1;
    return std::string::npos;
}

// Words split at spaces; a word in double quotes may hold spaces.
bool Split(const std::string& text, size_t wordsBeforeText, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    while (true) {
        skip();
        if (i >= text.size()) return true;
        // The words so far are the command and its plain arguments, so the rest is one text. For
        // expect-text Title Hello there, the third entry is "Hello there".
        if (wordsBeforeText != std::string::npos && out.size() == 1 + wordsBeforeText) {
            std::string rest = text.substr(i);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
            // One outer pair of quotes comes off after the blanks are trimmed, so quotes are the
            // way to keep leading or trailing spaces, or to give an empty text. Quotes further
            // inside stay.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
            out.push_back(rest);
            return true;
        }
        std::string word;
        // Quotes count only at the start of a word, and there is no escape for a quote inside.
        // Text right after the closing quote begins a new word.
        if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            word = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
        }
        out.push_back(word);
    }
}

bool Readable(const std::string& line) {
    if (!engine::Utf8::IsValid(line)) return false;
    // Reading the bytes as unsigned matters: as signed values the bytes of accented letters could
    // be negative and be taken for control characters.
    for (unsigned char c : line)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
    return true;
}

}  // namespace

// A name already in the table is replaced, built-in ones included. Parse copies the commands it
// finds, so register before parsing; a script already parsed keeps what it has.
void PlayScript::RegisterCommand(const std::string& name, ScriptCommand command) { Commands()[name] = std::move(command); }

void PlayScript::SetSceneCoveredCheck(std::function<bool()> covered) { CoveredCheck() = std::move(covered); }

// Tests that a check is set before calling it, since calling an empty std::function throws.
bool PlayScript::SceneCovered() { return CoveredCheck() && CoveredCheck()(); }

std::unique_ptr<PlayScript> PlayScript::Load(const std::string& path, std::string& error) {
    // A device, a FIFO or a folder would never end (or block, or read as nothing): only a file of
    // a script's size is played.
    struct stat st {};
    // This follows symbolic links, as the read below does, so a link to a regular file is
    // accepted.
    if (::stat(path.c_str(), &st) != 0) {
        error = "script " + path + ": cannot be read";
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "script " + path + ": not a regular file";
        return nullptr;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxBytes) {
        // Shifting by 20 bits turns bytes into MiB.
        error = "script " + path + ": larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return nullptr;
    }
    // The limit is passed along again because the file can change between the size check and the
    // read.
    std::optional<std::string> text = engine::FileSystem::Read(path, engine::FileSystem::Links::Follow, kMaxBytes);
    if (!text) {
        error = "script " + path + ": cannot be read";
        return nullptr;
    }
    return Parse(*text, path, error);
}

// All lines are checked before any is played, so a mistake on the last line keeps the script from
// starting. Line numbers count blank and comment lines too, to match an editor.
std::unique_ptr<PlayScript> PlayScript::Parse(const std::string& text, const std::string& source, std::string& error) {
    std::unique_ptr<PlayScript> script(new PlayScript());
    script->source_ = source;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        // Files with Windows line ends leave a carriage return here, which Readable would refuse.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto where = [&] { return source + ":" + std::to_string(number) + ": "; };
        if (!Readable(raw)) {
            error = where() + "unreadable line";
            return nullptr;
        }
        size_t first = raw.find_first_not_of(" \t");
        // A hash starts a comment only as the first character after the blanks; further along it
        // belongs to an argument.
        if (first == std::string::npos || raw[first] == '#') continue;
        std::string body = raw.substr(first);
        Line line;
        line.number = number;
        line.text = body;
        size_t nameEnd = body.find_first_of(" \t");
        line.name = body.substr(0, nameEnd);
        std::vector<std::string> words;
        std::string splitError;
        if (!Split(body, WordsBeforeText(line.name), words, splitError)) {
            error = where() + body + ": " + splitError;
            return nullptr;
        }
        // There is at least one word, because the body starts with a character that is not blank.
        line.args.assign(words.begin() + 1, words.end());
        auto found = Commands().find(line.name);
        if (found == Commands().end()) {
            error = where() + "unknown command " + Quoted(line.name);
            return nullptr;
        }
        std::string argError;
        // The step built here is thrown away; this just tests the arguments. A command's factory
        // and its step's constructor must therefore have no effect on the game, and leave that to
        // Step.
        if (!found->second(line.args, argError)) {
            error = where() + body + ": " + (argError.empty() ? "bad arguments" : argError);
            return nullptr;
        }
        if (line.name == "shot") script->drawsPictures_ = true;
        // The two lists grow together, so one index fits both.
        script->commands_.push_back(found->second);
        script->lines_.push_back(std::move(line));
    }
    return script;
}

void PlayScript::SceneUnloading(const engine::Scene&) {
    // Seeding again with the same value as a scene unloads gives the next scene the same random
    // sequence, however many numbers the last one used.
    if (seedEachScene_) engine::Random::InitState(kSeed);
}

void PlayScript::BeginFrame() {
    if (finished_) return;
    // Commands that end at once let the next one start in the same frame.
    for (int guard = 0; guard < 1000 && !finished_; ++guard) {
        if (!current_) {
            if (next_ >= lines_.size()) {
                Finish();
                return;
            }
            std::string error;
            // Built now, not at parsing, so its state starts fresh when its turn comes. A factory
            // can still refuse here, for instance if its answer depends on the state of the game.
            current_ = commands_[next_](lines_[next_].args, error);
            if (!current_) {
                failure_ = source_ + ":" + std::to_string(lines_[next_].number) + ": " + lines_[next_].text + ": " + error;
                Finish();
                return;
            }
        }
        // Refers to the line itself and not to the index, so it still names the finished command
        // after next_ has moved on.
        const Line& line = lines_[next_];
        StepResult result = current_->Step();
        if (result == StepResult::Running) return;
        if (result == StepResult::Failed) {
            failure_ = source_ + ":" + std::to_string(line.number) + ": " + line.text + ": in scene " +
                       Quoted(ActiveSceneName()) + ": " + current_->failure;
            Finish();
            return;
        }
        current_.reset();
        ++next_;
        if (line.name == "quit") {
            Finish();
            return;
        }
    }
}

// Ends the script from outside, noting the line it had reached. A script that has already finished
// keeps its own result. Unlike Finish, this does not ask the engine to quit.
void PlayScript::Interrupted(const std::string& why) {
    if (finished_) return;
    failure_ = source_ + (next_ < lines_.size() ? ":" + std::to_string(lines_[next_].number) + ": " + lines_[next_].text : "") +
               ": " + why;
    finished_ = true;
    current_.reset();
    ReleaseAllFingers();
}

// Used for success and failure alike; failure_ tells them apart and must be set before this call.
// Fingers are lifted first, so none is still down when the engine quits.
void PlayScript::Finish() {
    finished_ = true;
    current_.reset();
    ReleaseAllFingers();
    if (engine::Engine::exists()) engine::Engine::current().Quit();
}

// Ranks candidates by how many single-byte edits turn one name into the other, ignoring case.
// "Plya" is 2 away from "Play", since a swap counts as two changes.
std::vector<std::string> NearestNames(const std::string& name, const std::vector<std::string>& candidates, size_t count) {
    auto lower = [](const std::string& s) { return engine::Utf8::ToLower(s); };
    std::string target = lower(name);
    auto distance = [&](const std::string& other) {
        std::string b = lower(other);
        // One row of the edit-distance table is enough, as each row needs just the one above it.
        // It starts as the cost of building the other name from nothing: 0, 1, 2 and so on.
        std::vector<size_t> row(b.size() + 1);
        for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
        for (size_t i = 1; i <= target.size(); ++i) {
            size_t diagonal = row[0];
            row[0] = i;
            for (size_t j = 1; j <= b.size(); ++j) {
                // Saves the value from the row above before it is overwritten; it is the diagonal
                // neighbour of the next column.
                size_t up = row[j];
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (target[i - 1] == b[j - 1] ? 0 : 1)});
                diagonal = up;
            }
        }
        // A name holding the one asked for ("NextButton" in "SummaryNextButton") counts as near.
        size_t d = row[b.size()];
        if (!target.empty() && b.find(target) != std::string::npos) d = std::min(d, b.size() - target.size());
        return d;
    };
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const std::string& c : candidates) ranked.emplace_back(distance(c), c);
    // A stable sort keeps equally near names in the order they came, so the hint does not vary for
    // the same input.
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [d, c] : ranked) {
        if (out.size() >= count) break;
        out.push_back(c);
    }
    return out;
}

}  // namespace app
