// The scene "MainMenu": the moving background, the four sections, the career map view, the overlay
// with its top strip and tab bar, and the options panel.
#pragma once

struct MainMenuScene {
    static void Build();
};
