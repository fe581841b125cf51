// The team's dressing room "TeamDevelopment": four member buttons with small previews, the selected
// member large, the team's name and level, and the development panels opened for that member.
#pragma once
#include <vector>

#include "core/ui/IBackAction.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class CanvasPanelAnimation;
class PlayerDevelopementSkeletonAttachmentController;
class UICircleProgress;
class UIPlayerDevelopementPanelAnimation;
struct CompetitionTeamMemberData;

struct TeamDevelopmentActions {
    // Per engine: raised when a member becomes the selected one.
    static engine::Event<CompetitionTeamMemberData&>& OnPlayerSelected();
};

class UI_SelectTeamPlayerButton : public engine::Component {
public:
    PlayerDevelopementSkeletonAttachmentController* attachmentController = nullptr;
    engine::RectTransform* activePanelRect = nullptr;
    engine::Image* activePanelImage = nullptr;
    engine::RectTransform* playerAvatarRect = nullptr;
    // The small preview skeleton grows with the avatar rectangle.
    engine::Transform* avatarSkeleton = nullptr;
    engine::Vector3 avatarSkeletonScale{1, 1, 1};
    engine::Text* playerNameText = nullptr;
    engine::Vector2 visibleOffset{0, 0};
    engine::Vector2 invisibleOffset{0, 0};
    float animationTime = 0.3f;
    engine::Vector3 scaledAvatarSize{1, 1, 1};
    engine::Color increasedNameColor{0, 0, 0, 1};
    CompetitionTeamMemberData* teamMember = nullptr;

    bool IsActive() const { return active; }
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayerSelected();
    void Initialize(CompetitionTeamMemberData& member);
    void UpdatePlayer();
    void SetSelected();
    void Toggle();
    // The look at one point of the select animation: 0 not selected, 1 selected.
    void SetAnimationValue(float v);

private:
    void Animate(bool toSelected);
    bool active = false;
    float value_ = 0;
    engine::Event<CompetitionTeamMemberData&>::Id selected_ = -1;
};

class UI_TeamDevelopmentManager : public engine::Component {
public:
    static constexpr const char* kSceneName = "TeamDevelopment";
    static constexpr float kDebounce = 0.5f;

    std::vector<UI_SelectTeamPlayerButton*> teamPlayersButtons;
    PlayerDevelopementSkeletonAttachmentController* selectedCharacterAttachmentsController = nullptr;
    std::vector<CanvasPanelAnimation*> hideableElements;
    UIPlayerDevelopementPanelAnimation* panelAnimation = nullptr;
    bool buttonClicked = false;
    CompetitionTeamMemberData* selectedTeamMember = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnOutfitsButtonPressed();
    void OnSkillsButtonPressed();
    void OnEquipmentsButtonPressed();
    void OnEditTeamButtonPressed();
    void OnPlayerSelected(CompetitionTeamMemberData& member);

    static void Register();

private:
    template <class Open>
    void OnPanelButton(Open open);
    void OnPanelClosed();
    void OnTeamEdited();
    void ShowTeamName();
    engine::Routine ResetButtonPress();
    engine::Event<CompetitionTeamMemberData&>::Id selected_ = -1;
    engine::Event<>::Id outfits_ = -1, skills_ = -1, equipment_ = -1, edited_ = -1;
};

class UI_SetLocalTeamName : public engine::Component {
public:
    engine::Text* teamNameText = nullptr;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetTeamName();

private:
    engine::Event<>::Id edited_ = -1;
};

class UI_SetTeamLevel : public engine::Component {
public:
    engine::Text* teamLevelText = nullptr;
    UICircleProgress* levelprogress = nullptr;
    void Start() override;
    // currentExp over the next level's experience, 0 with no next level, never above 1.
    static float Progress(int currentExp, int nextExp);
};

// Leaving: the bottom of the back stack, curtain to the main menu's teams section.
class UI_TeamDevelopmentBackAction : public engine::Component, public IBackAction {
public:
    bool isSceneChanging = false;
    void Awake() override;
    void OnDestroy() override;
    void OnBackAction() override;
    void ForceBackAction();
};
