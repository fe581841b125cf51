/*
 * Builds the development room entirely in code: the stage with the preview jumper, the top bar,
 * the player data card, and the panels opened from it. Register ties scene names and template
 * paths to builder functions, which run only when the engine loads the scene or instantiates the
 * path. Builders create objects, add components and fill in their fields; the behaviour lives in
 * those components. The order of creation matters in many places, because a component may look up
 * its neighbours when it wakes and because later siblings draw over earlier ones. A second scene
 * reuses the stage to show a single trail.
 */
#include "character/room/DevelopmentRoom.h"

#include <cmath>
#include <string>

#include "character/ItemsDataController.h"
#include "character/PlayerDevelopementAnimationsController.h"
#include "character/PlayerDevelopementSkeletonAttachmentController.h"
#include "character/PlayerDevelopementTrailsController.h"
#include "character/room/BuyingParticlesController.h"
#include "character/room/PopUpNoCards.h"
#include "character/room/SkinGrids.h"
#include "character/room/UISetsPanel.h"
#include "character/room/UIBuySkinButton.h"
#include "engine/anim/ParticleSystemForceField.h"
#include "jump/jumper/JumperSkeletonAnimationsController.h"
#include "character/room/DevelopmentPanels.h"
#include "character/room/InfoAboutBarData.h"
#include "character/room/PlayerDataPanel.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/GetMoney.h"
#include "core/texts/GetPoints.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/SelfRunningEffects.h"
#include "core/ui/UiWidgets.h"
#include "core/ui/WidgetAnimations.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/jumper/JumperLooks.h"

namespace {

using namespace UiWidgets;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kSkillBlue{0.16f, 0.55f, 0.95f, 1};
constexpr Color kEquipmentOrange{0.98f, 0.55f, 0.14f, 1};
constexpr Color kSocket{0.83f, 0.87f, 0.93f, 1};
constexpr Color kCoinGold{1.0f, 0.78f, 0.2f, 1};

engine::Image* Picture(GameObject* o, const std::string& sprite, Color color = Color::white()) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load(sprite);
    image->color = color;
    // Decoration takes no clicks, or an icon lying on a button would swallow the press meant for
    // it.
    image->raycastTarget = false;
    return image;
}

engine::Image* Disc(const std::string& name, GameObject* parent, Vector2 at, float size, Color color) {
    return Picture(Child(name, parent, at, {size, size}), "UI/circle", color);
}

// Turns a component method into a click handler. The object is held by a checked reference and the
// component is looked up at click time, so a click after the object is gone does nothing.
template <class T>
std::function<void()> Call(GameObject* o, void (T::*fn)()) {
    engine::Ref<GameObject> ref = o;
    return [ref, fn] {
        if (ref)
            if (auto* t = ref->GetComponentInChildren<T>()) (t->*fn)();
    };
}

// A canvas of its own whose whole content fades and slides (the panels and the data panel).
GameObject* PanelCanvas(const std::string& name, int order) {
    GameObject* root = ScreenCanvas(name, nullptr, order);
    root->rectTransform()->Stretch();
    // Starting at alpha 0 also sets the state of the slide animation, which reads its progress
    // from this value: 0 means hidden, so showOnStart has something to play.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    return root;
}

// The coin and the skill-point sign, drawn: a gold disc with a rim, a blue star-like disc.
void CoinIcon(GameObject* parent, Vector2 at, float size) {
    // The face is 78% of the rim and is created second, so it draws on top: at size 40 a 31.2 disc
    // leaves a rim of 4.4 all round.
    Disc("CoinIcon", parent, at, size, {0.85f, 0.6f, 0.1f, 1});
    Disc("CoinFace", parent, at, size * 0.78f, kCoinGold);
}
void PointIcon(GameObject* parent, Vector2 at, float size) {
    Disc("PointIcon", parent, at, size, {0.08f, 0.36f, 0.75f, 1});
    Disc("PointFace", parent, at, size * 0.78f, kSkillBlue);
    Label(Child("PointPlus", parent, at, {size, size}), "+", static_cast<int>(size * 0.8f), kSnow, true);
}

// A full bar glows: its halo breathes in the bar's colour once no price is left.
class LevelBarGlow : public engine::Component {
public:
    engine::Ref<InfoAboutBarData> bar;
    engine::Ref<engine::Image> halo;
    Color color;
    void Update() override {
        if (!bar || !halo) return;
        // The bar is full when its level reaches the number of prices: with eight prices, level 8.
        // A bar that has no field bound yet counts as not full.
        bool full = bar->field && bar->Level() >= static_cast<int>(bar->prices.size());
        // The alpha swings between 0.30 and 0.80, one breath taking about 2.1 s (2π / 3).
        float pulse = 0.55f + 0.25f * std::sin(static_cast<float>(engine::Time::time()) * 3.0f);
        halo->color = {color.r, color.g, color.b, full ? pulse : 0.0f};
    }
};

// ---- the room's fixed objects

void BuildStage() {
    DevelopmentRoom::BuildBackdrop({-4.8f, -2.9f, 0});

    GameObject* jumper = GameObject::Create("MainSkeletonCharacter");
    jumper->transform()->setPosition({-4.8f, -2.9f, 0});
    jumper->transform()->setLocalScale({2.4f, 2.4f, 1});
    auto* skeleton = jumper->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(JumperLooks::SkeletonData());
    // Above the backdrop, whose orders run from -10 to -6, and below the purchase fireworks at 6.
    jumper->AddComponent<engine::SkeletonRenderer>()->sortingOrder = 2;
    // If the skeleton data didn't load there is no animation state to set; the rest of the stage
    // is still built.
    if (skeleton->valid() && skeleton->state()) skeleton->state()->SetAnimation(0, "stand_idle", true);
    jumper->AddComponent<PlayerDevelopementSkeletonAttachmentController>()->SetCurrentPlayerSkin();
    jumper->AddComponent<SetPlayerSkin>();
    DevelopmentRoom::AddPreview(*jumper);
    // The same x as the jumper and 4.5 units above its feet (1.6 against -2.9).
    BuyingParticlesController::Build({-4.8f, 1.6f, 0});
}

void BuildTopBar(GameObject* canvas, GameObject* backAction) {
    GameObject* top = Panel("TopBar", canvas, {0, 318}, {1256, 74}, {kNight.r, kNight.g, kNight.b, 0.92f});
    // The arrow goes through the back stack instead of leaving the room directly, so it follows
    // the same path as the device's back key.
    GameObject* back = Button("BackButton", top, {-588, 0}, {58, 58}, kNightLight, "<", kSnow,
                              Call<UIPlayerDevelopementPanelBackAction>(backAction, &UIPlayerDevelopementPanelBackAction::ForceBackAction));
    back->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    back->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    GameObject* title = Child("Title", top, {-230, 0}, {600, 52});
    // The text is added before UITitlePanel, whose Awake looks for it on the same object. It
    // starts empty, and the first panel title then appears without a fade.
    Label(title, "", 34, kSnow, true, engine::TextAnchor::MiddleLeft)->resizeTextForBestFit = false;
    title->AddComponent<UITitlePanel>();

    canvas->AddComponent<MoneyAndPointsUpdater>();
    GameObject* coins = Panel("MoneyCounter", top, {300, 0}, {230, 54}, kNightLight);
    CoinIcon(coins, {-88, 0}, 40);
    GameObject* money = Child("MoneyText", coins, {26, 0}, {160, 44});
    Label(money, "", 28, kSnow, true, engine::TextAnchor::MiddleRight);
    money->AddComponent<GetMoney>();
    // The counters sit side by side: the coins span 185 to 415 and the points 425 to 615, leaving
    // a gap of 10 and staying inside the bar's half width of 628.
    GameObject* points = Panel("PointsCounter", top, {520, 0}, {190, 54}, kNightLight);
    PointIcon(points, {-68, 0}, 40);
    GameObject* pointsText = Child("PointsText", points, {22, 0}, {120, 44});
    Label(pointsText, "", 28, kSnow, true, engine::TextAnchor::MiddleRight);
    pointsText->AddComponent<GetPoints>();
}

// A ring of progress around a centre: the track and the fill from the top.
UICircleProgress* Ring(GameObject* parent, Vector2 at, float size, Color color) {
    engine::Image* track = Picture(Child("RingTrack", parent, at, {size, size}), "UI/rank_ring", {0.84f, 0.88f, 0.94f, 1});
    (void)track;
    engine::Image* fill = Picture(Child("RingFill", parent, at, {size, size}), "UI/rank_ring", color);
    // Only a filled image can show part of the ring; the track below it stays whole, so the
    // missing share remains visible.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    auto* ring = fill->gameObject()->AddComponent<UICircleProgress>();
    ring->progressImage = fill;
    return ring;
}

// The text areas are left-aligned and share one left edge, x -250 in a button whose own edge is at
// -270. The empty string passed to Button leaves the captions to the labels added here.
void BigButton(GameObject* parent, const std::string& name, Vector2 at, Color color, const std::string& caption,
               const std::string& hint, std::function<void()> onClick) {
    GameObject* b = Button(name, parent, at, {540, 70}, color, "", kSnow, std::move(onClick));
    Label(Child("Caption", b, {-60, 11}, {380, 38}), caption, 28, kSnow, true, engine::TextAnchor::MiddleLeft);
    Label(Child("Hint", b, {-60, -18}, {380, 24}), hint, 18, {1, 1, 1, 0.85f}, false, engine::TextAnchor::MiddleLeft);
    Label(Child("Arrow", b, {230, 0}, {50, 50}), ">", 40, kSnow, true);
}

void BuildDataPanel() {
    // Order 22 puts the card above the top bar's canvas (20) and below the panels opened from it
    // (24).
    GameObject* root = PanelCanvas("UI_PlayerDataPanel", 22);
    GameObject* card = Panel("DataCard", root, {300, -24}, {600, 590}, kSnow);
    Panel("Band", card, {0, 287}, {560, 8}, kBlue);
    GameObject* name = Child("PlayerName", card, {0, 240}, {540, 56});
    Label(name, "", 38, kInk, true);
    name->AddComponent<UISetPlayerName>();

    // Level ring with the level's number, and the rank badge with its ring and name.
    auto* level = card->AddComponent<UISetPlayerLevel>();
    level->levelProgress = Ring(card, {-140, 128}, 140, kAccent);
    GameObject* number = Child("LevelNumber", card, {-140, 128}, {110, 64});
    level->playerLevelText = Label(number, "1", 52, kInk, true);

    auto* rank = card->AddComponent<UISetPlayerRank>();
    rank->rankedProgress = Ring(card, {140, 128}, 140, kBlue);
    GameObject* badge = Child("RankIcon", card, {140, 128}, {96, 96});
    rank->rankedImage = Picture(badge, "RanksImages/rank_unranked");
    GameObject* rankName = Child("RankName", card, {140, 38}, {260, 34});
    rank->rankNameText = Label(rankName, "", 26, kInk, true);
    Label(Child("LevelTitle", card, {-140, 38}, {260, 34}), Text("Dev_Level"), 26, kInk, true);

    GameObject* distanceRow = Panel("DistanceRow", card, {0, -22}, {540, 58}, {0.92f, 0.95f, 0.99f, 1});
    Label(Child("DistanceCaption", distanceRow, {-110, 0}, {300, 40}), Text("Dev_DistanceFlown"), 24, kMuted, true,
          engine::TextAnchor::MiddleLeft);
    GameObject* distance = Child("TravelDistance", distanceRow, {140, 0}, {230, 44});
    Label(distance, "0", 30, kInk, true, engine::TextAnchor::MiddleRight);
    distance->AddComponent<UISetTravelDistance>();

    // The whole card slides; the canvas and its group fade with it.
    auto* slide = root->AddComponent<UIPlayerDevelopementPanelAnimation>();
    // The animation's Awake takes the rect of its own object, which here is the full-screen root;
    // naming the card makes the card move instead.
    slide->panelRect = card->rectTransform();
    // These positions take over from the one the card was built with. At y -16 the top edge of the
    // 590-high card is at 279, just under the top bar's lower edge at 281.
    slide->showPosition = {300, -16};
    slide->hidePosition = {250, -26};
    root->AddComponent<UIPlayerDataPanel>();
    // The three buttons are 78 apart and 70 high, which leaves gaps of 8. The last ends at -289,
    // inside the card's lower edge at -295.
    BigButton(card, "OutfitsButton", {0, -98}, kAccent, Text("Dev_Outfits"), Text("Dev_OutfitsHint"),
              Call<UIPlayerDataPanel>(root, &UIPlayerDataPanel::OnOutfitsButtonPressed));
    BigButton(card, "SkillsButton", {0, -176}, kSkillBlue, Text("Dev_Skills"), Text("Dev_SkillsHint"),
              Call<UIPlayerDataPanel>(root, &UIPlayerDataPanel::OnSkillsButtonPressed));
    BigButton(card, "EquipmentButton", {0, -254}, kBlue, Text("Dev_Equipment"), Text("Dev_EquipmentHint"),
              Call<UIPlayerDataPanel>(root, &UIPlayerDataPanel::OnEquipmentsButtonPressed));
}

// The basics come first because what follows relies on them: the back action finds its BackManager
// through Globals and takes its snapshot from the loaded preferences.
void BuildRoom() {
    DevelopmentRoom::AddSceneBasics();
    // The bottom handler of the back stack, before any panel.
    GameObject* backAction = GameObject::Create("BackAction");
    backAction->AddComponent<UIPlayerDevelopementPanelBackAction>();
    BuildStage();
    GameObject* canvas = ScreenCanvas("UI_DevelopmentCanvas", nullptr, 20);
    canvas->rectTransform()->Stretch();
    BuildTopBar(canvas, backAction);
    BuildDataPanel();
}

// The development view "TrailPreview": the room's stage with the preview wearing one trail.
engine::Setting<int>& TrailSetting() {
    static engine::Setting<int> s("trailPreview.trail", 3);
    return s;
}
engine::Setting<bool>& BlackSetting() {
    static engine::Setting<bool> s("trailPreview.black", false);
    return s;
}
// The comma expression calls both functions while this file's globals are initialised, so the
// settings exist before anything asks for their values.
[[maybe_unused]] const bool declaredAtStart = (TrailSetting(), BlackSetting(), true);

// Sets up only what the stage needs: preferences, item data and the preview, with no canvas,
// curtain or back action. An existing preferences object is reused.
void BuildTrailPreview() {
    if (!UserPreferences::FindHolder())
        GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    UserPreferences::FindHolder()->EnsureLoaded();
    GameObject::Create("ItemsDataController")->AddComponent<ItemsDataController>();
    BuildStage();
    auto* trails = engine::FindObjectOfType<PlayerDevelopementTrailsController>();
    if (!trails) return;
    trails->ShowTrails(TrailSetting().Get());
    // Comes after ShowTrails, so that there is a chosen trail to blacken.
    if (BlackSetting().Get()) trails->SetTrailsBlack();
}

// ---- the panels opened from the data panel

GameObject* PanelTemplate(const std::string& name, Vector2 cardSize, GameObject** cardOut) {
    GameObject* root = PanelCanvas(name, 24);
    GameObject* card = Panel("Card", root, {175, -24}, cardSize, kSnow);
    // Must be on the root before the panel component is added: UIDevelopementPanel::Awake looks
    // for it on the same object, and without it a panel neither fades nor reacts to the back key.
    auto* anim = root->AddComponent<CanvasPanelAnimation>();
    anim->content = card->rectTransform();
    anim->visibleAnchoredPosition = {175, -24};
    // Hidden means 60 to the right and 10 below the visible place.
    anim->hidedAnchoredPosition = {235, -34};
    anim->animationTime = 0.3f;
    // A hidden panel is thrown away, so each opening builds a fresh one from the template.
    anim->destroyOnHide = true;
    *cardOut = card;
    return root;
}

GameObject* BuildOutfits() {
    GameObject* card = nullptr;
    GameObject* root = PanelTemplate("UI_OutfitsPanel", {900, 580}, &card);
    auto* panel = root->AddComponent<UIOutfitsPanel>();
    (void)panel;
    // One row per button. A non-zero part is cast to SkinParts for the counter, so these numbers
    // must agree with that enum. The 250 by 230 tiles are placed 280 apart across and 260 down,
    // leaving gaps of 30 both ways.
    struct Entry {
        const char* name;
        const char* text;
        void (UIOutfitsPanel::*call)();
        int part;  // 0: sets
        const char* icon;
        Vector2 at;
        Color color;
    } entries[] = {{"HelmetsButton", "Dev_Helmets", &UIOutfitsPanel::OnHelmetsButtonPressed, 1, "SkinsMenu/shop_helmet_3_male", {-280, 120}, kBlue},
                   {"SuitsButton", "Dev_Suits", &UIOutfitsPanel::OnSuitsButtonPressed, 2, "SkinsMenu/shop_torso_3", {0, 120}, kBlue},
                   {"SkisButton", "Dev_Skis", &UIOutfitsPanel::OnSkisButtonPressed, 3, "SkinsMenu/shop_foot_3", {280, 120}, kBlue},
                   {"TrailsButton", "Dev_Trails", &UIOutfitsPanel::OnTrailsButtonPressed, 4, "SkinsMenu/shop_trail_3", {-140, -140}, kSkillBlue},
                   {"SetsButton", "Dev_Sets", &UIOutfitsPanel::OnSetsButtonPressed, 0, "SkinsMenu/shop_set_3", {140, -140}, kAccent}};
    for (const Entry& e : entries) {
        GameObject* b = Button(e.name, card, e.at, {250, 230}, e.color, "", kSnow, Call<UIOutfitsPanel>(root, e.call));
        Label(Child("Caption", b, {0, 50}, {220, 44}), Text(e.text), 30, kSnow, true);
        Disc("IconBack", b, {0, -14}, 92, {1, 1, 1, 0.28f});
        engine::Image* icon = Picture(Child("Icon", b, {0, -14}, {84, 84}), e.icon);
        icon->preserveAspect = true;
        GameObject* count = Panel("Count", b, {0, -82}, {130, 40}, {1, 1, 1, 0.9f});
        // The text is a placeholder until the counter's Start writes the real numbers.
        auto* text = Label(Child("CountText", count, {0, 0}, {120, 34}), "0/0", 24, kInk, true);
        if (e.part == 0) {
            count->AddComponent<UISetsProgress>()->outfitProgressText = text;
        } else {
            auto* progress = count->AddComponent<UIOutfirstProgress>();
            // Assigned after the component is added; the counter's first refresh waits for Start,
            // so it sees this part and not the default.
            progress->targetSkinParts = static_cast<SkinParts>(e.part);
            progress->outfitProgressText = text;
        }
    }
    return root;
}

// The field name does three jobs in BuildBar: it names the bar's objects, selects the field of the
// record and selects the section of the price asset. Renaming one means keeping all three in step.
struct BarSpec {
    const char* field;
    const char* text;
};
constexpr BarSpec kSkills[] = {{"jumpLevel", "Dev_JumpLevel"},       {"flightLevel", "Dev_FlightLevel"},
                               {"landingLevel", "Dev_LandingLevel"}, {"styleLevel", "Dev_StyleLevel"},
                               {"luckyWindLevel", "Dev_LuckyWindLevel"}, {"negotiationsLevel", "Dev_NegotiationsLevel"}};
constexpr BarSpec kEquipment[] = {{"skiesLevel", "Dev_SkiesLevel"},     {"goggleLevel", "Dev_GoggleLevel"},
                                  {"helmetLevel", "Dev_HelmetLevel"},   {"glovesLevel", "Dev_GlovesLevel"},
                                  {"skiSuitLevel", "Dev_SkiSuitLevel"}, {"bootsLevel", "Dev_BootsLevel"}};
// Only the number of sockets drawn. When a bar counts as full depends on its price list, so a
// different number of levels needs this changed as well.
constexpr int kSockets = 8;

// The bar's icon: a disc with the first letter of its name, in the bar's colour.
void BuildBar(GameObject* card, const BarSpec& spec, float y, InfoAboutBarData::BarType type) {
    bool skill = type == InfoAboutBarData::BarType::SKILL;
    Color color = skill ? kSkillBlue : kEquipmentOrange;
    std::string name = std::string(spec.field) + "Bar";
    // Created before the bar, so it draws behind it, and 12 larger each way, so a rim of 6 shows
    // all round. Its alpha stays 0 until LevelBarGlow lights it.
    GameObject* halo = Panel(name + "Glow", card, {0, y}, {882, 86}, {color.r, color.g, color.b, 0});
    GameObject* bar = Panel(name, card, {0, y}, {870, 74}, {0.93f, 0.95f, 0.99f, 1});
    Disc("Icon", bar, {-396, 0}, 56, color);
    std::string caption = Text(spec.text);
    Label(Child("IconLetter", bar, {-396, 0}, {56, 56}), caption.empty() ? "" : caption.substr(0, 1), 30, kSnow, true);
    Label(Child("Name", bar, {-290, 0}, {150, 50}), caption, 20, kInk, true, engine::TextAnchor::MiddleLeft, 14)
        ->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // The sockets; the points pop in over them under the middle part.
    GameObject* middle = Child(name + "_MiddlePart", bar, {52, 0}, {66.0f * kSockets, 60});
    GameObject* sockets = Child("Sockets", bar, {52, 0}, {66.0f * kSockets, 60});
    for (int i = 0; i < kSockets; ++i) {
        // From the left edge of the 528-wide strip the centres are at 22, 88 and so on up to 484;
        // taking off half the width gives -242 for the first and 220 for the last.
        GameObject* socket = Disc("Socket" + std::to_string(i), sockets, {66.0f * i + 22 - 33.0f * kSockets, 0}, 40, kSocket)->gameObject();
        // Each socket goes to the head of the list, so they end in reverse order. They are 40 wide
        // and 66 apart, so none covers another.
        socket->transform()->SetSiblingIndex(0);
    }
    // Moves the sockets in front of the middle part in the sibling order, so they draw below the
    // points placed there.
    sockets->transform()->SetSiblingIndex(middle->transform()->GetSiblingIndex());
    // Large enough for the 120 by 56 price button.
    Child(name + "_RightPart", bar, {370, 0}, {120, 58});
    auto* info = bar->AddComponent<InfoAboutBarData>();
    // These must be filled in before the panel's InitializeJumper reaches the bars. Open calls
    // that after the template has been built, so setting them here is early enough.
    info->fieldName = spec.field;
    info->fileName = DevelopmentRoom::kPriceAsset;
    info->sectionToRead = spec.field;
    info->barType = type;
    auto* glow = bar->AddComponent<LevelBarGlow>();
    glow->bar = info;
    glow->halo = halo->GetComponent<engine::Image>();
    glow->color = color;
}

// Takes exactly six bars; a table of another length doesn't compile. type and skills must agree,
// since type sets the bars' colour and kind while skills picks the heading and the panel
// component.
GameObject* BuildBarsPanel(const char* name, const BarSpec (&bars)[6], InfoAboutBarData::BarType type, bool skills) {
    GameObject* card = nullptr;
    GameObject* root = PanelTemplate(name, {900, 580}, &card);
    Label(Child("Heading", card, {0, 252}, {840, 44}), Text(skills ? "Dev_Skills" : "Dev_Equipment"), 32, kInk, true);
    // Rows run from 184 down to -236 in steps of 84. With its glow the last one reaches -279,
    // inside the card's edge at -290.
    for (int i = 0; i < 6; ++i) BuildBar(card, bars[i], 184 - 84.0f * i, type);
    // Open searches the template for the exact class it was asked for, so the wrong component here
    // would make it report a missing template.
    if (skills)
        root->AddComponent<UISkillsPanel>();
    else
        root->AddComponent<UIEquipmentPanel>();
    return root;
}

GameObject* BuildPoint(bool skill) {
    GameObject* point = GameObject::CreateUI(skill ? "UI_Bar_Point_Skill" : "UI_Bar_Point_Equipment");
    auto* rect = point->rectTransform();
    // Anchored to the middle of the parent's left edge, so a point's x counts from there: x 22
    // lands on the first socket and 88 on the second.
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->sizeDelta = {40, 40};
    Color color = skill ? kSkillBlue : kEquipmentOrange;
    Picture(point, "UI/circle", color);
    Disc("Shine", point, {-6, 6}, 14, {1, 1, 1, 0.7f});
    auto* anim = point->AddComponent<UIBarPoint>();
    anim->animationTime = InfoAboutBarData::kPointAppearTime;
    return point;
}

// Only the look is made here: the price reads 0 and no click handler is attached, so whoever
// instantiates the button has to supply both.
GameObject* BuildPriceButton(bool skill) {
    GameObject* b = GameObject::CreateUI(skill ? "UI_Bar_Skill_Button" : "UI_Bar_Equipment_Button");
    b->rectTransform()->sizeDelta = {120, 56};
    auto* image = b->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load("UI/panel");
    image->type = engine::Image::Type::Sliced;
    image->color = skill ? kSkillBlue : kEquipmentOrange;
    b->AddComponent<engine::Button>();
    // The price spans -20 to 56 and the icon -58 to -22, so the two don't touch.
    Label(Child("Price", b, {18, 0}, {76, 44}), "0", 28, kSnow, true);
    if (skill)
        PointIcon(b, {-40, 0}, 36);
    else
        CoinIcon(b, {-40, 0}, 36);
    return b;
}

}  // namespace

// Makes the objects a room scene needs before its own content. Preferences are created only when
// none are found, so a second holder never competes with a loaded one.
void DevelopmentRoom::AddSceneBasics() {
    if (!UserPreferences::FindHolder())
        GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    UserPreferences::FindHolder()->EnsureLoaded();
    Globals::instance();
    // The back action looks for this curtain when the player leaves; without it the menu would be
    // loaded directly, with no transition.
    LoadingCanvasController::AddToScene();
    GameObject::Create("ItemsDataController")->AddComponent<ItemsDataController>();
}

void DevelopmentRoom::BuildBackdrop(engine::Vector3 stage) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the visible height, so the view covers y from -5 to 5.
    camera->orthographicSize = 5;
    camera->backgroundColor = {0.80f, 0.90f, 0.98f, 1};
    cameraObject->transform()->setPosition({0, 0, -10});
    // A bright floor, a soft wall band, and the round stage the jumper stands on.
    StageSprite("Floor", "UI/panel", {0, -4.2f, 0}, {40, 6, 1}, {0.93f, 0.96f, 1.0f, 1}, -10);
    StageSprite("WallBand", "UI/panel", {0, -1.25f, 0}, {40, 0.12f, 1}, {0.62f, 0.76f, 0.92f, 1}, -9);
    // Slightly larger than the stage and 0.15 lower, so a dark edge shows beneath it. The orders
    // rise from -10 to -6, which stacks the pieces as they are listed.
    StageSprite("StageShadow", "UI/circle", {stage.x, stage.y - 0.15f, 0}, {4.2f, 0.95f, 1}, {0.55f, 0.66f, 0.8f, 1}, -8);
    StageSprite("Stage", "UI/circle", stage, {4.0f, 0.85f, 1}, {0.98f, 0.99f, 1.0f, 1}, -7);
    StageSprite("StageRim", "UI/circle", stage, {3.0f, 0.6f, 1}, {0.88f, 0.93f, 0.99f, 1}, -6);
}

// Draws in the world with a sprite renderer, not on a canvas, so the sorting order decides what
// covers what.
GameObject* DevelopmentRoom::StageSprite(const std::string& name, const std::string& picture, engine::Vector3 at,
                                         engine::Vector3 scale, engine::Color color, int order) {
    GameObject* o = GameObject::Create(name);
    o->transform()->setPosition(at);
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteLibrary::Load(picture);
    r->color = color;
    r->sortingOrder = order;
    return o;
}

void DevelopmentRoom::AddPreview(GameObject& jumper) {
    auto* skeleton = jumper.GetComponent<engine::SkeletonAnimation>();
    if (skeleton) skeleton->Advance(0);  // posed, so the trail's anchor finds the drawing
    jumper.AddComponent<JumperSkeletonAnimationsController>();
    jumper.AddComponent<PlayerDevelopementAnimationsController>();
    auto* trails = jumper.AddComponent<PlayerDevelopementTrailsController>();
    GameObject* anchor = GameObject::Create("TrailsAnchor", jumper.transform());
    // Called at once, because the anchor's position is read a few lines below to place the
    // particles.
    anchor->AddComponent<AdjustTrailsPosition>()->AdjustPosition();
    // The effects keep their placement at the jumper's back, as in flight, wherever the anchor stands.
    GameObject* particles = GameObject::Create("TrailsParticles", anchor->transform());
    engine::Vector3 at = anchor->transform()->localPosition();
    // Cancels the anchor's offset: with the anchor at (0.5, 1.2) the particles get (-0.5, -1.2)
    // and so stand at the jumper's own origin.
    particles->transform()->setLocalPosition({-at.x, -at.y, 0});
    trails->particlesTransform = particles->transform();
    // A steady wind from the front blows the preview's trail out behind the jumper.
    GameObject* wind = GameObject::Create("TrailsWind", jumper.transform());
    auto* field = wind->AddComponent<engine::ParticleSystemForceField>();
    field->endRange = 0;
    // Mostly towards negative x with a slight lift.
    field->directional = {-7.0f, 1.0f, 0};
}

// Has to run before the room is loaded or a panel is opened, since both are looked up by the names
// given here. The panel paths come from the constants that ShowPanel uses, so the two can't drift
// apart.
void DevelopmentRoom::Register() {
    engine::Engine::RegisterScene(kSceneName, BuildRoom);
    TrailSetting();
    BlackSetting();
    engine::Engine::RegisterScene("TrailPreview", BuildTrailPreview);
    UIBuySkinButton::Register();
    PopUpNoCards::Register();
    SkinGrids::Register();
    UISetsPanel::Register();
    engine::Engine::RegisterTemplate(UIOutfitsPanel::kTemplate, [](engine::Transform*) { return BuildOutfits(); });
    engine::Engine::RegisterTemplate(UISkillsPanel::kTemplate, [](engine::Transform*) {
        return BuildBarsPanel("UI_SkillsPanel", kSkills, InfoAboutBarData::BarType::SKILL, true);
    });
    engine::Engine::RegisterTemplate(UIEquipmentPanel::kTemplate, [](engine::Transform*) {
        return BuildBarsPanel("UI_EquipmentPanel", kEquipment, InfoAboutBarData::BarType::EQUIPMENT, false);
    });
    // The points and price buttons are registered under literal paths, which must match the ones
    // used to instantiate them. The parent argument is ignored, so the builders return a detached
    // object.
    engine::Engine::RegisterTemplate("UI/UI_Bar_Point_Skill", [](engine::Transform*) { return BuildPoint(true); });
    engine::Engine::RegisterTemplate("UI/UI_Bar_Point_Equipment", [](engine::Transform*) { return BuildPoint(false); });
    engine::Engine::RegisterTemplate("UI/UI_Bar_Skill_Button", [](engine::Transform*) { return BuildPriceButton(true); });
    engine::Engine::RegisterTemplate("UI/UI_Bar_Equipment_Button", [](engine::Transform*) { return BuildPriceButton(false); });
}
