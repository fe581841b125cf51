/*
 * Fetches the published version numbers, compares the one for this platform with the running
 * version and opens the update prompt when the running one is older. CheckVersionOnServer() sends
 * the request, and the reply goes through OnMessageReceived() to ApplyCheck(). The in-game checker
 * waits until the loading scene is over; the first scene's checker asks at once and loads the next
 * scene after the reply, unless the prompt exists. Both ask again when the game regains focus or
 * resumes.
 */
#include "core/server/NewVersionCheck.h"

#include <charconv>

#include "core/server/HttpNetworkManager.h"
#include "core/server/NewVersionCanvasController.h"
#include "engine/io/Json.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

std::optional<NewVersionCheck::Version> NewVersionCheck::ParseVersion(std::string_view text) {
    Version version{0, 0, 0};
    size_t part = 0;
    while (true) {
        size_t dot = text.find('.');
        std::string_view piece = text.substr(0, dot);
        if (part >= version.size() || piece.empty()) return std::nullopt;
        long long value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so the end check is what turns
        // down "2b"; a number too large comes back as an error.
        if (error != std::errc() || end != piece.data() + piece.size() || value < 0) return std::nullopt;
        version[part++] = value;
        if (dot == std::string_view::npos) return version;
        text.remove_prefix(dot + 1);
    }
}

std::optional<bool> NewVersionCheck::IsUpdateDue(const std::string& running, const std::string& reply) {
    std::optional<engine::Json::Tree> tree = engine::Json::Parse(reply);
    if (!tree || !tree->is_object()) return std::nullopt;
    const engine::Json::Tree* android = engine::Json::Member(*tree, "android");
    const engine::Json::Tree* ios = engine::Json::Member(*tree, "ios");
    // Both fields must be texts although only one is used, so a reply of another form is turned
    // down on either platform.
    if (!android || !ios || !android->is_string() || !ios->is_string()) return std::nullopt;
    bool onIos = engine::Platform::device().platform() == engine::RuntimePlatform::IPhone;
    std::optional<Version> published = ParseVersion((onIos ? ios : android)->get<std::string>());
    std::optional<Version> current = ParseVersion(running);
    if (!published || !current) return std::nullopt;
    // Compared in rank order: major first, then minor, then patch.
    return *current < *published;
}

bool NewVersionCheck::UpdatePromptExists() { return engine::FindObjectOfType<NewVersionCanvasController>(true) != nullptr; }

void NewVersionCheck::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void NewVersionCheck::Start() { StartCoroutine(OnSceneStart()); }

void NewVersionCheck::CheckVersionOnServer() {
    if (auto* requester = LittleRequester::LittleHttpNetworkRequester::instance())
        requester->SendRequest({HttpNetworkManager::BaseAddress() + kPath, "", this});
}

void NewVersionCheck::ApplyCheck(const LittleRequester::LittleResponse& response) {
    if (!response.result) return;
    std::optional<bool> due = IsUpdateDue(engine::Platform::device().version(), response.data);
    if (!due) {
        engine::Debug::LogWarning("NewVersionCheck: the version reply does not read");
        return;
    }
    // Checks repeat, so the prompt may already be open and must not be made twice.
    if (*due && !UpdatePromptExists()) engine::Instantiate(kPromptTemplate);
}

void NewVersionCheck::OnMessageReceived(const LittleRequester::LittleResponse& response) { ApplyCheck(response); }

engine::Routine NewVersionCheck::OnSceneStart() {
    while (engine::SceneManager::GetActiveScene().name == NewVersionCheckBeforeLogin::kNextScene)
        co_await engine::NextFrame{};
    CheckVersionOnServer();
}

void NewVersionCheck::OnApplicationFocus(bool focused) {
    // One return to the game can raise both a focus and a resume event. Whichever comes first sets
    // the shared state, and the other then sends no second request.
    if (focused && !previousFocusState) CheckVersionOnServer();
    previousFocusState = focused;
}

void NewVersionCheck::OnApplicationPause(bool paused) {
    engine::Debug::Log(std::string("On APplication Pause: ") + (paused ? "True" : "False"));
    if (!paused && !previousFocusState) CheckVersionOnServer();
    previousFocusState = !paused;
}

engine::Routine NewVersionCheckBeforeLogin::OnSceneStart() {
    CheckVersionOnServer();
    // Without a co_await the body would be no coroutine and would have to return a Routine itself.
    co_await engine::NextFrame{};
}

void NewVersionCheckBeforeLogin::OnMessageReceived(const LittleRequester::LittleResponse& response) {
    if (response.result && !response.data.empty()) {
        ApplyCheck(response);
        // Only an existing prompt holds the launch; a failed, empty or unreadable reply still goes
        // on to the next scene.
        if (UpdatePromptExists()) return;
    }
    // Focus changes can bring further replies, but the scene is loaded once.
    if (sceneLoadingTriggered) return;
    sceneLoadingTriggered = true;
    engine::SceneManager::LoadScene(kNextScene);
}
