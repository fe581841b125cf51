// Named collision layers (0..31) and the bit masks ray casts and the collision matrix use.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    // Layer 0 is "Default"; a game names its own layers once at start-up.
    static void SetLayerName(int layer, std::string name);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? int(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & LayerBit(layer)) != 0; }
};

}  // namespace engine
