// The main menu's sections as the overlay sees them: each shows, hides and says whether its
// animation has ended. The sections themselves come from a registry, so the subsystems above the
// menu put in their own; the menu registers least forms that say what is still to come.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

class MenuSection : public engine::Component {
public:
    virtual void FadeIn() = 0;
    virtual void FadeOut() = 0;
    virtual bool IsAnimationEnded() const { return true; }
    // Whether the section's canvas is enabled.
    bool Shown() const;
};

class CareerSection : public MenuSection {
public:
    virtual void OnCompetitionButtonPressed() {}
    // Opens the map of the country tile with that region id; false when no tile has it.
    virtual bool SelectCountry(int /*regionId*/) { return false; }
};

class RivalrySection : public MenuSection {
public:
    virtual void onClickHotSeat() {}
    virtual void OnClickFbGame() {}
    virtual void OnOnlineTournamentsPressed() {}
};

class TeamsSection : public MenuSection {
public:
    // The region tile with that id is selected; false when no tile has it.
    virtual bool OnCountrySelected(int /*regionId*/) { return false; }
};

struct MenuSections {
    enum class Kind { Career, CareerMap, Chests, Rivalry, Teams };
    using Builder = std::function<engine::GameObject*(engine::Transform* parent)>;

    // The scene object each section's root is named.
    static const char* ObjectName(Kind kind);
    // Replaces the section's builder (a later subsystem's real section).
    static void Register(Kind kind, Builder builder);
    // The registered section, or the menu's least form.
    static engine::GameObject* Build(Kind kind, engine::Transform* parent = nullptr);
};
