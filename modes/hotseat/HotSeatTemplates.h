// The hot-seat set-up screen's object templates: the screen with its count buttons, seven hill
// slots and the hill chooser, a region group of the chooser and one hill card.
#pragma once

#include <string>

#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
}

struct HotSeatTemplates {
    static void Register();

    // Pieces other set-up screens with hill slots build the same way.
    // A round button with a white cross.
    static engine::GameObject* CrossButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                           float size, engine::Color color);
    // A hill slot named prefix + slot: its number, a "+", and (once chosen) the hill's picture with
    // name, K-point and a delete cross; "FadeIn"/"FadeOut" fill and empty it.
    static engine::GameObject* HillSlot(engine::GameObject* parent, const std::string& prefix, int slot,
                                        engine::Vector2 position, float scale = 1);
    // The region-by-region hill chooser (canvas off until "FadeIn"): "bg_blue" /
    // "ScrollViewHotSeatChooseHill" / "Content" takes the groups.
    static engine::GameObject* HillChooser(engine::GameObject* parent, const std::string& name, float dim);
};
