// What the main menu needs of the later subsystems (ranks and ranked points, the new-season pop-up)
// and of the platform (quitting), behind one replaceable object bound by the game. Its defaults are
// the least that keeps the menu working: unranked, no pop-up, the device's own quit.
#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class MenuServices {
public:
    virtual ~MenuServices() = default;

    static MenuServices& Current();
    // Replaces the binding (the game at start, tests per case); null restores the default.
    static void Install(std::shared_ptr<MenuServices> services);

    // The icon of the rank the stored ranked points give.
    virtual std::shared_ptr<engine::Sprite> GetRankIcon(bool small);
    // Asks the game server for the ranked points; the reply is stored by the ranked play.
    virtual void UpdateRankPoints() {}
    // Opens the new-season pop-up when one is due; false when none opened.
    virtual bool ShowNewSeasonPopUp() { return false; }
    virtual void Quit();
    // The scene-change curtain to a scene (a plain load when the scene has none).
    virtual void StartLoadingCanvasAnimation(const std::string& scene);
};
