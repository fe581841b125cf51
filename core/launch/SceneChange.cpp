#include "core/launch/SceneChange.h"

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

namespace SceneChange {

void GoTo(const std::string& scene) { engine::SceneManager::LoadScene(scene); }

void ShowConnectionProblem(HttpResponseResult, std::function<void()> onOk) {
    engine::Debug::LogWarning("Connection problem");
    if (onOk) onOk();
}

}  // namespace SceneChange
