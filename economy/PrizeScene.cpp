/*
 * Builds the podium scene in code: camera and world sprites on the left, a canvas with place
 * plate, prize panel and Next on the right. BuildStage makes the shared part and returns handles
 * to it, Build adds the jumpers, name and rank bar, then the tile makers, and the controller comes
 * last because it works on what already stands. Finish wires that controller to the canvas and to
 * Next. Register publishes the tile and label templates and the scenes, where the preview scenes
 * store a sample record in Globals before calling Build.
 */
#include "economy/PrizeScene.h"

#include <memory>

#include "character/SkeletonAttachmentController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UIBiasGrid.h"
#include "core/ui/UiWidgets.h"
#include "economy/PrizeSceneController.h"
#include "economy/PrizeTiles.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "jump/jumper/JumperLooks.h"
#include "menu/display/ScreenFitting.h"
#include "modes/PrizeDataDTO.h"

namespace {
using namespace engine;
namespace ui = UiWidgets;

constexpr float kTile = 120;

// Splits 0xRRGGBB into channels from 0 to 1, with alpha given apart: 0xf2c230 has the bytes 242,
// 194 and 48, so it becomes about 0.95, 0.76 and 0.19.
Color Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Both anchors sit on one point, so sizeDelta is the real size and not a margin against the
// parent. The pivot is the point of the object that pos places: anchor and pivot {0.5, 1} with pos
// {0, -4} put the top edge 4 below the parent's top edge.
RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    auto* rt = o->rectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Color color = Color::white()) {
    auto* o = GameObject::CreateUI(name, parent->transform());
    auto* image = o->AddComponent<Image>();
    // An empty name leaves the image without a sprite. Only the panel sprite is sliced, which
    // keeps its corners unstretched at the many sizes it is used in.
    image->sprite = sprite.empty() ? nullptr : SpriteLibrary::Load(sprite);
    if (sprite == "UI/panel") image->type = Image::Type::Sliced;
    image->color = color;
    // Pictures are decoration, so they must not catch presses meant for what lies under them.
    image->raycastTarget = false;
    return image;
}

Text* Caption(GameObject* parent, const std::string& name, int size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto* o = GameObject::CreateUI(name, parent->transform());
    return ui::Label(o, "", size, color, true, anchor);
}

SpriteRenderer* WorldSprite(Transform* parent, const std::string& name, const std::string& sprite, int order,
                            Vector3 position = {}, Vector3 scale = {1, 1, 1}) {
    auto* o = GameObject::Create(name, parent);
    o->transform()->setLocalPosition(position);
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Load(sprite);
    // The order decides what covers what: backgrounds use -30 to -10, the shadow -1, the podium
    // steps 0 and the jumpers 5.
    r->sortingOrder = order;
    return r;
}

// A tile: its background, the picture centred a little above the count band, and the count.
GameObject* BuildTile(Transform* parent, bool withText) {
    auto* tile = GameObject::CreateUI("Tile", parent);
    Place(tile, {0, 1}, {0, 0}, {kTile, kTile}, {0, 1});
    tile->AddComponent<Image>()->raycastTarget = false;
    auto* picture = GameObject::CreateUI("ItemImage", tile->transform());
    // With a count the picture's centre moves from 60 to 72 above the bottom of the 120 tile,
    // leaving room for the count, which is centred at 21.
    Place(picture, {0.5f, 0.5f}, {0, withText ? 12.0f : 0.0f}, {80, 80});
    picture->AddComponent<Image>()->raycastTarget = false;
    if (withText) {
        auto* count = GameObject::CreateUI("ItemCount", tile->transform());
        Place(count, {0.5f, 0}, {0, 21}, {108, 30});
        ui::Label(count, "", 24, ui::kSnow, true);
    }
    return tile;
}

// The wording for 2 s, then the coins given instead, in turn, on a ribbon over the tile's top.
GameObject* BuildDuplicateLabel(Transform* parent) {
    auto* root = GameObject::CreateUI("DuplicateLabel", parent);
    // At 132 wide the ribbon reaches 6 past the tile on both sides. It hangs from the top edge,
    // covering heights 82 to 116 of 120.
    Place(root, {0.5f, 1}, {0, -4}, {kTile + 12, 34}, {0.5f, 1});
    auto* ribbon = root->AddComponent<Image>();
    ribbon->sprite = SpriteLibrary::Load("UI/panel");
    ribbon->type = Image::Type::Sliced;
    ribbon->color = Hex(0xff5ef9);
    ribbon->raycastTarget = false;
    auto* duplicate = GameObject::CreateUI("Duplicate", root->transform());
    duplicate->rectTransform()->Stretch();
    ui::Label(duplicate, ui::Text("PrizeScene_Duplicate"), 20, ui::kSnow, true, TextAnchor::MiddleCenter, 10);
    auto* money = GameObject::CreateUI("Money", root->transform());
    money->rectTransform()->Stretch();
    // The coin row fills the same area as the wording, so it starts transparent to keep the two
    // from showing at once.
    money->AddComponent<CanvasGroup>()->alpha = 0;
    auto* coin = Picture(money, "Coin", "coin_new");
    Place(coin->gameObject(), {0, 0.5f}, {22, 0}, {26, 26});
    auto* value = GameObject::CreateUI("Value", money->transform());
    Place(value, {0.5f, 0.5f}, {12, 0}, {90, 30});
    ui::Label(value, "0", 22, ui::kSnow, true);
    root->AddComponent<PrizeDuplicateAnimator>();
    return root;
}

GameObject* BuildNoSlotsBar(Transform* parent) {
    auto* bar = GameObject::CreateUI("no_slots_bar", parent);
    // Held to the bottom edge, the bar covers heights 4 to 36 of the tile and stays clear of the
    // duplicate ribbon at the top, though it lies over the count.
    Place(bar, {0.5f, 0}, {0, 4}, {kTile + 12, 32}, {0.5f, 0});
    auto* image = bar->AddComponent<Image>();
    image->sprite = SpriteLibrary::Load("UI/panel");
    image->type = Image::Type::Sliced;
    image->color = ui::kWarning;
    image->raycastTarget = false;
    auto* text = GameObject::CreateUI("Text", bar->transform());
    text->rectTransform()->Stretch();
    ui::Label(text, ui::Text("PrizeScene_NoSlot"), 18, ui::kSnow, true, TextAnchor::MiddleCenter, 9);
    return bar;
}

// A bright sheen over the tile just revealed, gone in half a second.
class BarShine : public Component {
public:
    // The tween starts from the same 0.7 alpha that BuildShine gives the image, so there is no
    // jump at its first step. On completion the object destroys itself, so sheens do not pile up
    // on the tile.
    void Start() override {
        Tweens::Value(gameObject(), 0.7f, 0, 0.5f).onUpdate([this](float a) {
            if (auto* image = GetComponent<Image>()) image->color.a = a;
        }).onComplete([this] { engine::Destroy(gameObject()); });
    }
};

GameObject* BuildShine(Transform* parent) {
    auto* shine = GameObject::CreateUI("BarShineMask", parent);
    shine->rectTransform()->Stretch();
    auto* image = shine->AddComponent<Image>();
    image->sprite = SpriteLibrary::Load("UI/panel");
    image->type = Image::Type::Sliced;
    image->color = {1, 1, 1, 0.7f};
    image->raycastTarget = false;
    shine->AddComponent<BarShine>();
    return shine;
}

}  // namespace

// The scale applies to width and height only. The skeleton is initialized with the jumper data
// before the renderer, the attachment controller and PrizeSkeleton are added to the same object.
// The delay is only passed on to PrizeSkeleton.
GameObject* PrizeScene::AddJumper(Transform* steps, const std::string& name, Vector3 at, float delay, float scale) {
    auto* o = GameObject::Create(name, steps);
    o->transform()->setLocalPosition(at);
    o->transform()->setLocalScale({scale, scale, 1});
    auto* skeleton = o->AddComponent<SkeletonAnimation>();
    skeleton->Initialize(JumperLooks::SkeletonData());
    o->AddComponent<SkeletonRenderer>()->sortingOrder = 5;
    o->AddComponent<SkeletonAttachmentController>();
    o->AddComponent<PrizeSkeleton>()->delay = delay;
    return o;
}

PrizeScene::Stage PrizeScene::BuildStage(const std::string& rootName) {
    Stage stage;
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // This is half the height of the view, which is therefore 7.2 units high and 12.8 wide at
    // 16:9.
    camera->orthographicSize = 3.6f;
    camera->backgroundColor = Hex(0xdfeefc);
    FitCameraToScreen(cameraObject);

    stage.root = GameObject::Create(rootName);
    Transform* r = stage.root->transform();
    CoverScreen(WorldSprite(r, "Background_Bot", "Prizes/snow_field", -30)->gameObject());
    // The hill picture fills the width of a 16:9 view; the record's picture replaces it.
    WorldSprite(r, "Background_Top", "MainMenuBackgrounds/ui_bg_1@0,5x", -20, {}, {1280.0f / 850, 1280.0f / 850, 1});
    WorldSprite(r, "BG_Podium", "Prizes/podium_glow", -10);

    // "Podium" stands at the view's centre, so the smaller scale of a narrower screen keeps it in view.
    auto* podium = GameObject::Create("Podium", r);
    auto* steps = GameObject::Create("Steps", podium->transform());
    // Moves the podium left of the centre, opposite the plate and panel that stand at +330 on the
    // canvas. Jumpers and step art are placed relative to this point, so they move together when
    // it changes.
    steps->transform()->setLocalPosition({-3.3f, -3.2f, 0});
    stage.steps = steps->transform();
    Transform* p = stage.steps;
    WorldSprite(p, "Shadow", "VMR_Skoczek_Cien", -1, {0, 0.02f, 0}, {3.2f, 1, 1});
    WorldSprite(p, "1stPlace", "Prizes/podium_1st", 0, {0, 0, 0});
    WorldSprite(p, "2ndPlace", "Prizes/podium_2nd", 0, {-1.8f, 0, 0});
    WorldSprite(p, "3rdPlace", "Prizes/podium_3rd", 0, {1.8f, 0, 0});

    stage.canvas = ui::ScreenCanvas("Canvas", r, 10);
    // The place large (gold for the winner) on its plate.
    stage.placeBox = GameObject::CreateUI("PlaceBox", stage.canvas->transform());
    Place(stage.placeBox, {0.5f, 1}, {330, -40}, {540, 200}, {0.5f, 1});
    // Both plates fill the same box and both exist after the build; nothing here chooses between
    // them.
    auto* gold = Picture(stage.placeBox, "first_place", "UI/panel", Hex(0xf2c230));
    gold->rectTransform()->Stretch();
    auto* other = Picture(stage.placeBox, "other_place", "UI/panel", Hex(0x13254a, 0.92f));
    other->rectTransform()->Stretch();
    Text* place = Caption(stage.placeBox, "PlayerPlace_Text", 86, ui::kSnow);
    Place(place->gameObject(), {0.5f, 0}, {0, 18}, {500, 118}, {0.5f, 0});

    auto* panel = Picture(stage.canvas, "Panel_Prizes_Image", "UI/panel", Hex(0x13254a, 0.82f));
    stage.prizePanel = panel->gameObject();
    Place(stage.prizePanel, {0.5f, 0.5f}, {330, -118}, {560, 250});
    auto* gridObject = GameObject::CreateUI("Grid", panel->transform());
    // The width holds exactly four tiles: a step is 120 + 16 = 136, and three steps plus the last
    // tile make 528. That leaves 16 on each side of the 560 wide panel. Changing the tile size,
    // the column count or the spacing means working this out again.
    Place(gridObject, {0.5f, 0.5f}, {0, 0}, {528, kTile});
    auto* grid = gridObject->AddComponent<UIBiasGrid>();
    grid->aligment = Alignment::Left;
    grid->horizontalCells = 4;
    grid->itemSize = {kTile, kTile};
    grid->spacingX = -16;  // the left-aligned grid steps by the tile less this
    grid->spacingY = 16;
    auto* slot = GameObject::CreateUI("slot_1", gridObject->transform());
    Place(slot, {0, 1}, {0, 0}, {kTile, kTile}, {0, 1});
    // The slot starts transparent, so it stays unseen until its alpha is raised.
    slot->AddComponent<CanvasGroup>()->alpha = 0;
    slot->AddComponent<PrizesAnimatedObject>();

    // No click action is passed because the controller does not exist yet; Finish adds it.
    stage.next = ui::Button("Next_Button", stage.canvas, {470, -300}, {240, 76}, ui::kAccent, ui::Text("NextButton"),
                            ui::kSnow, nullptr);
    stage.next->AddComponent<CanvasGroup>()->alpha = 0;
    stage.next->AddComponent<PrizesAnimatedObject>();
    return stage;
}

void PrizeScene::AddTileMakers(const Stage& stage) {
    stage.root->AddComponent<ItemTypeTile>();
    stage.root->AddComponent<ChestTypeTile>();
}

// Expects a controller already added to the scene and a stage whose canvas and Next are set. The
// scaler is assigned before SetScaler so that the call has it to work with. Each call adds another
// listener to Next, so call it once per stage.
void PrizeScene::Finish(const Stage& stage, PrizeSceneBase* controller) {
    controller->grayScaleMaterial = std::make_shared<Material>("UI/GrayScale");
    controller->scaler = stage.canvas->GetComponent<CanvasScaler>();
    controller->SetScaler();
    // The listener holds a Ref and tests it, so a press after the controller is gone does nothing.
    if (auto* button = stage.next->GetComponent<engine::Button>())
        button->onClick.AddListener([c = Ref<PrizeSceneBase>(controller)] {
            if (c) c->OnClickNext();
        });
    LoadingCanvasController::AddToScene();
}

void PrizeScene::Build() {
    Stage stage = BuildStage("PrizeScene");
    Transform* p = stage.steps;
    // A tie puts a second jumper on the step, a little behind.
    AddJumper(p, "Player1 (1)", {0.5f, 1.5f, 0}, 0.4f);
    AddJumper(p, "Player2 (1)", {-1.35f, 1.1f, 0}, 0.9f);
    AddJumper(p, "Player3 (1)", {2.25f, 0.8f, 0}, 1.1f);
    // The first three jumpers share the x of their step sprites, 0, -1.8 and 1.8, and stand at
    // heights 1.5, 1.1 and 0.8; moving a step means moving its jumper and the tied one too. The
    // delays let the winner begin first, and each tied jumper follows the main one of its step.
    AddJumper(p, "Player1", {0, 1.5f, 0}, 0);
    AddJumper(p, "Player2", {-1.8f, 1.1f, 0}, 0.6f);
    AddJumper(p, "Player3", {1.8f, 0.8f, 0}, 0.8f);
    // Stands almost at ground level, to the right of the third step, for a player without a podium
    // place.
    AddJumper(p, "PlayerLooser", {3.05f, 0.05f, 0}, 0);

    // The player's name over the place, and the rank change below the plate.
    Text* name = Caption(stage.placeBox, "PlayerName_Text", 34, ui::kSnow);
    // The name takes the plate from 16 to 64 below its top. The place text reaches 18 + 118 = 136
    // up from the bottom of the 200 high plate, which is also 64 below the top, so the two meet
    // without overlapping.
    Place(name->gameObject(), {0.5f, 1}, {0, -16}, {500, 48}, {0.5f, 1});
    auto* rankBar = GameObject::CreateUI("RankBar", stage.canvas->transform());
    // The plate ends 40 + 200 = 240 below the top of the canvas, so the bar starts 12 under it.
    Place(rankBar, {0.5f, 1}, {330, -252}, {400, 46}, {0.5f, 1});
    auto* rankBg = Picture(rankBar, "RankInfoBar_Image", "UI/panel", ui::kNightLight);
    rankBg->rectTransform()->Stretch();
    auto* rankImage = Picture(rankBg->gameObject(), "RankImage", "RanksImages/rank_unranked_small");
    Place(rankImage->gameObject(), {0, 0.5f}, {30, 0}, {38, 38});
    Text* rankText = Caption(rankBg->gameObject(), "RankText", 26, ui::kSnow);
    Place(rankText->gameObject(), {0.5f, 0.5f}, {20, 0}, {320, 40});
    rankText->text = ui::Text("PrizeScene_RankPoints");

    AddTileMakers(stage);
    // Last: the controller lays out and dresses what is above as it is added.
    Finish(stage, stage.root->AddComponent<PrizeSceneController>());
}

namespace {
// A winner's record with every kind of tile: coins, experience, a duplicate skin and two chests,
// one of which found no slot.
void Preview(int place, int extraPrizes) {
    auto row = [](const std::string& n, int pos, int skis, int helmet, int suit) {
        auto s = std::make_shared<PlayerScore>();
        s->playerName = n;
        s->position = pos;
        s->skisID = skis;
        s->helmetID = helmet;
        s->suitID = suit;
        return s;
    };
    std::vector<PlayerScoreRef> players{row("Kamil Nowak", 1, 3, 4, 5), row("Anders Lie", 2, 7, 2, 9),
                                        row("Jan Horak", 3, 12, 8, 14)};
    std::string me = "Kamil Nowak";
    // Beyond the podium a fourth row is added and becomes the player: place 12 gives the three
    // fixed rows plus "Player" at position 12. For places 1 to 3 the player remains the fixed row
    // at position 1.
    if (place > 3) {
        players.push_back(row("Player", place, 1, 1, 1));
        me = "Player";
    }
    std::vector<PrizeTypeItem> items{{ItemType::MONEY, 250, true, 0}, {ItemType::XP, 140, true, 0}};
    std::vector<PrizeTypeLootBox> chests;
    if (place == 1) chests.push_back({LootBoxType::COMMON, true});
    // Adds the special cases, a duplicate worth 150 coins and a chest without a slot. For place 1
    // this makes five prizes, one more than the grid has columns, so a second row is exercised
    // too.
    if (extraPrizes) {
        items.push_back({ItemType::CONST_TORSO, 21, false, 150});
        chests.push_back({LootBoxType::LEGENDARY, false});
    }
    auto dto = std::make_shared<PrizeDataDTO>(players, me, "MainMenuBackgrounds/ui_bg_3@0,5x", items, chests);
    if (extraPrizes) dto->gainedRankingPoints = 12;
    // The record must be in Globals before Build, because the controller added at its end lays out
    // the scene straight away.
    Globals::instance()->prizeDataDTO = dto;
    PrizeScene::Build();
}
}  // namespace

void PrizeScene::Register() {
    // Both tile templates come from one builder and differ only in whether the count is made.
    Engine::RegisterTemplate(ItemTypeTile::kTileNoText, [](Transform* parent) { return BuildTile(parent, false); });
    Engine::RegisterTemplate(ItemTypeTile::kTileWithText, [](Transform* parent) { return BuildTile(parent, true); });
    Engine::RegisterTemplate("Podium/DuplicateLabel", BuildDuplicateLabel);
    Engine::RegisterTemplate("Podium/no_slots_bar", BuildNoSlotsBar);
    Engine::RegisterTemplate("Podium/BarShineMask", BuildShine);
    // Build sets no record itself, so whoever opens this scene puts one into Globals first; the
    // preview scenes below bring their own.
    Engine::RegisterScene(PrizeSceneController::kSceneName, Build);
    Engine::RegisterScene("PrizeScenePreview", [] { Preview(1, 0); });
    Engine::RegisterScene("PrizeScenePreview12th", [] { Preview(12, 0); });
    Engine::RegisterScene("PrizeScenePreviewFive", [] { Preview(1, 1); });
}
