/*
 * Keeps the list of sorting layers that RenderSystem orders renderers by, and answers whether a
 * renderer is in view.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<std::string> g_layers{"Default"};
}

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    g_layers = std::move(names);
    // SortingLayerIndex relies on "Default" being in the list; when absent it goes in as the
    // backmost layer.
    if (std::find(g_layers.begin(), g_layers.end(), "Default") == g_layers.end()) g_layers.insert(g_layers.begin(), "Default");
}

int Renderer::SortingLayerIndex(const std::string& name) {
    auto it = std::find(g_layers.begin(), g_layers.end(), name);
    // With the layers Back, Default and Front, an unknown name gets index 1.
    if (it == g_layers.end()) it = std::find(g_layers.begin(), g_layers.end(), "Default");
    return static_cast<int>(it - g_layers.begin());
}

bool Renderer::isVisible() const {
    RenderSystem* system = RenderSystem::active();
    // If the last frame was not culled, visible_ is out of date, so the cameras are asked now.
    if (system && !system->culledLastFrame()) return RenderSystem::InView(*this);
    return visible_;
}

void ProjectQuad(const Camera& camera, const Transform& t, Rect r, Vector2 out[4]) {
    Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = camera.WorldToScreenPoint(t.TransformPoint(local[i]));
}

}  // namespace engine
