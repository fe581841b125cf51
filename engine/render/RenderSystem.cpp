/*
 * Turns the enabled standalone renderers of the scenes into a frame. Render calls DrawFrame, which
 * raises beforeRender, culls and sorts for each camera and then draws the overlays; after that
 * Render flushes, saves a requested screenshot and presents. CaptureFrame shares the drawing step
 * but reads the pixels back instead of presenting. Culling leaves visible_ and culled_ behind, and
 * Renderer::isVisible answers from them.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

Event<>& RenderSystem::beforeRender() {
    static Event<> e;
    return e;
}

namespace {
RenderSystem* activeSystem = nullptr;
}

// Remembers the system active before it, so systems destroyed in reverse order hand the role back
// step by step.
RenderSystem::RenderSystem(Display* display) : display_(display), previous_(activeSystem) { activeSystem = this; }

RenderSystem::~RenderSystem() {
    if (activeSystem == this) activeSystem = previous_;
}

RenderSystem* RenderSystem::active() { return activeSystem; }

Graphics* RenderSystem::graphics() { return display_ ? &display_->graphics() : nullptr; }

namespace {
// Touching edges count as overlap, so the zero-height bounds of a horizontal line can still be in
// view.
bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// The view is measured at depth z: a half height of 5 and an aspect of 2 give a box 20 wide and 10
// high, centred on the camera.
Rect ViewOf(const Camera& c, float z) {
    float halfH = c.HalfHeightAt(z), halfW = halfH * c.aspect();
    Vector3 p = c.transform()->position();
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}
}  // namespace

void RenderSystem::Render() {
    // When no frame is drawn, a requested screenshot stays pending and lastFrameChanged_ keeps its
    // value.
    if (!DrawFrame(!drawOnlyForScreenshots || !screenshot_.empty())) return;
    // A frame like the last one is neither drawn nor presented again: a still screen idles.
    bool changed = graphics()->Flush();
    if (!screenshot_.empty()) {
        graphics()->SaveScreenshot(screenshot_);
        screenshot_.clear();
    }
    if (changed) display_->Present();
    lastFrameChanged_ = changed;
}

std::shared_ptr<Bitmap> RenderSystem::CaptureFrame() {
    if (!DrawFrame()) return nullptr;
    return graphics()->ReadPixels();
}

// Applies the culling test of DrawFrame to one renderer without drawing. A change to one test
// belongs in the other too, or isVisible would answer differently with and without drawn frames.
bool RenderSystem::InView(const Renderer& r) {
    if (!r.enabled() || !r.isStandalone() || r.isScreenOverlay()) return false;
    for (Camera* cam : FindObjectsOfType<Camera>()) {
        if (!cam->enabled()) continue;
        float z = r.transform()->position().z, camZ = cam->transform()->position().z;
        if (!cam->orthographic && (z - camZ < cam->nearClipPlane || z - camZ > cam->farClipPlane)) continue;
        Rect b = r.bounds();
        if ((b.width == 0 && b.height == 0) || Overlaps(b, ViewOf(*cam, z))) return true;
    }
    return false;
}

bool RenderSystem::DrawFrame(bool draw) {
    // Raised even when drawing is then skipped, so listeners run on every call.
    beforeRender().Invoke();
    // Nothing to draw on: visibility is worked out only for whoever asks (Renderer::isVisible).
    culled_ = draw && graphics();
    if (!culled_) return false;
    std::vector<Renderer*> world, overlays;
    for (Renderer* r : FindObjectsOfType<Renderer>()) {
        if (!r->enabled() || !r->isStandalone()) continue;
        (r->isScreenOverlay() ? overlays : world).push_back(r);
    }
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Cleared once before the camera loop, so being seen by one camera is enough to leave it true.
    for (Renderer* r : world) r->visible_ = false;
    Graphics* g = graphics();
    // The camera of lowest depth supplies the background, and the surface is cleared once, not per
    // camera.
    if (g) g->Clear(cameras.empty() ? Color::black() : cameras.front()->backgroundColor);
    for (Camera* cam : cameras) {
        float camZ = cam->transform()->position().z;
        std::vector<Renderer*> seen;
        for (Renderer* r : world) {
            float z = r->transform()->position().z;
            if (!cam->orthographic && (z - camZ < cam->nearClipPlane || z - camZ > cam->farClipPlane)) continue;
            Rect b = r->bounds();
            if (b.width == 0 && b.height == 0 ? true : Overlaps(b, ViewOf(*cam, z))) {
                r->visible_ = true;
                seen.push_back(r);
            }
        }
        if (!g) continue;
        // Stable, so renderers equal in layer, order and z keep the order they were found in.
        std::stable_sort(seen.begin(), seen.end(), [](Renderer* a, Renderer* b) {
            int la = Renderer::SortingLayerIndex(a->sortingLayerName), lb = Renderer::SortingLayerIndex(b->sortingLayerName);
            if (la != lb) return la < lb;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->transform()->position().z > b->transform()->position().z;  // far first
        });
        Rect pr = cam->pixelRect();
        g->SetClip(&pr);
        for (Renderer* r : seen) r->Draw(*g, *cam);
        g->SetClip(nullptr);
    }
    if (!g) return false;
    std::stable_sort(overlays.begin(), overlays.end(), [](Renderer* a, Renderer* b) { return a->overlayOrder() < b->overlayOrder(); });
    for (Renderer* r : overlays) {
        r->DrawOverlay(*g);
        // Drops a clip the overlay may have set, so that it cannot cut off the next one.
        g->SetClip(nullptr);
    }
    return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    Graphics* g = graphics();
    return g && g->SaveScreenshot(path);
}

void RenderSystem::EndFrame() {
    if (Graphics* g = graphics()) g->EndFrame();
}

void RenderSystem::SceneLoaded(const Scene&) { SpriteLibrary::ReleaseUnused(); }

}  // namespace engine
