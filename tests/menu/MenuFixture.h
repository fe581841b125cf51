// The UI fixture with the game's bindings and the menu's templates, for the menu's display pieces.
#pragma once
#include "core/UIToolkitFixture.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/runtime/Random.h"
#include "game/GameServices.h"

class MenuTest : public UIToolkitTest {
public:
    MenuTest() {
        engine::Random::InitState(5);
        game::Register();
    }
    UserPreferences& Holder() {
        if (auto* h = UserPreferences::FindHolder()) return *h;
        return *engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    }
};
