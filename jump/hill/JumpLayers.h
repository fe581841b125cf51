// The two ground layers of a jump scene: the in-run with its take-off table, and the landing slope.
#pragma once

struct JumpLayers {
    static constexpr const char* inrunName = "Najazd";
    static constexpr const char* slopeName = "Stok";
    static constexpr int inrun = 8;
    static constexpr int slope = 9;
    // Names both layers; safe to call again.
    static void Register();
};
