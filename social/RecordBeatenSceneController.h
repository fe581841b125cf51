// The record-beaten cut-scene of the single-player jump scene: the previous holder and the player on
// a podium act out the take-over of the record, with both names, pictures and distances above them
// and a continue button; then the competition goes on.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/save/RecordNew.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "social/FriendsRecordsController.h"

namespace engine {
class Camera;
class GameObject;
class SkeletonAnimation;
class Sprite;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine

class RecordBeatenSceneController : public engine::Component {
public:
    static constexpr const char* kAnimationScene = "RecordBeaten/AnimationScene";
    static constexpr const char* kFriendCanvas = "RecordBeaten/FriendRecordBeatenCanvas";
    static constexpr const char* kGlobalCanvas = "RecordBeaten/GlobalRecordBeatenCanvas";
    static constexpr const char* kPreviewScene = "RecordBeatenPreview";
    static constexpr const char* kFriendPreviewScene = "RecordBeatenPreviewFriend";
    static constexpr const char* kSoundEvents[] = {
        "new_record_druga_stopa_upadek", "new_record_obrot_narty",   "new_record_odglos_wiktorii",
        "new_record_pierwsza_stopa_upadek", "new_record_puchar_uderzenie", "new_record_swist",
        "new_record_uklucie_dzida",      "new_record_upadek_na_podium", "new_record_wyskok"};

    // The templates and the development preview.
    static void Register();
    // The one on the current scene, made when there is none.
    static RecordBeatenSceneController* FindOrCreate();

    void InitializeAnimationSceneForFriendRecord(int hillId, float distance, const FriendHillRecord& record);
    void InitializeAnimationSceneForGlobalRecord(int hillId, float distance, const RecordNew& record);
    void SetContinueButtonAction(std::function<void()> action);
    void OnContinueButtonPressed();

    void HandleEvents(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
    void ReplayPreviousRecordOwnerIdleAnimation(engine::TrackEntry& entry);
    void ReplayNewRecordOwnerIdleAnimation(engine::TrackEntry& entry);
    static std::string GetHillAndRegionName(int hillId);

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> animationSceneInstance;
    engine::Ref<engine::GameObject> canvasInstance_;
    engine::Ref<engine::SkeletonAnimation> previousRecordOwner, newRecordOwner;
    float previousRecordOwnerIdleAnimationStartTime = -1;
    float newRecordOwnerIdleAnimationStartTime = -1;
    bool looped = false;
    std::function<void()> OnContinueButtonPressedAction;

private:
    engine::GameObject* Show(const char* canvasTemplate, bool friendVariant, const NetworkAvatar& previousLook);
    engine::Routine DelayedStart();
    void SetText(const char* name, const std::string& text);
    void SetPicture(const char* name, std::shared_ptr<engine::Sprite> sprite);
    bool continued_ = true;
};

// On both canvases: the canvas animation's event shows the continue button and retires the skip.
class RecordBeatenCanvasEventsHandler : public engine::Component {
public:
    static constexpr float kContinueAfter = 3.2f;
    void Start() override;
    void FadeInContinueButton();

private:
    engine::Routine Reveal();
};
