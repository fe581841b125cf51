// How the start-up screens leave for another scene and tell of a failed server call.
#pragma once
#include <functional>
#include <string>

#include "core/server/HttpResponse.h"

namespace SceneChange {

// Through the scene's loading curtain when it has one, else directly.
void GoTo(const std::string& scene);
// The pop-up that fits the failure; its OK button runs the action.
void ShowConnectionProblem(HttpResponseResult result, std::function<void()> onOk);

}  // namespace SceneChange
