// One tile of the friends-games screen: the room's look (your turn, waiting, finished, lost), the
// turn's countdown each second, the hill counter and every participant's photo; a tap opens the
// room's summary or forgets a lost room.
#pragma once
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "online/NetworkRoomRecords.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class FbGameElementController : public engine::Component {
public:
    static constexpr engine::Color middlePartNormalColor{0.012f, 0.204f, 0.435f, 1};
    static constexpr engine::Color middlePartDarkColor{0.337f, 0.439f, 0.529f, 1};
    static constexpr engine::Color timePanelDarkColor{0.337f, 0.439f, 0.529f, 1};
    static constexpr engine::Color infoPanelDarkColor{0.29f, 0.388f, 0.475f, 1};
    static constexpr engine::Color playerImage{1, 1, 1, 1};
    static constexpr engine::Color friendActiveImage{28 / 255.0f, 137 / 255.0f, 211 / 255.0f, 1};
    static constexpr engine::Color friendInactiveImage{64 / 255.0f, 86 / 255.0f, 102 / 255.0f, 1};
    static constexpr float kHurryUpSeconds = 1800;

    NetworkGameRoomData room;
    NetworkUser localUserData;
    int timeLeft = 0;
    bool isGameReadyToJump = false;
    bool isPlayerDisqualified = false;
    bool updateSummary = false;

    engine::Text* currentHillText = nullptr;
    engine::Image* topPart = nullptr;
    engine::Image* middlePart = nullptr;
    engine::Text* timePanelText = nullptr;
    engine::Image* timePanel = nullptr;
    engine::Image* infoPanel = nullptr;
    engine::Text* infoPanelText = nullptr;
    engine::GameObject* players = nullptr;
    engine::GameObject* disqualificationPanel = nullptr;
    engine::GameObject* jumpButton = nullptr;
    engine::GameObject* finishedButton = nullptr;
    engine::GameObject* jumpQuicklyButton = nullptr;

    void OnDestroy() override;
    void Start() override;
    void DefineConnections();
    void SetUpGameWithRoomData(const NetworkGameRoomData& roomData);
    void UpdateGameWithRoomData(const NetworkGameRoomData& roomData);
    void OnPanelClick();
    void SetUpLocallyDisqualifiedElement();
    void UpdateSummary();
    void StopUpdatingSummary() { updateSummary = false; }
    void UpdateFacebookPhotos();
    bool Removed() const { return removed_; }

    // "1:02:05", "2:05", "42 s"; a day or more shows its total hours.
    static std::string FormatTimeLeft(int seconds);

private:
    bool FindLocalUser();
    void RemoveSelf();
    void FinishedLook();
    void WaitingLook();
    void YourTurnLook();
    void DisqualifiedLook();
    void Reset();
    void Avatars(engine::Color others);
    void SetTopSprite(const std::string& name);
    void SetInfo(int size, const std::string& id);
    void SetTime(int size, const std::string& text);
    void HillCounter();
    void StartCountdown();
    void StopCountdown();
    void StopListening();
    engine::Routine Countdown();
    engine::RoutineId countdown_ = 0;
    engine::Event<>::Id photosListener_ = 0;
    bool listening_ = false;
    bool removed_ = false;
};

// Fades a lost tile out (alpha down by 3 x the frame time) and then destroys it.
class FbGameElementDisqualification : public engine::Component {
public:
    engine::CanvasGroup* canvasGroup = nullptr;
    void Start() override;
    void FadeOutPanel();
    void Update() override;

private:
    bool fading_ = false;
};

// A spinner image: turns by rotationSpeed degrees a second while enabled.
class FbLoadingIndicator : public engine::Component {
public:
    float rotationSpeed = 45;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    void Update() override;

private:
    bool enabled_ = true;
};
