/*
 * Drives the lobby's timed visuals with coroutines that change alpha, scale, position or pictures
 * a step at a time. The canvas fades and slides in, and on leaving plays the movement backwards
 * until it destroys its own object. The status line cross-fades, counts down and then hands
 * control to a callback. The hill miniature runs through decoys and stops on a target that must
 * have been set before the draw ends. The widgets do not call one another, so their order is up to
 * the code that owns them.
 */
#include "modes/QuickGameLobbyWidgets.h"

#include <cmath>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/texts/LanguageController.h"
#include "engine/anim/Ease.h"
#include "engine/io/Utf8.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/hill/Hill.h"

using engine::Time;

// ---- canvas

void QuickGameCanvasAnimator::Start() {
    // The resting place is stored before anything moves the panel; TitleSlide takes the end point
    // of both directions from it.
    if (titlePanel) titlePlace_ = titlePanel->anchoredPosition;
    // Puts the corners and alphas in their starting pose at once, so that they are not seen in
    // another pose while the canvas is still fading in.
    OnCanvasAppearUpdate(0);
    StartCoroutine(Appear());
}

// Sets the pose for one progress value: 0 is the starting pose, 1 the final one. Content runs it
// from 0 to 1 on entering and from 1 to 0 on leaving. A corner going from x -200 to x 0 stands at
// -150 when v is 0.25.
void QuickGameCanvasAnimator::OnCanvasAppearUpdate(float v) {
    auto place = [v](engine::RectTransform* corner, engine::Vector3 from, engine::Vector3 to, float r0, float r1) {
        if (!corner) return;
        corner->anchoredPosition = {from.x + (to.x - from.x) * v, from.y + (to.y - from.y) * v};
        corner->setLocalEulerZ(r0 + (r1 - r0) * v);
    };
    place(lowerCorner, lowerCornerStartingPosition, lowerCornerFinalPosition, lowerCornerStartingRotation,
          lowerCornerFinalRotation);
    place(upperCorner, upperCornerStartingPosition, upperCornerFinalPosition, upperCornerStartingRotation,
          upperCornerFinalRotation);
    if (titleCanvasGroup) titleCanvasGroup->alpha = v;
    if (cancelButtonCanvasGroup) cancelButtonCanvasGroup->alpha = v;
}

engine::Routine QuickGameCanvasAnimator::Appear() {
    if (mainCanvasGroup) {
        mainCanvasGroup->alpha = 0;
        // Alpha rises by 5 per second, so a full fade takes about 0.2 s. The test of leaving_ ends
        // the loop early; without it this loop would raise the same alpha that Disappear is
        // lowering.
        while (mainCanvasGroup->alpha < 1 && !leaving_) {
            mainCanvasGroup->alpha = std::min(1.0f, mainCanvasGroup->alpha + 5 * Time::fixedDeltaTime());
            co_await engine::WaitForFixedUpdate{};
        }
    }
    // When the lobby is left during the fade, the entrance movement must not start on top of the
    // exit movement.
    if (leaving_) co_return;
    StartCoroutine(Content(0, 1));
    StartCoroutine(TitleSlide(true));
}

engine::Routine QuickGameCanvasAnimator::Content(float from, float to) {
    for (float t = 0; t < 0.8f;) {
        OnCanvasAppearUpdate(engine::EaseLerp(engine::Ease::easeOutQuart, from, to, t / 0.8f));
        co_await engine::NextFrame{};
        t += Time::deltaTime();
    }
    // The loop ends without drawing the pose for the full 0.8 s, so the exact end value is set
    // here.
    OnCanvasAppearUpdate(to);
}

engine::Routine QuickGameCanvasAnimator::TitleSlide(bool in) {
    if (!titlePanel) co_return;
    // Entering starts 80 units to the right of the resting place; leaving starts from the panel's
    // present x, wherever that is.
    float from = in ? titlePlace_.x + 80 : titlePanel->anchoredPosition.x;
    float to = in ? titlePlace_.x : titlePlace_.x + 80;
    for (float t = 0; t < 1;) {
        titlePanel->anchoredPosition.x = engine::EaseLerp(engine::Ease::easeOutExpo, from, to, t);
        co_await engine::NextFrame{};
        t += Time::deltaTime();
    }
    titlePanel->anchoredPosition.x = to;
}

void QuickGameCanvasAnimator::FadeOutWholeCanvas() {
    // A repeated call would start a second set of fades and slides on the same widgets and destroy
    // the object twice.
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(Disappear());
    StartCoroutine(Content(1, 0));
    StartCoroutine(TitleSlide(false));
}

// Counts alpha in a local variable, so the object is still removed, after the same delay, when
// there is no canvas group. It starts from the present alpha, so an unfinished fade-in goes down
// from where it stopped. From full alpha this takes about 0.2 s, less than the 0.8 s of Content,
// so the lobby is removed while its parts are still moving.
engine::Routine QuickGameCanvasAnimator::Disappear() {
    float alpha = mainCanvasGroup ? mainCanvasGroup->alpha : 1;
    while (alpha > 0) {
        alpha -= 5 * Time::fixedDeltaTime();
        if (mainCanvasGroup) mainCanvasGroup->alpha = std::max(0.0f, alpha);
        co_await engine::WaitForFixedUpdate{};
    }
    engine::Destroy(gameObject());
}

// ---- status line

void QuickGameActionText::Awake() {
    for (int i = 0; i < kFrames; ++i) {
        // The frame pictures are numbered with two digits, 00 to 38.
        std::string index = (i < 10 ? "0" : "") + std::to_string(i);
        sprites[i] = engine::SpriteLibrary::Load(path + "loading_circle" + index);
    }
}

void QuickGameActionText::ShowWaitingToStartGameMessage() {
    // The id is not cleared when the routine ends, so later calls are ignored even after the
    // countdown has finished.
    if (changingMessageCoroutine) return;
    changingMessageCoroutine = StartCoroutine(ChangeMessage());
}

// The old message is gone before the new one appears, and the countdown begins only when the new
// one is fully visible. A missing group just skips its half of the fade.
engine::Routine QuickGameActionText::ChangeMessage() {
    while (searchingForPlayers && searchingForPlayers->alpha > 0) {
        searchingForPlayers->alpha = std::max(0.0f, searchingForPlayers->alpha - 6 * Time::fixedDeltaTime());
        co_await engine::WaitForFixedUpdate{};
    }
    while (waitingToStart && waitingToStart->alpha < 1) {
        waitingToStart->alpha = std::min(1.0f, waitingToStart->alpha + 6 * Time::fixedDeltaTime());
        co_await engine::WaitForFixedUpdate{};
    }
    co_await Countdown();
}

engine::Routine QuickGameActionText::Countdown() {
    const float frame = kSeconds / kFrames;
    const double start = Time::time();
    // The circle moves on one picture per step of about 0.077 s (3 s / 39), while the number is
    // taken from the clock, so late waits do not add up in it: 1.2 s after the start, ceil(1.8)
    // shows 2.
    for (int i = 0; i < kFrames; ++i) {
        if (circleImage) circleImage->sprite = sprites[i];
        if (secondsNumber) {
            // Waits end on whole frames, so the last step may come late: it still shows 1.
            int left = std::max(1, static_cast<int>(std::ceil(kSeconds - static_cast<float>(Time::time() - start))));
            secondsNumber->text = std::to_string(left);
        }
        co_await engine::WaitForSeconds(frame);
    }
    // Runs once, after the last picture has had its full wait; an empty callback is skipped.
    if (actionAfterTimerEnd) actionAfterTimerEnd();
}

// ---- player card

void QuickGameAvatarSetup::Awake() {
    userPreferences = UserPreferences::FindHolder();
    nameBar = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "NameBar");
    nameText = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "Name");
    playerHead = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "PlayerHead");
    // The card stays invisible at zero scale until InitializeAvatar starts ScaleUp.
    transform()->setLocalScale({0, 0, 0});
}

std::string QuickGameAvatarSetup::FitTextOnNameBar(const std::string& name) {
    if (engine::Utf8::Utf16Length(name) < 15) return name;
    // A 14-unit name stays whole, while a 15-unit one becomes 13 units and three dots, so the
    // result is at most 16 units long.
    return engine::Utf8::TruncateUtf16(name, 13) + "...";
}

void QuickGameAvatarSetup::InitializeAvatar(const std::string& name, int gender, int helmetId) {
    // Looks again in case the holder was not found in Awake.
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    if (userPreferences && name == userPreferences->playerData.playerName && nameBar && localPlayerNameBarSprite)
        nameBar->sprite = localPlayerNameBarSprite;
    if (nameText) nameText->text = FitTextOnNameBar(name);
    // Gender 0 picks the male picture and any other value the female one: helmet 3 with gender 1
    // gives "SkinsMenu/shop_helmet_3_female".
    std::string head = "SkinsMenu/shop_helmet_" + std::to_string(helmetId) + (gender == 0 ? "_male" : "_female");
    // An unknown helmet shows the default head.
    if (playerHead) playerHead->sprite = engine::SpriteLibrary::Load(engine::SpriteLibrary::Exists(head) ? head : kDefaultHead);
    // A card can be filled again with new data; only the first call makes it grow.
    if (!playedScaleUpAnimation) {
        playedScaleUpAnimation = true;
        StartCoroutine(ScaleUp());
    }
}

engine::Routine QuickGameAvatarSetup::ScaleUp() {
    float scale = 0;
    while (scale < 1) {
        co_await engine::WaitForEndOfFrame{};
        scale += 6 * Time::fixedDeltaTime();
        transform()->setLocalScale({scale, scale, scale});
    }
}

// ---- hill lottery

std::array<std::string, 5> HillMiniatureLottery::DecoyNames(const std::string& language) {
    if (language == "Polish") return {"POLSKA", "NIEMCY", "FINLANDIA", "JAPONIA", "CZECHY"};
    if (language == "English") return {"POLAND", "GERMANY", "SUOMI", "JAPAN", "CZECH"};
    if (language == "German") return {"DEUTSCHLAND", "ÖSTERREICH", "FINNLAND", "JAPAN", "RUSSLAND"};
    if (language == "Czech") return {"ČESKO", "RAKOUSKO", "NĚMECKO", "ŠVÝCARSKO", "FINSKO"};
    if (language == "Finnish") return {"NORJA", "SLOVENIA", "SUOMI", "SAKSA", "TŠEKKI"};
    if (language == "Japanese") return {"日本", "オーストラリア", "フィンランド", "ポーランド", "ドイツ"};
    if (language == "Norwegian") return {"NORGE", "ØSTERRIKE", "SLOVENIA", "POLEN", "TYSKLAND"};
    if (language == "Russian") return {"РОССИЯ", "ШВЕЙЦАРИЯ", "ЧЕХИЯ", "СЛОВЕНИЯ", "ФИНЛЯНДИЯ"};
    if (language == "Slovenian") return {"NORVEŠKA", "SLOVENIJA", "FINSKA", "NEMČIJA", "POLJSKA"};
    return {"POLSKA", "DEUTSCHLAND", "SUOMI", "ČESKO", "NORVEŠKA"};
}

void HillMiniatureLottery::Awake() {
    hillMiniatureImage = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "HillMiniature");
    hillMiniatureStyleImage = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "HillMiniatureStyle");
    hillNameTextComponent = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "HillName");
    for (int i = 0; i < kPreviews; ++i) sprites.push_back(engine::SpriteLibrary::Load(pathToSprites + "vmr_hill_previews" + std::to_string(i)));
    // The random starting picture and name let miniatures drawn at the same time run through
    // different sequences.
    currentSprite = engine::Random::Range(0, kPreviews);
    // The names of the language the texts are shown in: a device language the game does not have
    // shows the English texts, and took the mixed names of the last row.
    LanguageController* texts = LanguageController::instance();
    hillNames = DecoyNames(
        texts ? texts->userLanguageString
              : std::string(engine::SystemLanguageName(engine::Platform::device().systemLanguage())));
    currentHillName = engine::Random::Range(0, 5);
}

// Only stores the target; nothing on screen changes until Lottery reads these fields at the end of
// the draw, so this has to be called before then.
void HillMiniatureLottery::SetTargetHill(const Hill& targetHill) {
    targetHillName = targetHill.name + " K-" + std::to_string(targetHill.constructionPoint);
    // Without its own preview picture the hill shows its menu miniature.
    targetBackgroundSprite = engine::SpriteLibrary::TryLoad(targetHill.hillPreviewBackground);
    if (!targetBackgroundSprite) targetBackgroundSprite = engine::SpriteLibrary::TryLoad("HillsMiniature/" + targetHill.sprite);
    targetStyleSprite = engine::SpriteLibrary::TryLoad(targetHill.hillPreviewStyle);
}

void HillMiniatureLottery::StartAnimatingLottery(float delay) { StartCoroutine(Lottery(delay)); }

std::shared_ptr<engine::Sprite> HillMiniatureLottery::GetNextSprite() {
    // Steps before reading, so the first picture shown is the one after the random start; after 16
    // it wraps to 0.
    currentSprite = (currentSprite + 1) % kPreviews;
    return sprites[currentSprite];
}

std::string HillMiniatureLottery::GetNextHillName() {
    currentHillName = (currentHillName + 1) % 5;
    return hillNames[currentHillName];
}

engine::Routine HillMiniatureLottery::Lottery(float delay) {
    co_await engine::WaitForSeconds(delay);
    float scale = 0;
    while (scale < 1) {
        scale += 6 * Time::fixedDeltaTime();
        transform()->setLocalScale({scale, scale, scale});
        co_await engine::WaitForFixedUpdate{};
    }
    AudioController* audio = AudioController::instance();
    if (audio) audio->Play("snd_quick_game_loop");
    // The draw is counted in frames, so its length follows the frame rate. The picture changes on
    // each of the 90 frames, the name on every sixth (90, 84 and so on down to 6), which makes 15
    // changes and shows each of the five names three times.
    for (int counter = kDrawFrames; counter > 0; --counter) {
        if (hillMiniatureImage) hillMiniatureImage->sprite = GetNextSprite();
        if (counter % 6 == 0 && hillNameTextComponent) hillNameTextComponent->text = GetNextHillName();
        co_await engine::NextFrame{};
    }
    if (hillNameTextComponent) hillNameTextComponent->text = targetHillName;
    if (hillMiniatureImage) hillMiniatureImage->sprite = targetBackgroundSprite;
    if (hillMiniatureStyleImage) {
        hillMiniatureStyleImage->sprite = targetStyleSprite;
        // Without a style picture the image keeps the colour it had, so an image with no sprite is
        // not turned white.
        if (targetStyleSprite) hillMiniatureStyleImage->color = engine::Color::white();
    }
    // Set after the name and pictures, so code that sees it true finds the target already on show.
    settled = true;
    if (audio) audio->Play("snd_quick_game_choosen");
}
