#include "jump/hill/HillPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillTemplates.h"
#include "jump/hill/HillsManager.h"

namespace {
engine::Setting<int>& hillSetting() {
    static engine::Setting<int> s("hillPreview.hill", 180);
    return s;
}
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
    if (!object) return nullptr;
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    if (auto* view = object->GetComponent<HillView>()) Frame(*camera, *view);

    // Which hill this is, in the corner.
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
    auto* panel = engine::GameObject::CreateUI("HillLabel", canvasObject->transform());
    auto* rect = panel->rectTransform();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->anchoredPosition = {24 + 260, -24 - 28};
    rect->sizeDelta = {520, 56};
    auto* background = panel->AddComponent<engine::Image>();
    background->sprite = engine::SpriteLibrary::Load("UI/panel");
    background->type = engine::Image::Type::Sliced;
    background->color = {0.08f, 0.16f, 0.3f, 0.75f};
    auto* textObject = engine::GameObject::CreateUI("Text", panel->transform());
    textObject->rectTransform()->Stretch();
    textObject->rectTransform()->sizeDelta = {-32, 0};
    auto* text = textObject->AddComponent<engine::Text>();
    text->text = hill->name + "   K " + std::to_string(hill->constructionPoint);
    text->fontSize = 28;
    text->fontStyle = engine::FontStyle::Bold;
    text->color = engine::Color::white();
    text->alignment = engine::TextAnchor::MiddleLeft;
    return object;
}

void HillPreview::Frame(engine::Camera& camera, const HillView& view) {
    engine::Rect box = view.extent;
    engine::Vector2 centre = engine::Vector2(view.transform()->TransformPoint(box.center()));
    float halfHeight =
        std::max(box.height * 0.5f, box.width * 0.5f / std::max(camera.aspect(), 0.1f)) * 1.04f;
    float distance = halfHeight / std::tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    camera.orthographic = false;
    camera.farClipPlane = distance + 3000;
    // Spare height goes to the sky rather than under the hill.
    centre.y += std::max(0.0f, halfHeight - box.height * 0.5f - 0.08f * halfHeight);
    camera.transform()->setPosition({centre.x, centre.y, view.transform()->position().z - distance});
}
