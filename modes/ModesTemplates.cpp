/*
 * Builds the widget trees of the result screens in code and registers their builders as templates,
 * so that other code can instantiate them by name. Each builder takes a parent, sets sizes, object
 * names and starting states, adds the components that run the widget, and returns its root. The
 * competition's own texts and pictures are left empty for those components to fill. The series
 * summary also calls the bar's builder directly, to make the pattern cell of its recycled list.
 */
#include "modes/ModesTemplates.h"

#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/DecideNextScreen.h"
#include "modes/SummaryScreenGeneralClassificationBar.h"
#include "modes/SummaryScreenInGameBarNew.h"
#include "modes/SummaryScreenInGameController.h"
#include "modes/SummaryScreenInGameFactory.h"
#include "modes/SummaryScreenInGameGUI.h"
#include "modes/SummaryStatusBar.h"
#include "modes/WaitingForOtherPlayers.h"
#include "modes/hotseat/HotSeatTemplates.h"
#include "modes/tournaments/TournamentsTemplates.h"
#include "engine/ui/LayoutGroup.h"

namespace {
using namespace engine;
using namespace UiWidgets;

// Serves both as the bar's height and as the list's row height; if the two differed, rows would
// overlap or leave gaps.
constexpr float kBarHeight = 36;
// The bar's columns are laid out by hand within this width: the last starts at 850 and is 110
// wide, so it ends at 960 of 980.
constexpr float kListWidth = 980;
constexpr float kMiniatureWidth = 120;
constexpr float kMiniatureHeight = 116;

// A result label: white, one size, running on past its column rather than wrapping.
engine::Text* BarText(Transform* parent, const std::string& name, int size, TextAnchor anchor, bool bold = false) {
    engine::Text* text = TextChild(parent, name, "", size, kWhite, anchor, bold);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    return text;
}

// One result bar: four background sets of four variants, the cut marker, place, medal, head, name,
// two distances and points.
GameObject* BuildBar(Transform* parent) {
    auto* bar = GameObject::CreateUI("SummaryBar", parent);
    Place(bar, {0, 1}, {0, 0}, {kListWidth, kBarHeight}, {0, 1});
    auto* backgrounds = GameObject::CreateUI("BackgroundImage", bar->transform());
    backgrounds->rectTransform()->Stretch();
    struct Set {
        const char* name;
        unsigned enemy, enemyOut, player, playerOut;
    };
    // Each set has four colours: rival or player, qualified or not. Disqualification repeats one
    // colour, so such a bar looks alike whichever variant is switched on.
    const Set sets[] = {{"1st", 0x1d3a66, 0x2a2f3a, 0xd9740f, 0x6b4a33},
                        {"2nd", 0x17406b, 0x2a2f3a, 0xd9740f, 0x6b4a33},
                        {"general", 0x27456e, 0x2a2f3a, 0xc2661a, 0x6b4a33},
                        {"disqualification", 0x5a1f24, 0x5a1f24, 0x5a1f24, 0x5a1f24}};
    for (const Set& set : sets) {
        auto* group = GameObject::CreateUI(set.name, backgrounds->transform());
        group->rectTransform()->Stretch();
        const std::pair<const char*, unsigned> variants[] = {{"enemy_qualify", set.enemy},
                                                             {"enemy_no_qualify", set.enemyOut},
                                                             {"player_qualify", set.player},
                                                             {"player_no_qualify", set.playerOut}};
        for (auto [name, color] : variants) {
            auto* image = Box(group->transform(), name, Hex(color));
            image->rectTransform()->Stretch();
            // On a stretched rect the size is relative to the parent, so -4 gives 32 of the bar's
            // 36 units and leaves a gap between rows.
            image->rectTransform()->sizeDelta = {0, -4};
            // All sixteen images start off; a bar shows the right colour only when one of them is
            // turned on and the one used before is turned off.
            image->gameObject()->SetActive(false);
        }
    }
    auto* out = Box(bar->transform(), "Bar_no_qualify_Image", Hex(0xe0413a), nullptr);
    Column(out, 0, 6)->rectTransform()->sizeDelta.y = -4;
    out->gameObject()->SetActive(false);

    // The two numbers are a column's left edge and width: the place takes 10 to 62, medal and head
    // follow, and the name runs from 146 to 566.
    Column(BarText(bar->transform(), "Position_Text", 20, TextAnchor::MiddleRight, true), 10, 52);
    auto* medal = GameObject::CreateUI("MedalImage", bar->transform())->AddComponent<Image>();
    medal->preserveAspect = true;
    medal->raycastTarget = false;
    Place(medal->gameObject(), {0, 0.5f}, {82, 0}, {28, 28});
    auto* head = GameObject::CreateUI("Head", bar->transform())->AddComponent<Image>();
    head->preserveAspect = true;
    head->raycastTarget = false;
    Place(head->gameObject(), {0, 0.5f}, {118, 0}, {32, 32});
    Column(BarText(bar->transform(), "PlayerName_Text", 20, TextAnchor::MiddleLeft), 146, 420);
    // The "2nd" column stands left of the "1st" one, at 580 against 710, so the names do not
    // follow the order on the screen.
    Column(BarText(bar->transform(), "2nd_Text", 20, TextAnchor::MiddleRight), 580, 120);
    Column(BarText(bar->transform(), "1st_Text", 20, TextAnchor::MiddleRight), 710, 120);
    Column(BarText(bar->transform(), "Value_Text", 22, TextAnchor::MiddleRight, true), 850, 110);
    bar->AddComponent<SummaryScreenInGameBarNew>();
    return bar;
}

GameObject* BuildButton(Transform* parent, const std::string& name, Color color, float x, const std::string& textId) {
    // The caption is fetched as the button is built, so it is in the language set at that moment.
    const std::string caption = LanguageController::instance()->GetLocalizedStringWithNewLineCharacters(textId);
    engine::Button* button = MakeButton(parent, name, caption, color, {0.5f, 0}, {x, 46}, {260, 60}, 24);
    // A translation too long for the button's 260 units runs on in one line instead of wrapping.
    if (auto* text = button->GetComponentInChildren<engine::Text>()) text->horizontalOverflow = HorizontalWrapMode::Overflow;
    return button->gameObject();
}

GameObject* BuildSeriesSummary(Transform* parent) {
    auto* root = ScreenCanvas("UI_SeriesSummary", parent, 10);
    root->rectTransform()->Stretch();
    // The screen starts hidden twice over: the canvas is off and the group's alpha is 0, so
    // showing it takes both an enabled canvas and a raised alpha.
    root->GetComponent<Canvas>()->setEnabled(false);
    root->AddComponent<CanvasGroup>()->alpha = 0;

    // The menus' moving picture shows behind (the screen makes it); a clear sheet takes the touches.
    auto* backdrop = Box(root->transform(), "Backdrop", WithAlpha(kDeepNight, 0.25f), nullptr);
    backdrop->rectTransform()->Stretch();
    backdrop->raycastTarget = true;

    auto* container = GameObject::CreateUI("SeriesSummaryContainer", root->transform());
    container->rectTransform()->Stretch();
    Transform* c = container->transform();
    auto* title = BarText(c, "Series", 40, TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), {0.5f, 1}, {0, -40}, {900, 50});
    auto* hill = BarText(c, "HillName", 24, TextAnchor::MiddleCenter);
    hill->color = kMist;
    Place(hill->gameObject(), {0.5f, 1}, {0, -82}, {900, 30});
    auto* counter = GameObject::CreateUI("HillName (1)", c);
    Place(counter, {1, 1}, {-80, -40}, {120, 40});
    BarText(counter->transform(), "Text", 24, TextAnchor::MiddleCenter);
    auto* mode = BarText(c, "GameMode_Text", 20, TextAnchor::MiddleLeft);
    Place(mode->gameObject(), {0, 1}, {160, -40}, {300, 40});
    // The online rooms' status line between the list and the buttons, with the round's countdown;
    // hidden outside the rooms, which show it.
    auto* statusBar = Box(c, "MultiPlayerBar", kGlass);
    Place(statusBar->gameObject(), {0.5f, 0}, {0, 103}, {640, 44});
    auto* status = BarText(statusBar->transform(), "MultiPlayerText", 22, TextAnchor::MiddleRight, true);
    // The badge holds a day's countdown ("23:59:59") at this size.
    Place(status->gameObject(), {0, 0.5f}, {16, 0}, {470, 40}, {0, 0.5f});
    // The status text ends at 16 + 470 = 486 of the bar's 640 units, which leaves 154 for this
    // badge of 128.
    auto* badge = Box(statusBar->transform(), "MultiPlayerTimerBadge", kAccent);
    Place(badge->gameObject(), {1, 0.5f}, {-80, 0}, {128, 34});
    auto* timer = BarText(badge->transform(), "MultiPlayerTimer", 22, TextAnchor::MiddleCenter, true);
    timer->rectTransform()->Stretch();
    statusBar->gameObject()->AddComponent<SummaryStatusBar>();
    statusBar->gameObject()->SetActive(false);

    auto* panel = Box(c, "SeriesSummary", kNavy);
    // The panel is 24 wider and 12 higher than the viewport, so a frame of 12 at the sides and 6
    // above and below stays visible.
    Place(panel->gameObject(), {0.5f, 0.5f}, {0, 10}, {kListWidth + 24, 480});
    auto* viewport = GameObject::CreateUI("ViewPort", panel->transform());
    Place(viewport, {0.5f, 0.5f}, {0, 0}, {kListWidth, 468});
    // Alpha 0.02 is all but invisible, yet it gives the empty parts of the list a graphic that a
    // drag can start on.
    viewport->AddComponent<Image>()->color = {1, 1, 1, 0.02f};
    viewport->AddComponent<Mask>();
    auto* content = GameObject::CreateUI("Content", viewport->transform())->rectTransform();
    // Anchored along the top, with its pivot on the top edge, the content grows downwards and its
    // first row keeps its place. The height starts at 0 because the number of rows is not known
    // here.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* list = viewport->AddComponent<RecyclingListView>();
    // The pattern cell hangs under the root, not under the content, and is inactive, so it does
    // not show up as a row itself.
    GameObject* cell = BuildBar(root->transform());
    cell->SetActive(false);
    list->cellTemplate = cell;
    list->rowHeight = kBarHeight;
    // Cells are reused while scrolling, so ScrollCellIndex must set everything a bar shows for the
    // new row, or remains of the former row would stay on it.
    list->onFillCell = [](GameObject* o, int row) {
        if (auto* bar = o->GetComponent<SummaryScreenInGameBarNew>()) bar->ScrollCellIndex(row);
    };

    auto* general = GameObject::CreateUI("GeneralClassificationContainer", c);
    Place(general, {1, 0.5f}, {-70, 10}, {120, 480});
    auto* row = GameObject::CreateUI("GeneralClassification", general->transform());
    Place(row, {0.5f, 1}, {0, 0}, {kMiniatureWidth, 480}, {0.5f, 1});
    auto* rowContent = GameObject::CreateUI("Content", row->transform());
    auto* rowRect = rowContent->rectTransform();
    rowRect->SetAnchors({0, 1}, {1, 1});
    rowRect->pivot = {0.5f, 1};
    // Room for seven miniatures, 7 x 116 = 812, in a row object only 480 high: four fit whole,
    // taking 464, and the mask cuts off what runs past.
    rowRect->sizeDelta = {0, kMiniatureHeight * 7};
    auto* column = rowContent->AddComponent<VerticalLayoutGroup>();
    // With height control off the miniatures keep their own height of 116, which the content's
    // total height counts on.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    row->AddComponent<Mask>();
    row->AddComponent<SummaryScreenGeneralClassificationBar>();

    BuildButton(c, "BackToMenu", kQuiet, -300, "SummaryBackToMenu");
    // Proceed and the retry button share the spot at x = 300. The retry button therefore starts
    // hidden, and code that shows one has to hide the other.
    BuildButton(c, "Proceed", kGo, 300, "NextButton");
    BuildButton(c, "Retry_GoldButton", Hex(0xd4a017), 300, "SummaryRetry")->SetActive(false);

    root->AddComponent<SummaryScreenInGameGUI>();
    // Last: the mode's screen finds every widget above as it is added.
    root->AddComponent<SummaryScreenInGameFactory>();
    return root;
}

// One hill of the classification row: its picture and name, and the place (or winner) of a completed
// hill on a ribbon, the current hill with the player's head, a date for a hill to come.
GameObject* BuildMiniature(Transform* parent) {
    auto* root = GameObject::CreateUI("GeneralClassificationHillMiniature", parent);
    root->rectTransform()->sizeDelta = {kMiniatureWidth, kMiniatureHeight};
    const char* variants[] = {"Hill_Current", "Hill_Completed", "Hill_Next"};
    // The three variants lie over one another and start hidden, so that one can be shown at a
    // time. Their names are looked up again below, so a name changed here must change there too.
    for (const char* name : variants) {
        auto* variant = GameObject::CreateUI(name, root->transform());
        variant->rectTransform()->Stretch();
        auto* bg = Box(variant->transform(), "BG_Image", Hex(0x27456e));
        // The picture takes 4 to 74 of the 116 units from the top, which leaves the lowest 42 for
        // the head, ribbon or date.
        Place(bg->gameObject(), {0.5f, 1}, {0, -4}, {kMiniatureWidth - 8, 70}, {0.5f, 1});
        auto* hill = GameObject::CreateUI("Hill_Image", bg->transform())->AddComponent<Image>();
        hill->raycastTarget = false;
        hill->preserveAspect = true;
        hill->rectTransform()->Stretch();
        hill->color = {1, 1, 1, 0};  // shown once the hill's picture is in
        auto* text = Label(GameObject::CreateUI("Hill_Text", variant->transform()), "", 13, kWhite, true,
                           TextAnchor::MiddleCenter, 9);
        // Over the picture's sky, clear of the hill drawn below it.
        Place(text->gameObject(), {0.5f, 1}, {0, -5}, {kMiniatureWidth - 14, 34}, {0.5f, 1});
        variant->SetActive(false);
    }
    auto* current = engine::FindDeepChildObject(root, "Hill_Current");
    auto* frame = Box(current->transform(), "Frame", kAccent, nullptr);
    Place(frame->gameObject(), {0.5f, 0}, {0, 6}, {kMiniatureWidth - 8, 4}, {0.5f, 0});
    auto* head = GameObject::CreateUI("Head", current->transform())->AddComponent<Image>();
    head->preserveAspect = true;
    head->raycastTarget = false;
    // The frame ends at 6 + 4 = 10 and the head runs from 12 to 42, so it stands just above the
    // frame and reaches up to the picture's edge.
    Place(head->gameObject(), {0.5f, 0}, {0, 12}, {30, 30}, {0.5f, 0});

    auto* completed = engine::FindDeepChildObject(root, "Hill_Completed");
    auto* ribbons = GameObject::CreateUI("Ribbons", completed->transform());
    Place(ribbons, {0.5f, 0}, {0, 6}, {kMiniatureWidth - 8, 30}, {0.5f, 0});
    // The ribbons share one rectangle and differ in colour, so a place is shown by turning on its
    // ribbon and leaving the others off.
    const std::pair<const char*, unsigned> kinds[] = {
        {"1st_place", 0xd4a017}, {"2nd_place", 0x9aa7b8}, {"3rd_place", 0xb8733c}, {"other_place", 0x3a4a63}};
    for (auto [name, color] : kinds) {
        auto* ribbon = Box(ribbons->transform(), name, Hex(color));
        ribbon->rectTransform()->Stretch();
        ribbon->gameObject()->SetActive(false);
    }
    // A sibling made after the ribbons, not a child of one, so the same text lies over whichever
    // ribbon is on.
    auto* place = Label(GameObject::CreateUI("Place_Text", completed->transform()), "", 14, kWhite, true,
                        TextAnchor::MiddleCenter, 9);
    Place(place->gameObject(), {0.5f, 0}, {0, 6}, {kMiniatureWidth - 14, 30}, {0.5f, 0});

    auto* next = engine::FindDeepChildObject(root, "Hill_Next");
    // Its box reaches 6 + 36 = 42 from the bottom, exactly to the picture's lower edge; a taller
    // one would cover part of the picture.
    auto* date = Box(next->transform(), "Date_Image", Hex(0x3a4a63));
    // Two lines: the hour over the day.
    Place(date->gameObject(), {0.5f, 0}, {0, 6}, {kMiniatureWidth - 8, 36}, {0.5f, 0});
    TextChild(date->transform(), "Date_Text", "", 12, kWhite);
    return root;
}

// Lays a dark sheet and one line of text over the scene between the jump and the standings. It
// starts at alpha 0, and the component added last owns the onFadedOut callback through which
// DecideNextScreen goes on to the standings.
GameObject* BuildWaiting(Transform* parent) {
    auto* root = ScreenCanvas("UI_Waiting_For_Others", parent, 20);
    root->rectTransform()->Stretch();
    root->AddComponent<CanvasGroup>()->alpha = 0;
    auto* shade = Box(root->transform(), "Shade", WithAlpha(kDeepNight, 0.85f), nullptr);
    shade->rectTransform()->Stretch();
    // The sheet takes the touches, so the widgets beneath it cannot be pressed while the panel is
    // up.
    shade->raycastTarget = true;
    auto* text = BarText(root->transform(), "Text", 36, TextAnchor::MiddleCenter, true);
    Place(text->gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, 80});
    text->text = LanguageController::instance()->GetLocalizedStringWithNewLineCharacters("WaitingForOtherPlayers");
    root->AddComponent<WaitingForOtherPlayers>();
    return root;
}

}  // namespace

// Has to run before these templates are first instantiated. The waiting panel is registered under
// the same constant that showWaiting asks for; if it were left out, the standings would follow
// without a pause. Hot seat and tournaments register their own templates at the end.
void ModesTemplates::Register() {
    Engine::RegisterTemplate(SummaryScreenInGameController::kTemplate, BuildSeriesSummary);
    Engine::RegisterTemplate(DecideNextScreen::kWaitingTemplate, BuildWaiting);
    Engine::RegisterTemplate(kBarTemplate, BuildBar);
    Engine::RegisterTemplate(SummaryScreenGeneralClassificationBar::kMiniatureTemplate, BuildMiniature);
    HotSeatTemplates::Register();
    TournamentsTemplates::Register();
}
