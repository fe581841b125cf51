/*
 * Lays out, draws and hit-tests the widget tree below a canvas. Drawing updates the layout first,
 * then DrawTree walks the objects from parent to child, while RaycastAll sends HitTree over the
 * same order and reverses the result. Both walks hand a Walk down by value, so group and mask
 * effects reach descendants but not siblings. In the screen-space modes world units are pixels,
 * which UpdateCanvas arranges through the root's size and scale; in world space a camera converts
 * between the two.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {
// What an object inherits from those above it. An unset clip means no limit, whereas a clip of
// zero size lets nothing through.
struct Walk {
    float alpha = 1;
    bool blocks = true;
    std::optional<Rect> clip;
};

// Nested groups multiply, so 0.5 inside 0.5 gives 0.25. A group that ignores its parents starts
// afresh: with an alpha of 0.8 the result is 0.8 whatever came from above.
Walk Enter(const GameObject* o, Walk w) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            w.alpha = g->alpha;
            w.blocks = g->blocksRaycasts;
        } else {
            w.alpha *= g->alpha;
            w.blocks = w.blocks && g->blocksRaycasts;
        }
    }
    return w;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    // Rectangles that do not meet would give a negative size: spans 0 to 10 and 20 to 30 yield 10
    // - 20. That is held at 0, giving an empty clip.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The smallest upright rectangle around the four projected corners, so a rotated mask clips to its
// bounding box and not to its slanted edges.
Rect ScreenBox(const std::function<Vector2(Vector3)>& project, const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& w : c) {
        Vector2 p = project(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A nested canvas switched off hides its subtree.
bool Hidden(const GameObject* o, const Canvas* root) {
    if (!o->activeInHierarchy()) return true;
    auto* c = o->GetComponent<Canvas>();
    // The root is exempt, so its own enabled flag does not stop a walk that starts at it.
    return c && c != root && !c->enabled();
}

Mask* ActiveMask(const GameObject* o) {
    auto* m = o->GetComponent<Mask>();
    return m && m->enabled() ? m : nullptr;
}

void DrawTree(const Canvas* root, Transform* t, UIDrawContext& ctx, Walk w) {
    GameObject* o = t->gameObject();
    if (Hidden(o, root)) return;
    w = Enter(o, w);
    Mask* mask = ActiveMask(o);
    // The context is shared by the whole walk and still holds the values of the last object
    // visited, so alpha and clip are written again for each object.
    ctx.alpha = w.alpha;
    ctx.clip = w.clip;
    for (Graphic* g : o->GetComponents<Graphic>()) {
        // A mask with showMaskGraphic off hides the graphics on its own object, yet still clips
        // the children below.
        if (!g->enabled() || (mask && !mask->showMaskGraphic)) continue;
        if (ctx.clip) ctx.graphics->SetClip(&*ctx.clip);
        else ctx.graphics->SetClip(nullptr);
        g->Draw(ctx);
    }
    // The clip narrows after the object's own graphics are drawn, so a mask limits its children
    // and not itself. Nested masks leave their common area.
    if (mask)
        if (auto* rt = o->rectTransform()) w.clip = Intersect(w.clip, ScreenBox(ctx.project, *rt));
    for (Transform* child : t->children()) DrawTree(root, child, ctx, w);
}

void HitTree(const Canvas* root, Transform* t, Vector2 screen, Walk w, std::vector<Graphic*>& out) {
    GameObject* o = t->gameObject();
    if (Hidden(o, root)) return;
    w = Enter(o, w);
    if (w.clip && !w.clip->Contains(screen)) return;
    // Testing in the object's own space takes its rotation and scale into account.
    Vector2 local = t->InverseTransformPoint(root->ScreenToCanvasWorld(screen));
    // When raycasts are blocked off here the children are still visited, since a group further
    // down may ignore its parents and turn them on again.
    if (w.blocks)
        for (Graphic* g : o->GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget && g->Raycast(local)) out.push_back(g);
    if (ActiveMask(o)) {
        auto* rt = o->rectTransform();
        if (rt && !rt->rect().Contains(local)) return;  // masked children cannot be hit outside the mask
    }
    for (Transform* child : t->children()) HitTree(root, child, screen, w, out);
}
}  // namespace

void Canvas::Awake() {
    if (!gameObject()->rectTransform()) Debug::LogWarning("a canvas needs a rectangle transform: " + name());
}

// Any canvas above counts, even a disabled one.
bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // The climb goes on past the first canvas found, so the topmost one wins.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

Rect Canvas::pixelRect() const {
    if (renderMode != RenderMode::WorldSpace) return {0, 0, float(Screen::width()), float(Screen::height())};
    auto* rt = gameObject()->rectTransform();
    return rt ? ScreenBox([this](Vector3 w) { return ProjectPoint(w); }, *rt) : Rect{};
}

void Canvas::UpdateCanvas() {
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace) {
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            scaleFactor = scaler->ScaleFor(Screen::width(), Screen::height());
        // At 1920 by 1080 with a scale of 1.5 the rectangle becomes 1280 by 720 units, centred at
        // 960, 540 and scaled back up to cover the screen. A factor of 0 or less is replaced by 1,
        // which keeps the division valid.
        float s = scaleFactor > 0 ? scaleFactor : 1;
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {Screen::width() / s, Screen::height() / s};
        rt->anchoredPosition = {Screen::width() / 2.0f, Screen::height() / 2.0f};
        rt->setLocalScale({s, s, 1});
        rt->setLocalEulerZ(0);
    }
    // Comes after the sizing because children are laid out against the root's new size. Nested and
    // world-space canvases skip the sizing and keep their own rectangle.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) c->UpdateCanvas();
}

// Without any camera a world-space point passes through unchanged, and ScreenToCanvasWorld falls
// back the same way.
Vector2 Canvas::ProjectPoint(Vector3 w) const {
    if (renderMode != RenderMode::WorldSpace) return w;
    Camera* cam = worldCamera ? worldCamera : Camera::main();
    return cam ? Vector2(cam->WorldToScreenPoint(w)) : Vector2(w);
}

Vector3 Canvas::ScreenToCanvasWorld(Vector2 screen) const {
    if (renderMode != RenderMode::WorldSpace) return {screen.x, screen.y, 0};
    Camera* cam = worldCamera ? worldCamera : Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    // Depth of the canvas plane as seen from the camera along z: a canvas at 0 and a camera at -10
    // give 10.
    float d = transform()->position().z - cam->transform()->position().z;
    return cam->ScreenToWorldPoint({screen.x, screen.y, d});
}

void Canvas::DrawWith(Graphics& g) {
    UpdateCanvas();
    UIDrawContext ctx;
    ctx.graphics = &g;
    ctx.project = [this](Vector3 w) { return ProjectPoint(w); };
    DrawTree(this, transform(), ctx, {});
    // The last graphic drawn may have left a clip set, which would otherwise carry over to
    // whatever is drawn next.
    g.SetClip(nullptr);
}

void Canvas::DrawOverlay(Graphics& g) { DrawWith(g); }
void Canvas::Draw(Graphics& g, const Camera&) { DrawWith(g); }

Rect Canvas::bounds() const {
    auto* rt = gameObject()->rectTransform();
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Hits are gathered apart and appended in reverse, so what out already holds keeps its place. A
// panel found before its button comes out after it.
void Canvas::RaycastAll(Vector2 screen, std::vector<Graphic*>& out) {
    std::vector<Graphic*> hits;
    HitTree(this, transform(), screen, {}, hits);
    out.insert(out.end(), hits.rbegin(), hits.rend());  // drawn last is on top
}

}  // namespace engine
