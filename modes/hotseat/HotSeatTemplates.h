// The hot-seat set-up screen's object templates: the screen with its count buttons, seven hill
// slots and the hill chooser, a region group of the chooser and one hill card.
#pragma once

struct HotSeatTemplates {
    static void Register();
};
