/*
 * Builds the team level-up window and fills it from the player record and the last team award.
 * Register offers Build as the template. Build creates the object tree, hands its texts and flag
 * image to the TeamLevelUp component and attaches the animator. Fill then copies the figures into
 * the component, writes them to the widgets and clears the award in the global state. The
 * animation clips find their targets by object path, so names in Build and in Animations have to
 * change together.
 */
#include "team/TeamLevelUp.h"

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/effects/SkeletonGraphic.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuScene.h"
#include "menu/popups/ProgressPopUpTemplates.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamExp.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Three states drive the window: Appear plays once, Idle2 loops until the FadeOut trigger, and
// FadeOut ends with an event. An empty path means the root, and other paths are child names below
// it, so renaming "Panel", "Badge" or "BigLevelText" in Build would leave curves without a target.
std::shared_ptr<const engine::AnimatorController> Animations() {
    auto appear = engine::AnimationClip::Make("Appear", 0.45f);
    // The panel grows from 0.82 past full size to 1.04 and settles at 1 by 0.32 s, while the
    // fade-in is already done at 0.18 s.
    appear->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.18f, 1}})
        .Curve("Panel", "localScale.x", {{0, 0.82f}, {0.22f, 1.04f}, {0.32f, 1}})
        .Curve("Panel", "localScale.y", {{0, 0.82f}, {0.22f, 1.04f}, {0.32f, 1}});
    auto idle = engine::AnimationClip::Make("Idle2", 2, true);
    // The first and last keys are equal, so the loop restarts without a visible jump.
    idle->Curve("Panel/Badge/BigLevelText", "localScale.x", {{0, 1}, {1, 1.06f}, {2, 1}})
        .Curve("Panel/Badge/BigLevelText", "localScale.y", {{0, 1}, {1, 1.06f}, {2, 1}});
    auto fade = engine::AnimationClip::Make("FadeOut", 0.3f);
    fade->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.3f, 0}})
        .Curve("Panel", "localScale.x", {{0, 1}, {0.3f, 0.9f}})
        .Curve("Panel", "localScale.y", {{0, 1}, {0.3f, 0.9f}})
        .Event(0.3f, "EndAnimation");
    auto c = std::make_shared<engine::AnimatorController>();
    c->Trigger("FadeOut")
        .State("Appear", appear)
        .State("Idle2", idle)
        .State("FadeOut", fade)
        .Transition("Appear", "Idle2")
        .ExitTime(1)
        .AnyState("FadeOut")
        .When("FadeOut");
    return c;
}

// The text starts empty and ignores pointer hits, so it cannot take a click meant for something
// beneath it.
engine::Text* Figure(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, int fontSize, engine::Color color,
                     engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = UiWidgets::Label(UiWidgets::Child(name, parent, at, size), "", fontSize, color, true, anchor);
    text->raycastTarget = false;
    return text;
}

// Only the figure is returned, since it is the part Fill changes; icon and caption stay as built.
// The name serves the text, and the panel around it gets "Row" appended.
engine::Text* RewardRow(GameObject* card, const std::string& name, Vector2 at, const std::string& sprite,
                        const std::string& caption) {
    using namespace UiWidgets;
    GameObject* row = Panel(name + "Row", card, at, {380, 78}, kCard);
    row->GetComponent<engine::Image>()->raycastTarget = false;
    Emblem(Child("Icon", row, {-150, 0}, {58, 58}), sprite);
    engine::Text* figure = Figure(row, name, {-50, 0}, {120, 60}, 40, kInk, engine::TextAnchor::MiddleLeft);
    Label(Child("Caption", row, {100, 0}, {160, 50}), caption, 21, kMuted, true, engine::TextAnchor::MiddleRight, 14)
        ->raycastTarget = false;
    return figure;
}

GameObject* Build(engine::Transform*) {
    using namespace UiWidgets;
    GameObject* root = ScreenCanvas("UI_TeamLevelUp", nullptr, ProgressPopUpTemplates::kQueueOrder);
    root->rectTransform()->Stretch();
    // The root starts transparent and the Appear clip raises its alpha, so the window does not
    // flash at full strength before the animation begins.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Dimmer(root, "Dim");
    const Vector2 size{780, 520};
    GameObject* card = Panel("Panel", root, {0, 0}, size, kSnow);
    // Positions count from the card's centre: for a height of 520 the header sits at 210 and
    // covers 168 to 252, with the accent band just below it at 164.
    GameObject* header = Panel("Header", card, {0, size.y / 2 - 50}, {size.x - 16, 84}, kNight);
    header->GetComponent<engine::Image>()->raycastTarget = false;
    Band(card, size.y / 2 - 96, size.x - 16, kAccent);
    Label(Child("TitleText", header, {0, 0}, {size.x - 80, 64}), Text("TeamLevelUp_Title"), 40, kSnow, true)->raycastTarget = false;

    GameObject* badge = Child("Badge", card, {-200, -10}, {200, 200});
    GameObject* shine = Child(TeamLevelUp::kShineName, badge, {0, 0}, {10, 10});
    shine->AddComponent<engine::SkeletonAnimation>()->Initialize(ProgressPopUpTemplates::ShineSkeleton());
    shine->AddComponent<engine::SkeletonGraphic>();
    Emblem(Child("Ring", badge, {0, 0}, {212, 212}), "UI/circle", kGold);
    // The disc is 22 units narrower than the ring behind it, which leaves a gold rim 11 units
    // wide.
    Emblem(Child("Disc", badge, {0, 0}, {190, 190}), "UI/circle", kBlue);
    // The component is added before the texts exist so that each one can be stored in its field as
    // it is made.
    auto* popUp = root->AddComponent<TeamLevelUp>();
    popUp->bigLevelText = Figure(badge, "BigLevelText", {0, 4}, {180, 120}, 104, kSnow);

    auto* flag = Child("TeamFlag", card, {40, 128}, {54, 36})->AddComponent<engine::Image>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    popUp->teamFlag = flag;
    popUp->teamName = Figure(card, "TeamNameText", {200, 128}, {250, 44}, 28, kInk, engine::TextAnchor::MiddleLeft);
    popUp->smallLevelText = Figure(card, "SmallLevelText", {170, 66}, {380, 64}, 56, kInk);
    popUp->coinsPrizeText = RewardRow(card, "CoinsPrizeText", {170, -20}, "coin_new", Text("PopUp_Coins"));
    popUp->gemsPrizeText = RewardRow(card, "GemsPrizeText", {170, -106}, "gem", Text("PopUp_SkillPoints"));
    // The button keeps a Ref to the window and tests it on click, before OnButtonClick is called.
    engine::Ref<TeamLevelUp> self = popUp;
    Button("TeamLevelUpOkButton", card, {0, -200}, {280, 74}, kAccent, Text("MainMenu_Ok"), kSnow, [self] {
        if (self) self->OnButtonClick();
    });
    root->AddComponent<engine::Animator>(Animations());
    return root;
}

// The main menu after a team competition that took the team from level 3 to 5.
void BuildPreview() {
    // The preview can start without the usual objects, so the player record is created when none
    // is found and loaded before it is changed.
    if (!UserPreferences::FindHolder()) GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    UserPreferences* holder = UserPreferences::FindHolder();
    holder->EnsureLoaded();
    CompetitionTeamData& team = holder->playerData.teamData;
    // An existing team name is kept, but flag and level are overwritten in the loaded record.
    if (team.teamName.empty()) team.teamName = "BLUE EAGLES";
    team.teamFlag = CompetitionTeamFlags::Current().GetFlagData(TeamFlag::Norway);
    team.teamLevel = 5;
    Globals* g = Globals::instance();
    if (!g->teamExpInfo) g->teamExpInfo = std::make_shared<TeamExp>();
    // These figures make the window show "+900" coins and "+4" gems. They are set before the main
    // menu is built, because its progress queue opens the window.
    g->teamExpInfo->levelGained = 2;
    g->teamExpInfo->moneyGainedFromLevel = 900;
    MainMenuScene::Build();
}

}  // namespace

void TeamLevelUp::Register() {
    UiWidgets::OfferTemplate(kTemplate, Build);
    engine::Engine::RegisterScene(kPreviewScene, BuildPreview);
}

// Reads the award first and clears it last, so the component's own fields keep what is shown. A
// second call would find an empty award and write "+0" in both reward rows.
void TeamLevelUp::Fill() {
    Globals* g = Globals::instance();
    if (UserPreferences* holder = UserPreferences::FindHolder()) {
        const CompetitionTeamData& team = holder->playerData.teamData;
        TeamName = team.teamName;
        // The flag is looked up again by type, and a missing entry or sprite leaves the pointer
        // null.
        auto flag = team.teamFlag ? CompetitionTeamFlags::Current().GetFlagData(team.teamFlag->type) : std::nullopt;
        TeamFlag = flag ? engine::SpriteLibrary::TryLoad(flag->curvedSprite) : nullptr;
        Level = team.teamLevel;
    }
    if (g->teamExpInfo) {
        Coins = g->teamExpInfo->moneyGainedFromLevel;
        // Each gained level counts for two gems, so a rise from level 3 to 5 shows 4.
        Gems = 2 * g->teamExpInfo->levelGained;
    }
    if (teamName) teamName->text = TeamName;
    if (teamFlag) {
        teamFlag->sprite = TeamFlag;
        // The whole object is hidden when there is no sprite, so no empty image box appears beside
        // the name.
        teamFlag->gameObject()->SetActive(TeamFlag != nullptr);
    }
    if (bigLevelText) bigLevelText->text = std::to_string(Level);
    if (smallLevelText) smallLevelText->text = std::to_string(Level) + "!";
    if (coinsPrizeText) coinsPrizeText->text = "+" + std::to_string(Coins);
    if (gemsPrizeText) gemsPrizeText->text = "+" + std::to_string(Gems);
    if (g->teamExpInfo) {
        // All four figures of the award are cleared, including experience and place money, which
        // this window does not show.
        g->teamExpInfo->expGained = 0;
        g->teamExpInfo->moneyGainedFromPosition = 0;
        g->teamExpInfo->moneyGainedFromLevel = 0;
        g->teamExpInfo->levelGained = 0;
    }
}
