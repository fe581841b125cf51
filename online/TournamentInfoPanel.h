// The online tournament's details over the lobby: the header, the rank needed to sign up, the prizes
// of places 1 to 3 with the experience each brings, and the timetable of every hill. One at a time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/IBackAction.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class CanvasGroup;
}

struct TournamentInfoSchedule {
    std::string dateAndHill;
    std::string firstRoundDate;
    std::string secondRoundDate;
};

// One timetable row.
class ComingTournament : public engine::Cloneable<ComingTournament> {
public:
    void SetTournamentData(const std::string& tournamentDate, const std::string& firstRoundDate,
                           const std::string& secondRoundDate);
    engine::Text* TournamentDateText = nullptr;
    engine::Text* FirstRoundTimeText = nullptr;
    engine::Text* SecondRoundTimeText = nullptr;
};

class TournamentInfoPanelController : public engine::Component, public IBackAction {
public:
    static constexpr const char* kTemplate = "OnlineTournaments/UI_Tournament_InfoPanel";
    static constexpr const char* kLargeSlotChest = "OnlineTournaments/InfoPanel/LargeSlotChest";
    static constexpr const char* kSmallSlotOnlyImage = "OnlineTournaments/InfoPanel/SmallSlotOnlyImage";
    static constexpr const char* kSmallSlotImageAndText = "OnlineTournaments/InfoPanel/SmallSlotImageAndText";
    static constexpr const char* kSmallSlotExp = "OnlineTournaments/InfoPanel/SmallSlotExp";
    static constexpr const char* kScheduleRow = "OnlineTournaments/InfoPanel/ComingTournament";

    static void Register();
    // A new panel, or none while one is open (also while it fades out).
    static engine::GameObject* CreateTournamentInfoPanel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetTournamentData(const std::string& tournamentName, const std::string& tournamentDate,
                           const std::string& tournamentTime, const std::string& tournamentHill);
    // The name, and the icon at its native size scaled down into the row's room for it (a 128-unit
    // icon at full size covered the name and the rows above and below).
    void SetRequiredRankInfo(const std::string& rankName, std::shared_ptr<engine::Sprite> rankImage);

    // Places 1 to 3; any other place a zero colour and no row.
    engine::Color GetPlaceColor(int place) const;
    engine::RectTransform* GetPlaceRect(int place) const;

    engine::GameObject* CreateChestSlot(int place, std::shared_ptr<engine::Sprite> chestImage);
    engine::GameObject* CreateSmallOnlyImageSlot(int place, std::shared_ptr<engine::Sprite> iconImage, int slotNumber,
                                                 int targetSlotNumber);
    engine::GameObject* CreateSmallImageAndTextSlot(int place, std::shared_ptr<engine::Sprite> iconImage,
                                                    const std::string& valueText, int slotNumber, int targetSlotNumber);
    engine::GameObject* CreateSmallSlot(engine::Color placeColor, engine::RectTransform* placeRect,
                                        std::shared_ptr<engine::Sprite> iconImage, int slotNumber, int targetSlotNumber,
                                        const std::string& slotTemplate);
    engine::GameObject* CreateSmallSlotExp(int place, int exp);
    void CreateComingTournamentsSchedule(const std::vector<TournamentInfoSchedule>& rows);

    void OnBackAction() override;
    void UpdateSliderPosition();
    void OnFadingAnimationUpdate(float value);
    void OnFadingAnimationCompleted();

    float FadingAnimationTime = 0.2f;
    engine::RectTransform* SliderRectTransform = nullptr;
    engine::RectTransform* ScrollViewRectTransform = nullptr;
    engine::RectTransform* Content = nullptr;
    engine::RectTransform* TournamentsInfoPanelContent = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* TournamentName = nullptr;
    engine::Text* TournamentStartDate = nullptr;
    engine::Text* TournamentStartTime = nullptr;
    engine::Text* TournamentHill = nullptr;
    std::string TournamentStartSectionName = "TournamentInfoPanel_Start";
    engine::Image* RequiredRankImage = nullptr;
    float RequiredRankImageRoom = 72;  // the row's room for the icon, canvas units
    engine::Text* RequiredRankName = nullptr;
    engine::Color FirstPlaceColor, SecondPlaceColor, ThirdPlaceColor;
    engine::RectTransform* FirstPlaceRect = nullptr;
    engine::RectTransform* SecondPlaceRect = nullptr;
    engine::RectTransform* ThirdPlaceRect = nullptr;
    std::string LargeSlotChest = kLargeSlotChest;
    std::string SmallSlotOnlyImage = kSmallSlotOnlyImage;
    std::string SmallSlotImageAndText = kSmallSlotImageAndText;
    std::string SmallSlotExp = kSmallSlotExp;
    engine::RectTransform* ScheduleSectionPanel = nullptr;
    std::string scheduleRowTemplate = kScheduleRow;

    float smallSlotStartOffsetX = 20;
    float smallSlotOffsetX = 63;
    float smallSlotLeftX = 51.5f;
    float smallSlotCenterX = 84;
    float comingTournamentStartOffset = 100;
    float comingTournamentOffset = 170;
    float scheduleSectionStartOffset = 100;
    bool exitClicked = false;

private:
    void Fade(float from, float to);
    bool registeredBack_ = false;
};
