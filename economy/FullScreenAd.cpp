/*
 * Runs a full-screen advert as a chain of callbacks, from its download to its own destruction.
 * SetAdJson requests the pictures, and both the replies and the scene changes end in the same
 * test, CanAdBeShow; the first time it holds, ShowCurrentAd sizes the picture and starts the
 * appear animation. Two flags guard the stages: shown_ lets the display start once, and isActive
 * accepts input only between the end of the appearing and the start of the disappearing.
 * AdsCreator supplies the object from a template and must add the component before it calls
 * SetAdJson, which needs the requester made in Awake.
 */
#include "economy/FullScreenAd.h"

#include <algorithm>

#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "economy/AdsAnimationsController.h"
#include "economy/WatchedAdsSerializer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using LittleRequester::LittleRequest;
using LittleRequester::LittleResponse;

void FullScreenAd::Awake() {
    // The pictures may arrive in one scene and the menu open in a later one, so the object has to
    // outlive scene loads.
    engine::DontDestroyOnLoad(gameObject());
    engine::GameObject* root = gameObject();
    canvas = GetComponent<engine::Canvas>();
    // The children are found by name. One that is missing leaves its reference empty, which the
    // later code tests before each use.
    if (engine::GameObject* picture = engine::FindDeepChildObject(root, centerImageName)) {
        centerImage = picture->GetComponent<engine::Image>();
        centerButton = picture->GetComponent<engine::Button>();
    }
    if (engine::GameObject* close = engine::FindDeepChildObject(root, closeButtonName)) {
        closeButtonImage = close->GetComponent<engine::Image>();
        closeButton = close->GetComponent<engine::Button>();
    }
    if (engine::GameObject* background = engine::FindDeepChildObject(root, backgroundName))
        backgroundButton = background->GetComponent<engine::Button>();
    animations = GetComponent<AdsAnimationsController>();
    // The callbacks hold this reference and test it instead of keeping a bare pointer, so one that
    // fires after the advert is destroyed does nothing.
    engine::Ref<FullScreenAd> self = this;
    sceneListener_ = engine::Engine::current().activeSceneChanged.Add([self](const std::string&, const std::string& scene) {
        if (self) self->OnSceneLoaded(scene);
    });
    if (canvas) {
        canvas->sortingOrder = canvasOrder;
        // Hidden from the start, because the object exists while its pictures are still loading;
        // ShowCurrentAd turns the canvas on.
        canvas->setEnabled(false);
    }
    auto call = [self](void (FullScreenAd::*fn)()) {
        return [self, fn] {
            if (self) ((*self).*fn)();
        };
    };
    if (closeButton) closeButton->onClick.AddListener(call(&FullScreenAd::OnCloseButtonClicked));
    if (backgroundButton) backgroundButton->onClick.AddListener(call(&FullScreenAd::OnCloseButtonClicked));
    if (centerButton) centerButton->onClick.AddListener(call(&FullScreenAd::OnAdClicked));
    // Its own requester: the downloads live as long as the advert, whatever scene comes.
    requester_ = gameObject()->AddComponent<LittleRequester::LittleHttpNetworkRequester>();
}

void FullScreenAd::OnDestroy() {
    // At shutdown the engine may be gone before this object, so its existence is checked first. An
    // id of -1 means no listener is registered.
    if (sceneListener_ >= 0 && engine::Engine::exists()) engine::Engine::current().activeSceneChanged.Remove(sceneListener_);
    sceneListener_ = -1;
    // Also covers an advert destroyed while open, without DisapearPanel, which would otherwise
    // leave a dead entry on the back-key stack.
    if (backManager_) backManager_->UnregisterObject(this);
}

void FullScreenAd::SetAdJson(const AdJson& ad) {
    // Stored before the requests go out, since OnMessageReceived recognises a reply by comparing
    // its address with this copy.
    jsonForAd = ad;
    if (!requester_) return;
    for (const std::string* address : {&ad.AdImagePath, &ad.ButtonPressed, &ad.ButtonReleased})
        requester_->DownloadSprite(LittleRequest{*address, "", this});
}

void FullScreenAd::OnMessageReceived(const LittleResponse& response) {
    // A reply without a picture leaves its sprite empty, so AreAllSpritesDownloaded stays false
    // and the advert does not show.
    bool valid = response.result && response.sprite;
    // The first role whose address matches takes the reply.
    if (response.address == jsonForAd.AdImagePath) {
        if (valid) {
            CenterImageSprite = response.sprite;
            if (centerImage) {
                centerImage->sprite = CenterImageSprite;
                centerImage->SetNativeSize();
            }
        }
    } else if (response.address == jsonForAd.ButtonReleased) {
        if (valid) {
            ReleasedButtonSprite = response.sprite;
            if (closeButtonImage) {
                closeButtonImage->sprite = ReleasedButtonSprite;
                closeButtonImage->color = engine::Color::white();
                closeButtonImage->SetNativeSize();
            }
        }
    } else if (response.address == jsonForAd.ButtonPressed) {
        if (valid) {
            PressedButtonSprite = response.sprite;
            if (closeButton) closeButton->spriteState.pressedSprite = PressedButtonSprite;
            if (closeButtonImage) closeButtonImage->SetNativeSize();
        }
    }
    if (!valid) engine::Debug::LogWarning("FullScreenAd: a picture of the advert did not arrive: " + response.address);
    // Tested after each reply because they may come in any order: the one that completes the set
    // opens the advert if the menu is already active, otherwise OnSceneLoaded does so later.
    if (CanAdBeShow()) ShowCurrentAd();
}

bool FullScreenAd::AreAllSpritesDownloaded() const {
    return CenterImageSprite && PressedButtonSprite && ReleasedButtonSprite;
}

bool FullScreenAd::CanAdBeShow() const {
    return engine::SceneManager::GetActiveScene().name == sceneNameToApear && AreAllSpritesDownloaded();
}

// Within the menu scene exactly one of this and CanAdBeShow is true; in other scenes both are
// false and the advert just waits.
bool FullScreenAd::IsRoomToShowButSpritesNotLoaded() const {
    return engine::SceneManager::GetActiveScene().name == sceneNameToApear && !AreAllSpritesDownloaded();
}

// The name passed in is not used; both tests ask for the active scene themselves.
void FullScreenAd::OnSceneLoaded(const std::string&) {
    if (CanAdBeShow())
        ShowCurrentAd();
    else if (IsRoomToShowButSpritesNotLoaded())
        StartCoroutine(DestroyIfStillMissing());
}

engine::Routine FullScreenAd::DestroyIfStillMissing() {
    co_await engine::WaitForSeconds(maxTimeToDestroyAd);
    // Tested again after the wait, as the pictures may have come meanwhile. The scene is not asked
    // for, so an incomplete advert goes even if the player has left the menu by then.
    if (!isActive && !AreAllSpritesDownloaded()) engine::Destroy(gameObject());
}

void FullScreenAd::ShowCurrentAd() {
    // Once: a late duplicate reply or a second menu load changes nothing while it is up.
    if (shown_) return;
    shown_ = true;
    // Ends a DestroyIfStillMissing that is still waiting.
    StopAllCoroutines();
    if (canvas) canvas->setEnabled(true);
    float screenW = static_cast<float>(engine::Screen::width());
    float screenH = static_cast<float>(engine::Screen::height());
    // The camera's rectangle is preferred because it may cover only part of the screen; the whole
    // screen is the fallback.
    if (engine::Camera* camera = engine::Camera::main()) {
        screenW = camera->pixelRect().width;
        screenH = camera->pixelRect().height;
    }
    if (centerImage && CenterImageSprite && CenterImageSprite->rect.width > 0 && CenterImageSprite->rect.height > 0) {
        // The smaller ratio makes the whole picture fit, and endScaleModifier leaves a margin. For
        // a 1280x960 picture on 1920x1080 the ratios are 1.5 and 1.125, so m is 1.125 * 0.9 =
        // 1.0125 and the picture covers 1296x972.
        float m = std::min(screenW / CenterImageSprite->rect.width, screenH / CenterImageSprite->rect.height) * endScaleModifier;
        centerImage->transform()->setLocalScale({m, m, 1});
    }
    // The close button shows its pressed picture while held (LateUpdate), not a tint.
    if (closeButton) closeButton->transition = engine::Selectable::Transition::None;
    if (closeButtonImage) {
        // The button keeps its own size whatever the picture's scale.
        engine::Transform* t = closeButtonImage->transform();
        // Reset to 1 first, so that lossyScale reports the scale of the parents alone; its inverse
        // then cancels it, 0.5 under parents scaled by 2. This has to follow the scaling of the
        // picture, which is the button's parent in the template.
        t->setLocalScale({1, 1, 1});
        engine::Vector3 world = t->lossyScale();
        if (world.x != 0 && world.y != 0) t->setLocalScale({1 / world.x, 1 / world.y, 0});
    }
    engine::Ref<FullScreenAd> self = this;
    if (animations)
        animations->PlayApearAnimation([self] {
            if (self) self->ApearingAnimationEnd();
        });
    else
        ApearingAnimationEnd();
}

void FullScreenAd::LateUpdate() {
    if (!shown_ || !closeButton || !closeButtonImage || !ReleasedButtonSprite) return;
    // Set again each frame, so releasing the button brings the normal picture back without an
    // event of its own.
    closeButtonImage->sprite = closeButton->isPressed() && PressedButtonSprite ? PressedButtonSprite : ReleasedButtonSprite;
}

void FullScreenAd::ApearingAnimationEnd() {
    // Taps made while the advert is still appearing are ignored, because the click handlers test
    // this flag.
    isActive = true;
    // On the back-key stack while it is up, so the back key closes it and not the menu below.
    backManager_ = Globals::instance() ? Globals::instance()->backManager : engine::Ref<BackManager>();
    if (backManager_) backManager_->RegisterObject(this);
}

void FullScreenAd::DisapearPanel() {
    // Cleared before the animation starts, so a second tap during the fade cannot start it again.
    // Leaving the back-key stack at once also frees the key for what lies below.
    isActive = false;
    if (backManager_) backManager_->UnregisterObject(this);
    engine::Ref<FullScreenAd> self = this;
    if (animations)
        animations->PlayDisapearAnimation([self] {
            if (self) self->DisapearingAnimationEnd();
        });
    else
        DisapearingAnimationEnd();
}

void FullScreenAd::DisapearingAnimationEnd() { engine::Destroy(gameObject()); }

// The close button, the backdrop and the back key all arrive here. Closing this way does not mark
// the advert as seen.
void FullScreenAd::OnCloseButtonClicked() {
    if (isActive) DisapearPanel();
}

void FullScreenAd::OnAdClicked() {
    if (!isActive) return;
    // Recorded before the link is examined, so a tap counts even when the link is refused or fails
    // to open.
    SaveCurrentAdAsWatched();
    // Only a web address from the reply is opened, never through a shell.
    const std::string& url = jsonForAd.AdUrl;
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) {
        if (!engine::Platform::device().OpenURL(url)) engine::Debug::LogWarning("FullScreenAd: the advert's link could not be opened");
    } else {
        engine::Debug::LogWarning("FullScreenAd: refused to open an advert link that is not http or https");
    }
    DisapearPanel();
}

void FullScreenAd::SaveCurrentAdAsWatched() {
    // Without a serializer in the scene nothing is recorded.
    if (auto* seen = engine::FindObjectOfType<WatchedAdsSerializer>()) seen->AddSeenAd(jsonForAd.AdName);
}

// ---- creation

FullScreenAd* AdsCreator::CreateAdFromJson(const AdJson& ad) {
    // Other kinds give null, as does a template that cannot be instantiated, so callers have to
    // test the result.
    if (ad.ShowType != static_cast<int>(AdShowType::FullScreen)) return nullptr;
    return CreateFullScreenAd(ad);
}

FullScreenAd* AdsCreator::CreateFullScreenAd(const AdJson& ad) {
    // Registered on first need, so no earlier setup call is required.
    if (!engine::Engine::HasTemplate(FullScreenAd::kTemplate)) Register();
    engine::GameObject* root = engine::Instantiate(FullScreenAd::kTemplate);
    if (!root) return nullptr;
    root->setName(FullScreenAd::kObjectName);
    auto* advert = root->AddComponent<FullScreenAd>();
    advert->SetAdJson(ad);
    return advert;
}

namespace {
using namespace UiWidgets;

std::shared_ptr<const engine::AnimatorController> AdAnimations() {
    // Built once and shared by all adverts.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto hidden = engine::AnimationClip::Make("Hidden", 0.1f);
        hidden->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.1f, 0}});
        auto apear = engine::AnimationClip::Make("Apear", 0.35f);
        // The fade ends at 0.25 s while the frame goes on rising until 0.35 s. The event sits at
        // the very end of the clip and has to move with it if the length changes.
        apear->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.25f, 1}})
            .Curve("Frame", "anchoredPosition.y", {{0, -40}, {0.35f, 0}})
            .Event(0.35f, "OnApearAnimationEnd");
        auto shown = engine::AnimationClip::Make("Shown", 1, true);
        auto disapear = engine::AnimationClip::Make("Disapear", 0.25f);
        disapear->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.25f, 0}})
            .Curve("Frame", "anchoredPosition.y", {{0, 0}, {0.25f, -30}})
            .Event(0.25f, "OnDisapearAnimationEnd");
        auto c = std::make_shared<engine::AnimatorController>();
        // Hidden is left only by the Apear trigger, Apear passes to Shown once it has played
        // through, and Disapear can be entered from any state.
        c->Trigger("Apear")
            .Trigger("Disapear")
            .State("Hidden", hidden)
            .State("Apear", apear)
            .State("Shown", shown)
            .State("Disapear", disapear)
            .Transition("Hidden", "Apear")
            .When("Apear")
            .Transition("Apear", "Shown")
            .ExitTime(1)
            .AnyState("Disapear")
            .When("Disapear");
        return c;
    }();
    return controller;
}

// The child names are a contract: Awake looks up Background, FullScreenAdImage and
// FullScreenAdCloseButton, and the clips move Frame by its path. Renaming one here breaks that
// link without an error.
engine::GameObject* BuildAd(engine::Transform* parent) {
    // Canvas units are pixels here: the picture is scaled to the screen's pixels.
    engine::GameObject* root = ScreenCanvas(FullScreenAd::kTemplate, parent, 100, false);
    root->rectTransform()->Stretch();
    // Transparent until the Apear clip raises it, so enabling the canvas does not flash the
    // finished picture.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    engine::GameObject* background = Stretched("Background", root);
    background->AddComponent<engine::Image>()->color = WithAlpha(kDeepNight, 0.86f);
    background->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    engine::GameObject* frame = Child("Frame", root, {0, 0}, {0, 0});
    // This size holds only until the downloaded picture sets its own.
    engine::GameObject* picture = Child("FullScreenAdImage", frame, {0, 0}, {640, 360});
    picture->AddComponent<engine::Image>()->preserveAspect = true;
    picture->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    // At the picture's top right corner, half outside it.
    engine::GameObject* close = engine::GameObject::CreateUI("FullScreenAdCloseButton", picture->transform());
    Place(close, {1, 1}, {0, 0}, {64, 64});
    Picture(close, "UI/circle", kNight);
    // A button receives taps only through a graphic that is a raycast target.
    close->GetComponent<engine::Image>()->raycastTarget = true;
    close->AddComponent<engine::Button>();
    root->AddComponent<engine::Animator>(AdAnimations());
    // Has to be part of the template, because Awake looks for it when FullScreenAd is added to the
    // finished object.
    root->AddComponent<AdsAnimationsController>();
    return root;
}
}  // namespace

void AdsCreator::Register() { OfferTemplate(FullScreenAd::kTemplate, BuildAd); }
