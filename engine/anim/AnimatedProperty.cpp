/*
 * Maps property names to pairs of functions that read and write one float on an object, which is
 * how clips drive very different things in the same way. The table fills itself with the built-in
 * entries the first time Register or Find is called, so another module can register during
 * start-up without waiting for this one. Vectors and colours are split into one entry per
 * component, and each setter reads the whole value back before changing its part. There is no
 * locking around the table.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/anim/ColorTarget.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Returns a reference into the colour passed in, so the caller needs a named copy. An index other
// than 0, 1 or 2 gives alpha.
float& Channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

// The other axes keep their current values because the setter changes one component of a fresh
// copy. With two axes, no ".z" name is registered.
void AddVector(std::map<std::string, AnimatedProperty>& m, const std::string& prefix,
               std::function<Vector3(GameObject*)> get, std::function<void(GameObject*, Vector3)> set, int axes) {
    static const char* names[] = {".x", ".y", ".z"};
    for (int a = 0; a < axes; ++a) {
        m[prefix + names[a]] = {
            [get, a](GameObject* o) {
                Vector3 v = get(o);
                return a == 0 ? v.x : a == 1 ? v.y : v.z;
            },
            [get, set, a](GameObject* o, float x) {
                Vector3 v = get(o);
                (a == 0 ? v.x : a == 1 ? v.y : v.z) = x;
                set(o, v);
            },
            false};
    }
}

std::map<std::string, AnimatedProperty>& registry() {
    static std::map<std::string, AnimatedProperty> m = [] {
        std::map<std::string, AnimatedProperty> r;
        AddVector(r, "localPosition", [](GameObject* o) { return o->transform()->localPosition(); },
                  [](GameObject* o, Vector3 v) { o->transform()->setLocalPosition(v); }, 3);
        AddVector(r, "localScale", [](GameObject* o) { return o->transform()->localScale(); },
                  [](GameObject* o, Vector3 v) { o->transform()->setLocalScale(v); }, 3);
        // An object without a rect transform reads as zero and ignores writes, so such a track
        // does no harm.
        AddVector(
            r, "anchoredPosition",
            [](GameObject* o) { return o->rectTransform() ? Vector3(o->rectTransform()->anchoredPosition) : Vector3{}; },
            [](GameObject* o, Vector3 v) {
                if (auto* rt = o->rectTransform()) rt->anchoredPosition = v;
            },
            2);
        r["localEulerAngles.z"] = {[](GameObject* o) { return o->transform()->localEulerZ(); },
                                   [](GameObject* o, float v) { o->transform()->setLocalEulerZ(v); }, false};
        r["active"] = {[](GameObject* o) { return o->activeSelf() ? 1.0f : 0.0f; },
                       [](GameObject* o, float v) { o->SetActive(v > 0.5f); }, true};
        const char* channels[] = {"color.r", "color.g", "color.b", "color.a"};
        for (int c = 0; c < 4; ++c) {
            r[channels[c]] = {[c](GameObject* o) {
                                  auto* t = FindColorTarget(o);
                                  if (!t) return 0.0f;
                                  Color k = t->color();
                                  return Channel(k, c);
                              },
                              [c](GameObject* o, float v) {
                                  // Without a colour target the write is dropped, matching the
                                  // getter's 0.
                                  if (auto* t = FindColorTarget(o)) {
                                      Color k = t->color();
                                      Channel(k, c) = v;
                                      t->setColor(k);
                                  }
                              },
                              false};
        }
        return r;
    }();
    return m;
}

}  // namespace

void AnimatedProperties::Register(const std::string& name, AnimatedProperty property) {
    // A name already present is replaced, built-in ones included.
    registry()[name] = std::move(property);
}

const AnimatedProperty* AnimatedProperties::Find(const std::string& name) {
    auto& m = registry();
    auto it = m.find(name);
    // Map nodes do not move, so this pointer stays valid when more properties are registered.
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace engine
