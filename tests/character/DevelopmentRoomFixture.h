// The development room on the headless screen with the game's bindings: a named player, the room
// loaded as a scene, and looks at its panels.
#pragma once
#include <string>

#include "character/room/DevelopmentPanels.h"
#include "character/room/DevelopmentRoom.h"
#include "character/room/PlayerDataPanel.h"
#include "core/sound/AudioController.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/TransformDeepChildExtension.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "tests/menu/MenuFixture.h"

class DevelopmentRoomTest : public MenuTest {
public:
    DevelopmentRoomTest() {
        Holder().EnsureLoaded();
        Holder().playerData.playerName = "KAMILA";
    }
    // The room as the curtain leaves it: the data panel shown.
    void OpenRoom() {
        engine.LoadScene(DevelopmentRoom::kSceneName);
        Seconds(2);
    }
    static engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }
    void TapNamed(const std::string& name) {
        engine::GameObject* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        Tap(o);
    }
    JumperData& Me() { return Holder().playerData.jumperData; }
    static UIPlayerDevelopementPanelAnimation& DataSlide() {
        return *engine::FindObjectOfType<UIPlayerDevelopementPanelAnimation>();
    }
    static std::string Title() { return engine::FindObjectOfType<UITitlePanel>()->currentTitle; }
    template <class T>
    static int Count() {
        return static_cast<int>(engine::FindObjectsOfType<T>().size());
    }
    static int PlayingSounds(const std::string& clip) {
        int n = 0;
        if (auto* audio = AudioController::instance())
            for (auto* s : audio->GetSounds())
                if (s->isPlaying() && s->gameObject()->name() == clip) ++n;
        return n;
    }
};
