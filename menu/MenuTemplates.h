// Registers the main menu's templates (the moving background, the tab badge) and its development
// scene "MenuKit" (both tab looks, a badge and the level bar over the moving background).
#pragma once

struct MenuTemplates {
    static constexpr const char* kKitScene = "MenuKit";
    static void Register();
};
