// The hill panel over the career map: the hill's name, K-point, miniature and background, the
// player's medal and records (own, world, friends'), and the start of every career competition.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/server/INetworkReciver.h"
#include "core/server/NetworkAvatar.h"
#include "core/server/NetworkJson.h"
#include "core/server/NetworkReplies.h"
#include "core/server/NetworkRequests.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine
class RecordsManagerNew;
class UserPreferences;

enum class MEDAL_TYPE { NONE = 0, BRONZE = 1, SILVER = 2, GOLD = 3 };
// A best place of 1, 2 or 3 gives gold, silver or bronze, 4 and beyond none; below 1 keeps `current`.
MEDAL_TYPE MedalForPlace(int bestPlace, MEDAL_TYPE current = MEDAL_TYPE::NONE);

struct NetworkTeamGlobalRecordOnHill {
    int hill_id = 0;
    float distance = 0;
    std::string team_name;
    int team_flag_id = 0;
};
ENGINE_JSON_RECORD(NetworkTeamGlobalRecordOnHill, hill_id, distance, team_name, team_flag_id)

// Team mode's best-team record replies, raised by team mode's server talk for every open panel.
struct TeamDataServerCommunicationEvents {
    engine::Event<const NetworkTeamGlobalRecordOnHill&> OnGetTeamGlobalRecordReceived;
    static TeamDataServerCommunicationEvents& Get();
};

class HillInfo : public engine::Component, public engine::Slots, public INetworkReciver {
public:
    static constexpr const char* kTemplate = "UI_HillInfoPanel";
    static constexpr const char* kTeamTemplate = "UI_TeamModeHillInfoPanel";
    static constexpr const char* kObjectName = "UI_HillInfoPanel(Clone)";
    static constexpr const char* kDefaultBackground = "MainMenuBackgrounds/ui_bg_1@0,5x";
    static constexpr const char* kNoFreeSlotsWarning = "LootBoxes/PopUps/NoFreeLootBoxSlotsMessage";
    static constexpr const char* kPreviewScene = "HillInfoPreview";

    std::string hill;
    bool isBossLevel = false;
    MEDAL_TYPE medalType = MEDAL_TYPE::NONE;
    engine::Ref<UserPreferences> userPreferences;
    RecordsManagerNew* recordsManager = nullptr;
    engine::Ref<engine::Animator> worldRecordDotAnimation;
    engine::Ref<engine::Animator> friendsRecordDotAnimation;
    std::string distanceOffset = " m";
    engine::Ref<engine::Image> hillBg;
    engine::Color hillInfoColor = engine::Color::white();
    std::string redPanelSprite = "HillInfo/red_panel";
    std::string redPhotoFrame = "HillInfo/red_frame";
    engine::Ref<engine::GameObject> friendsRecordDots;

    // The panel templates (career and team mode) and the development scene "HillInfoPreview".
    static void Register();
    // A panel of the mode's template at the top of the scene, filled for the hill.
    static HillInfo* Open(const std::string& hill, bool isBossLevel, MEDAL_TYPE medal, bool teamMode);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowInfo(const std::string& hill, bool isBossLevel, MEDAL_TYPE medalType);
    void OnPlayButtonClick();
    void setGameData();
    void changeSceneGameRoom();
    void changeSceneTrainingRoom();
    void playSound();
    void OnMessageReceived(const HttpResponse& response) override;
    void OnTeamGlobalRecordReceived(const NetworkTeamGlobalRecordOnHill& record);

    // The label of that object name below the panel, or null.
    engine::Text* Label(const std::string& name) const;
    // The record reply's outcome for a panel, whether the panel still stands or not.
    static void StoreWorldRecordReply(const HttpResponse& response);
    // Shows the hill's stored world record and ends the dots.
    void ShowStoredWorldRecord();

    // 120, 123.5: the shortest text of a distance, in the fixed culture.
    static std::string DistanceText(float distance);
    // The name and K-point colour of one of the four menu backgrounds; none for any other.
    static std::optional<engine::Color> ColorForBackground(const std::string& path);

private:
    void SetDistanceOffset();
    void SetHillBackgroundInfo(int hillId);
    void RequestWorldRecord();
    void RequestTeamWorldRecord();
    void GetDataToInitializeFriendRecordLabel();
    void InitializeFriendRecordLabel(float distance, const std::string& holderId);
    engine::Routine FriendsRoutine();
    void SetText(const std::string& name, const std::string& text);

    int teamListener_ = -1;
    bool closing_ = false;
};
