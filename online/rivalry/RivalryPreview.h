// A development scene, "RivalryPreview": the main menu opened on its rivalry tab for a player of the
// level `rivalryPreview.level` (6: ranked play open; below 6 its padlock).
#pragma once

class RivalryPreview {
public:
    static constexpr const char* kSceneName = "RivalryPreview";
    static void Register();
};
