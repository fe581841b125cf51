/*
 * Queues raw events as they arrive and turns them into one steady picture of the input per frame.
 * BeginFrame first retires what was only true last frame, then applies the queue in order, then
 * rebuilds the touch list from the fingers. Mouse buttons and the second-finger key also drive two
 * emulated fingers, which go through the same steps as real ones. The static Input calls read the
 * newest system, or give empty answers when there is none.
 */
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* g_current = nullptr;
// Input returns references, so the empty answers need objects that outlive the call.
const std::vector<Touch> kNoTouches;
const std::string kNoText;
}  // namespace

// One record serves all kinds of event: id is a finger or a mouse button, pos a position or a
// scroll step, and flag tells whether a mouse button went down.
InputSystem::Raw InputSystem::Ev(Raw::Kind kind, int id, Vector2 pos, KeyCode key, std::string text, bool flag,
                                 double time) {
    Raw r;
    r.kind = kind;
    r.id = id;
    r.pos = pos;
    r.key = key;
    r.text = std::move(text);
    r.flag = flag;
    r.time = time;
    return r;
}

// Systems stack: a new one takes over the static calls and gives them back to the one before when
// it is destroyed. Destroy them newest first, or previous_ may point to one that is gone.
InputSystem::InputSystem() : previous_(g_current) { g_current = this; }
InputSystem::~InputSystem() {
    if (g_current == this) g_current = previous_;
}
InputSystem* InputSystem::current() { return g_current; }

void InputSystem::PointerDown(int id, Vector2 p, double time) { queue_.push_back(Ev(Raw::Down, id, p, KeyCode::None, {}, false, time)); }
void InputSystem::PointerMove(int id, Vector2 p) { queue_.push_back(Ev(Raw::Move, id, p)); }
void InputSystem::PointerUp(int id, double time) { queue_.push_back(Ev(Raw::Up, id, {}, KeyCode::None, {}, false, time)); }
void InputSystem::CancelAll() { queue_.push_back(Ev(Raw::Cancel)); }
void InputSystem::KeyDown(KeyCode k, double time) { queue_.push_back(Ev(Raw::Key, 0, {}, k, {}, false, time)); }
void InputSystem::KeyUp(KeyCode k, double time) { queue_.push_back(Ev(Raw::KeyRelease, 0, {}, k, {}, false, time)); }
void InputSystem::TextTyped(const std::string& t) { queue_.push_back(Ev(Raw::Text, 0, {}, KeyCode::None, t)); }
void InputSystem::MouseMove(Vector2 p) { queue_.push_back(Ev(Raw::Mouse, 0, p)); }
void InputSystem::MouseButton(int b, bool down, double time) {
    queue_.push_back(Ev(Raw::MouseBtn, b, {}, KeyCode::None, {}, down, time));
}
void InputSystem::Scroll(Vector2 d) { queue_.push_back(Ev(Raw::Wheel, 0, d)); }

void InputSystem::BeginFrame() {
    // Fingers reported as ended or cancelled last frame are gone now.
    std::erase_if(fingers_, [](auto& kv) { return kv.second.lifted || kv.second.cancelled; });
    for (auto& [id, f] : fingers_) {
        f.began = false;
        f.framePosition = f.position;
        // A tap within a single frame is spread over two: Began in the first, Ended in the second,
        // and removed at the start of the third.
        if (f.liftPending) {
            f.lifted = true;
            f.liftPending = false;
        }
    }
    // Presses and releases last one frame, so they are cleared before the new events are applied;
    // held_ carries over.
    down_.clear();
    up_.clear();
    for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;
    inputString.clear();
    scrollDelta = {};

    std::vector<Raw> events;
    // The swap empties queue_ before anything is applied, so later events wait for the next frame.
    events.swap(queue_);
    for (const Raw& e : events) Apply(e);

    // fingers_ is a sorted map, so touches come in order of finger id, not in the order they went
    // down. An index can therefore mean another finger in the next frame.
    touches.clear();
    for (auto& [id, f] : fingers_) {
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        // Several moves in one frame make one delta: from (10, 10) through (14, 10) to (20, 10)
        // gives (10, 0).
        t.deltaPosition = f.began ? Vector2{} : f.position - f.framePosition;
        t.time = f.lifted || f.cancelled ? f.upTime : f.downTime;
        // The order of the tests decides when several flags are set: a finger cancelled in the
        // frame it began is reported as Canceled and never as Began.
        if (f.cancelled)
            t.phase = TouchPhase::Canceled;
        else if (f.lifted)
            t.phase = TouchPhase::Ended;
        else if (f.began)
            t.phase = TouchPhase::Began;
        else
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        touches.push_back(t);
    }
}

void InputSystem::Apply(const Raw& e) {
    switch (e.kind) {
        case Raw::Down: {
            Finger f;
            f.position = f.framePosition = e.pos;
            f.began = true;
            f.downTime = e.time;
            fingers_[e.id] = f;
            break;
        }
        case Raw::Move: {
            auto it = fingers_.find(e.id);
            // Moves for an unknown finger or one already lifted are dropped, so an ended touch
            // keeps the place where it left.
            if (it != fingers_.end() && !it->second.lifted) it->second.position = e.pos;
            break;
        }
        case Raw::Up: {
            auto it = fingers_.find(e.id);
            if (it == fingers_.end()) break;
            it->second.upTime = e.time;
            // A finger that comes and goes within one frame still shows as began, then ended next frame.
            if (it->second.began)
                it->second.liftPending = true;
            else
                it->second.lifted = true;
            break;
        }
        case Raw::Cancel:
            for (auto& [id, f] : fingers_) {
                f.cancelled = true;
                f.upTime = e.time;
            }
            // Held keys and buttons are forgotten without being reported as released. A release
            // that arrives later finds nothing held and is ignored.
            held_.clear();
            for (bool& b : mouseHeld_) b = false;
            secondFromKey_ = false;
            break;
        case Raw::Key:
            // A repeated KeyDown for a key still held is not a new press.
            if (!held_.count(e.key)) down_.insert(e.key);
            held_.insert(e.key);
            // The key may be the second-finger key, so the emulated fingers are checked after each
            // change to held_.
            UpdateMouseFingers(e.time);
            break;
        case Raw::KeyRelease:
            // Only a key that was held counts as released. One pressed and released in the same
            // frame is in both down_ and up_ but no longer in held_.
            if (held_.erase(e.key)) up_.insert(e.key);
            UpdateMouseFingers(e.time);
            break;
        case Raw::Text:
            inputString += e.text;
            break;
        case Raw::Mouse:
            mousePosition = e.pos;
            // Both emulated fingers follow the mouse, so they move together and never pinch.
            for (int id : {kMouseFinger, kSecondMouseFinger}) {
                auto it = fingers_.find(id);
                if (it != fingers_.end() && !it->second.lifted && !it->second.liftPending) it->second.position = e.pos;
            }
            break;
        case Raw::MouseBtn:
            // The button arrays have three entries; other buttons are ignored.
            if (e.id < 0 || e.id > 2) break;
            // Only a change of state counts, so a repeated down or up event sets nothing.
            if (e.flag && !mouseHeld_[e.id]) mouseDown_[e.id] = true;
            if (!e.flag && mouseHeld_[e.id]) mouseUp_[e.id] = true;
            mouseHeld_[e.id] = e.flag;
            UpdateMouseFingers(e.time);
            break;
        case Raw::Wheel:
            scrollDelta += e.pos;
            break;
    }
}

// Works out which emulated fingers should be down and sends a Down or Up just for those that
// differ. It calls Apply directly instead of queueing, so the touch changes in the same frame as
// its button. Call it after the held state has been updated.
void InputSystem::UpdateMouseFingers(double time) {
    auto setFinger = [&](int id, bool want) {
        auto it = fingers_.find(id);
        // A finger on its way out counts as absent, so a new press starts a new touch.
        bool has = it != fingers_.end() && !it->second.lifted && !it->second.liftPending && !it->second.cancelled;
        if (want && !has) Apply(Ev(Raw::Down, id, mousePosition, KeyCode::None, {}, false, time));
        if (!want && has) Apply(Ev(Raw::Up, id, {}, KeyCode::None, {}, false, time));
    };
    bool first = mouseHeld_[0];
    // The left button alone gives finger 0. The right button alone gives both fingers, as does
    // left with the key held; letting go of the key then lifts only finger 1.
    bool second = mouseHeld_[1] || (first && held_.count(secondFingerKey));
    setFinger(kMouseFinger, first || mouseHeld_[1]);
    setFinger(kSecondMouseFinger, second);
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string n;
    // Lowers ASCII letters only, so the result does not depend on the locale.
    for (char c : name) n += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Letters and digits need no table, as their key code is the character itself: "Q" becomes
    // 'q', which is 113.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<KeyCode>(n[0]);
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<KeyCode>(n[0]);
    static const std::pair<const char*, KeyCode> kNames[] = {
        {"escape", KeyCode::Escape},       {"return", KeyCode::Return},        {"enter", KeyCode::Return},
        {"space", KeyCode::Space},         {"backspace", KeyCode::Backspace},  {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},       {"left", KeyCode::LeftArrow},       {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},          {"down", KeyCode::DownArrow},       {"home", KeyCode::Home},
        {"end", KeyCode::End},             {"shift", KeyCode::LeftShift},      {"control", KeyCode::LeftControl},
        {"alt", KeyCode::LeftAlt},         {"keypadenter", KeyCode::KeypadEnter},
    };
    for (auto& [text, key] : kNames)
        if (n == text) return key;
    return std::nullopt;
}

// The static face of the current system.
int Input::touchCount() { return g_current ? static_cast<int>(g_current->touches.size()) : 0; }
Touch Input::GetTouch(int i) {
    // A bad index gives a default Touch, which looks like finger 0 beginning at the origin, so
    // check touchCount first.
    if (!g_current || i < 0 || i >= touchCount()) return {};
    return g_current->touches[i];
}
// The list is rebuilt by the next BeginFrame; copy what has to last longer than the frame.
const std::vector<Touch>& Input::touches() { return g_current ? g_current->touches : kNoTouches; }
bool Input::GetKey(KeyCode k) { return g_current && g_current->KeyHeld(k); }
bool Input::GetKeyDown(KeyCode k) { return g_current && g_current->KeyPressed(k); }
bool Input::GetKeyUp(KeyCode k) { return g_current && g_current->KeyReleased(k); }

namespace {
// An unknown name gives None, which reads as not pressed unless a source sends that code itself.
// Names are matched with their exact case, unlike in KeyCodeFromName.
KeyCode ButtonKey(const std::string& name) {
    if (name == "Cancel") return KeyCode::Escape;
    if (name == "Submit") return KeyCode::Return;
    if (name == "Jump") return KeyCode::Space;
    return KeyCode::None;
}
}  // namespace

bool Input::GetButtonDown(const std::string& n) { return GetKeyDown(ButtonKey(n)); }
bool Input::GetButton(const std::string& n) { return GetKey(ButtonKey(n)); }
bool Input::GetButtonUp(const std::string& n) { return GetKeyUp(ButtonKey(n)); }
// Like touches, this refers to text that the next BeginFrame clears.
const std::string& Input::inputString() { return g_current ? g_current->inputString : kNoText; }
Vector2 Input::mousePosition() { return g_current ? g_current->mousePosition : Vector2{}; }
Vector2 Input::mouseScrollDelta() { return g_current ? g_current->scrollDelta : Vector2{}; }
bool Input::GetMouseButton(int b) { return g_current && g_current->MouseHeld(b); }
bool Input::GetMouseButtonDown(int b) { return g_current && g_current->MousePressed(b); }
bool Input::GetMouseButtonUp(int b) { return g_current && g_current->MouseReleased(b); }

}  // namespace engine
