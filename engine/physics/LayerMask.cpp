/*
 * Keeps one process-wide table of layer names and translates between names, layer numbers and bit
 * masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/runtime/Log.h"

namespace engine {
namespace {
std::array<std::string, LayerMask::kLayerCount>& names() {
    static std::array<std::string, LayerMask::kLayerCount> n = [] {
        std::array<std::string, LayerMask::kLayerCount> a;
        a[0] = "Default";
        return a;
    }();
    return n;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("SetLayerName: layer " + std::to_string(layer) + " is out of range");
        return;
    }
    names()[layer] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? names()[layer] : std::string{};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    // An unknown name gives -1, which LayerBit turns into 0. Names on layers 0 and 3 give 1 | 8 =
    // 9.
    for (auto n : layerNames) mask |= LayerBit(NameToLayer(n));
    return mask;
}

}  // namespace engine
