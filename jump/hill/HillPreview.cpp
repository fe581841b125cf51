/*
 * Builds a single hill for viewing: the id is looked up in the catalogue, its prefab name becomes
 * a template path, and the object made from that path is framed by a new camera and labelled in a
 * corner. Register has to run before the scene can be opened by name, while Show can be called
 * directly with an id.
 */
#include "jump/hill/HillPreview.h"

#include <algorithm>
#include <cmath>

#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillTemplates.h"
#include "jump/hill/HillsManager.h"

namespace {
engine::Setting<int>& hillSetting() {
    // Built on the first call, so the start-up constant below and Register share one setting
    // whichever runs first.
    static engine::Setting<int> s("hillPreview.hill", 180);
    return s;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (hillSetting(), true);
}  // namespace

void HillPreview::Register() {
    hillSetting();
    engine::Engine::RegisterScene("HillPreview", [] { Show(hillSetting().Get()); });
}

engine::GameObject* HillPreview::Show(int hillId) {
    HillsManager manager;
    const Hill* hill = manager.GetHill(hillId);
    if (!hill) {
        engine::Debug::LogError("HillPreview: no hill with id " + std::to_string(hillId));
        return nullptr;
    }
    std::string path = "Hills/" + hill->prefab;
    if (!engine::Engine::HasTemplate(path)) HillTemplates::RegisterAll();
    engine::GameObject* object = engine::Instantiate(path);
    // Leaves before the camera and canvas exist, so a failed hill adds neither to the scene.
    if (!object) return nullptr;
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Set before Frame, which derives the camera's distance from this angle.
    camera->fieldOfView = 40;
    if (auto* view = object->GetComponent<HillView>()) Frame(*camera, *view);

    // Which hill this is, in the corner.
    auto* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 0);
    engine::Image* panel = UiWidgets::Box(canvas->transform(), "HillLabel", UiWidgets::WithAlpha(UiWidgets::kNight, 0.75f));
    UiWidgets::Place(panel->gameObject(), {0, 1}, {24 + 260, -24 - 28}, {520, 56});
    engine::Text* text = UiWidgets::TextChild(panel->transform(), "Text",
                                              hill->name + "   K " + std::to_string(hill->constructionPoint), 28,
                                              UiWidgets::kWhite, engine::TextAnchor::MiddleLeft, true);
    text->rectTransform()->sizeDelta = {-32, 0};
    return object;
}

void HillPreview::Frame(engine::Camera& camera, const HillView& view) {
    engine::Rect box = view.extent;
    engine::Vector2 centre = engine::Vector2(view.transform()->TransformPoint(box.center()));
    // The tighter of height and width decides. A box 200 wide and 60 high at aspect 2 gives
    // max(30, 50) * 1.04 = 52, so the distance is 52 / tan(20 degrees), about 143, and the centre
    // rises by 52 - 30 - 4.16 = 17.84.
    float halfHeight =
        std::max(box.height * 0.5f, box.width * 0.5f / std::max(camera.aspect(), 0.1f)) * 1.04f;
    float distance = halfHeight / std::tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    camera.orthographic = false;
    // The view's mountains stand 900 behind the hill, so the far plane must reach well past the
    // hill itself.
    camera.farClipPlane = distance + 3000;
    // Spare height goes to the sky rather than under the hill.
    centre.y += std::max(0.0f, halfHeight - box.height * 0.5f - 0.08f * halfHeight);
    camera.transform()->setPosition({centre.x, centre.y, view.transform()->position().z - distance});
}
