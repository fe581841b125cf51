/*
 * Shows the tournaments as tiles, opens a ranking panel for the one clicked and starts its
 * competition. The page builds the joined view once and gives each tile a copy; a click passes
 * that copy on to the panel and its list. The copies still share the saved classification through
 * a pointer, so refreshing the player's rows or starting again changes the keeper's record. Both
 * ways to start go through TournamentStart, which reads the hill index from the saved record
 * rather than the copy, fills the global game info and only then asks for the game scene.
 */
#include "modes/tournaments/TournamentsController.h"

#include <algorithm>
#include <cmath>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "engine/anim/Animator.h"
#include "engine/io/IniFile.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "jump/competition/GameInfo.h"
#include "modes/ModesServices.h"

using engine::Debug;
using engine::GameObject;

namespace {

std::string Localized(const std::string& id) {
    LanguageController* language = LanguageController::instance();
    return language ? language->GetLocalizedString(id) : "";
}

void SetText(GameObject* root, const std::string& name, const std::string& text) {
    if (auto* t = engine::GetComponentFromNamedChild<engine::Text>(root, name)) t->text = text;
}

void SetSprite(GameObject* root, const std::string& name, const std::string& sprite) {
    if (auto* image = engine::GetComponentFromNamedChild<engine::Image>(root, name))
        image->sprite = engine::SpriteLibrary::Load(sprite);
}

GameObject* DirectChild(GameObject* root, const std::string& name) {
    for (engine::Transform* child : root->transform()->children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}

// The locked tile's level line: the word order follows the language.
std::string LevelLine(const std::string& language, const std::string& text, int level) {
    // For level 12 and the text "Level" this gives "Level 12" in English, "12. Level" in Finnish
    // and Norwegian, and "12 Level" elsewhere.
    std::string n = std::to_string(level);
    if (language == "English") return text + " " + n;
    if (language == "Finnish" || language == "Norwegian") return n + ". " + text;
    return n + " " + text;
}

// Loads the preferences before handing them out, so callers can read playerData straight away;
// null when there is no holder.
UserPreferences* Prefs() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (holder) holder->EnsureLoaded();
    return holder;
}

}  // namespace

// The page.

TournamentsController::TournamentsController() {
    Slot("DisableLowerCanvas", [this] { DisableLowerCanvas(); });
    Slot("EnableLowerCanvas", [this] { EnableLowerCanvas(); });
}

void TournamentsController::Start() {
    manager = std::make_shared<TournamentsManager>();
    manager->LoadTournamentsData();
    globals = Globals::instance();
    uPrefs = Prefs();
    if (GameObject* map = GameObject::Find("UI_Canvas_Map")) mapCanvas = map->GetComponent<engine::Canvas>();
    InitializeTournaments();
}

// Gives each tile one of three looks: up to three wins with trophy slots, four or more in gold
// with a count, or locked. Picture names count from 1, so the tournament at index 0 uses
// "tournament_artwork_1".
void TournamentsController::InitializeTournaments() {
    std::string levelText = Localized("Tournament_LevelNeededToUnlock");
    std::string lockedText = Localized("Tournament_Locked");
    LanguageController* language = LanguageController::instance();
    std::string languageName = language ? language->userLanguageString : "English";
    engine::Transform* grid = tournamentsGrid ? tournamentsGrid.get() : transform();
    for (size_t i = 0; i < manager->tours.size(); ++i) {
        const TournamentInfo& info = manager->tours[i];
        std::string n = std::to_string(i + 1);
        GameObject* tile = engine::Instantiate(kTileTemplate, grid);
        if (!tile) return;
        tile->transform()->setLocalScale({1, 1, 1});
        if (auto* panel = tile->GetComponent<TournamentsPanelController>()) panel->tournamentInfo = info;
        GameObject* clickable = DirectChild(tile, "ClickablePanel");
        auto* button = clickable ? clickable->GetComponent<engine::Button>() : nullptr;
        // All looks are hidden first, so that no second one shows through, whatever the template
        // had switched on.
        for (const char* state : {"Unlocked", "Gold", "Locked"})
            if (GameObject* o = DirectChild(tile, state)) o->SetActive(false);
        if (info.unlocked && info.timesWon < 4) {
            if (GameObject* o = DirectChild(tile, "Unlocked")) o->SetActive(true);
            SetText(tile, "TournamentLabel", info.name);
            SetSprite(tile, "MiddleImageUnlocked", "tournament_artwork_" + n);
            // Two wins give two trophies and one slot picture; three fill the row, and the fourth
            // moves the tile to the gold look.
            for (int k = 1; k <= 3; ++k)
                SetSprite(tile, "TrophySlot_" + std::to_string(k), (k <= info.timesWon ? "trophy_" : "trophy_slot_") + n);
            if (button) {
                button->interactable = true;
                button->targetGraphic = engine::GetComponentFromNamedChild<engine::Image>(tile, "MiddleImageUnlocked");
            }
        } else if (info.unlocked) {
            if (GameObject* o = DirectChild(tile, "Gold")) o->SetActive(true);
            SetSprite(tile, "MiddleImageGold", "tournament_artwork_" + n);
            SetText(tile, "TournamentLabelGold", info.name);
            SetText(tile, "TrophyText", " x " + std::to_string(info.timesWon));
            SetSprite(tile, "TrophyImage", "trophy_" + n);
            if (button) {
                button->interactable = true;
                button->targetGraphic = engine::GetComponentFromNamedChild<engine::Image>(tile, "MiddleImageGold");
            }
        } else {
            if (GameObject* o = DirectChild(tile, "Locked")) o->SetActive(true);
            SetSprite(tile, "MiddleImageLocked", "tournament_artwork_locked_" + n);
            SetText(tile, "TournamentLabelLocked", info.name);
            SetText(tile, "LevelToUnlockText", LevelLine(languageName, levelText, info.lvlToUnlock));
            SetText(tile, "LockedText", lockedText);
            if (button) button->interactable = false;
        }
    }
}

void TournamentsController::OnTournamentPanelClick(const TournamentInfo& info) {
    if (tournamentRanking) return;  // one panel at a time
    GameObject* panel = engine::Instantiate(kRankingTemplate);
    if (!panel) return;
    tournamentRanking = panel;
    // GenerateObjects also refreshes and saves the player's own rows, so opening the panel can
    // write the progress file.
    if (auto* order = panel->GetComponentInChildren<TournamentsPlayerOrder>(true)) {
        order->GenerateObjects(info);
        order->manager = manager;
    }
    SetText(panel, "TournamentName", info.name);
    SetText(panel, "HillNumber", std::to_string(info.currentHill + 1) + " / " + std::to_string(info.numberOfHills));
    // No rows means that the tournament has not begun, so there is nothing to start again.
    if (info.classification == nullptr || info.classification->empty()) {
        SetText(panel, "ProceedButtonText", "START");
        if (GameObject* again = engine::FindDeepChildObject(panel, "StartAgainButton")) again->SetActive(false);
        // The one button left takes the middle.
        if (GameObject* proceed = engine::FindDeepChildObject(panel, "ProceedButton")) proceed->rectTransform()->anchoredPosition.x = 0;
    }
    // A tournament whose hills the catalogue lacks cannot start.
    if (info.hills.empty())
        if (auto* proceed = engine::GetComponentFromNamedChild<engine::Button>(panel, "ProceedButton")) proceed->interactable = false;
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger("FadeIn");
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

// tourID is an index into manager->tours, which has the same order as the saved records.
void TournamentsController::onClickStart(int tourID) {
    if (!manager || tourID < 0 || tourID >= static_cast<int>(manager->tours.size())) return;
    TournamentStart::Start(manager->tours[tourID], false, true);
}

void TournamentsController::DisableLowerCanvas() {
    if (mapCanvas) mapCanvas->setEnabled(false);
}

void TournamentsController::EnableLowerCanvas() {
    if (mapCanvas) mapCanvas->setEnabled(true);
}

// A tile.

void TournamentsPanelController::Start() { tournamentsController = engine::FindObjectOfType<TournamentsController>(true); }

void TournamentsPanelController::OnTournamentPanelClick() {
    if (!tournamentsController) tournamentsController = engine::FindObjectOfType<TournamentsController>(true);
    if (tournamentsController) tournamentsController->OnTournamentPanelClick(tournamentInfo);
}

// The ranking panel.

TournamentRankingPanel::TournamentRankingPanel() {
    Slot("endAnimation", [this] { engine::Destroy(gameObject()); });
}

void TournamentRankingPanel::Start() {
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->RegisterObject(this);
}

// Close may have unregistered already; this covers a panel destroyed in another way, which would
// leave its pointer with the back manager.
void TournamentRankingPanel::OnDestroy() {
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
}

void TournamentRankingPanel::OnBackAction() { Close(); }

void TournamentRankingPanel::Close() {
    // Unregistered at once, so that a second back key during the fade doesn't reach this panel.
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
    if (auto* order = GetComponentInChildren<TournamentsPlayerOrder>(true)) order->StopScroll();
    auto* animator = GetComponent<engine::Animator>();
    // Without an animator, or when it refuses the trigger, no fade will end in endAnimation, so
    // the panel is destroyed here.
    if (!animator || !animator->SetTrigger("FadeOut")) engine::Destroy(gameObject());
}

// The ranking list.

std::string TournamentsPlayerOrder::PlayerHead() {
    UserPreferences* holder = Prefs();
    if (!holder) return "";
    const PlayerDataNew& data = holder->playerData;
    std::string head = "shop_helmet_" + std::to_string(data.jumperData.head);
    if (data.playerGender == static_cast<int>(Globals::GENDER::MALE)) return head + "_male";
    if (data.playerGender == static_cast<int>(Globals::GENDER::FEMALE)) return head + "_female";
    return "";
}

namespace {
GameObject* Row(const std::string& path, engine::Transform* parent, const std::string& name, const std::string& place,
                const std::string& points, const std::string& head) {
    GameObject* row = engine::Instantiate(path, parent);
    if (!row) return nullptr;
    row->transform()->setLocalScale({1, 1, 1});
    SetText(row, "PlayerName", name);
    SetText(row, "PlayerPosition", place);
    SetText(row, "PlayerPoints", points);
    SetSprite(row, "HeadImage", "SkinsMenu/" + head);
    return row;
}
}  // namespace

// Fills the list in one of two ways. A begun tournament shows its saved rows in their stored order
// and with their stored places, without sorting. One not begun shows a provisional field: the
// player first with 0 points, then the listed names in random order.
void TournamentsPlayerOrder::GenerateObjects(const TournamentInfo& info) {
    userPreferences = Prefs();
    rankingRow = kRowTemplate;
    tournamentInfo = info;
    // Comes before the rows are made, since they read the name and avatar from the saved entries.
    UpdatePlayerNameAndHead(tournamentInfo);
    GameObject* playerRow = nullptr;
    if (tournamentInfo.classification && !tournamentInfo.classification->empty()) {
        for (const PlayerScoreRef& row : *tournamentInfo.classification) {
            if (!row) continue;
            // The sign of unique_id tells the rows apart: 0 and up is a human, below 0 a bot.
            bool human = row->unique_id >= 0;
            GameObject* o = Row(human ? kPlayerRowTemplate : rankingRow, transform(), row->playerName,
                                std::to_string(row->position), engine::Culture::FloatToString(row->score), row->avatar);
            if (human && !playerRow) playerRow = o;
        }
    } else {
        std::string name = userPreferences ? userPreferences->playerData.playerName : "";
        playerRow = Row(kPlayerRowTemplate, transform(), name, "1", "0", PlayerHead());
        engine::IniFile names = engine::IniFile::FromResource(kNames);
        std::vector<std::pair<std::string, std::string>> field;
        // Reads name_0, name_1 and so on until the first missing key; a gap in the numbering hides
        // the names after it.
        for (int n = 0;; ++n) {
            auto key = names.Find("names", "name_" + std::to_string(n));
            if (!key) break;
            field.emplace_back(*key, names.GetString("heads", "head_" + std::to_string(n), ""));
        }
        // Name and head sit in one pair, so a swap keeps them together. The order is for display
        // only and isn't saved.
        for (size_t i = 0; i < field.size(); ++i)
            std::swap(field[i], field[engine::Random::Range(0, static_cast<int>(field.size()))]);
        // Place 1 is the player's, so field[0] gets 2 and field[8] gets 10.
        for (size_t i = 0; i < field.size(); ++i)
            Row(rankingRow, transform(), field[i].first, std::to_string(i + 2), "0", field[i].second);
    }
    SetScrollOnPlayerPosition(0, playerRow ? playerRow->transform() : nullptr);
}

// Brings the human rows of the saved classification up to the player's present name, head and
// equipment, which may have changed since they were saved, and writes the file. The references are
// const but the rows they point to are not, so the changes land in the shared records. Without a
// keeper no row is touched.
TournamentInfo& TournamentsPlayerOrder::UpdatePlayerNameAndHead(TournamentInfo& info) {
    UserPreferences* holder = Prefs();
    std::string name = holder ? holder->playerData.playerName : "";
    std::string head = PlayerHead();
    if (!tournaments) tournaments = Tournaments::Find();
    if (!tournaments) return info;
    if (TourData* tour = tournaments->Tour(info.tournamentID)) {
        for (const PlayerScoreRef& row : tour->classification) {
            if (!row || row->unique_id < 0) continue;
            row->playerName = name;
            row->avatar = head;
            if (holder) {
                row->helmetID = holder->playerData.jumperData.head;
                row->suitID = holder->playerData.jumperData.torso;
                row->skisID = holder->playerData.jumperData.foot;
                row->gender = static_cast<GENDER>(holder->playerData.playerGender);
            }
        }
        tournaments->Save();
    }
    // Usually this is the list just done and the same values are set again; it matters when info
    // points at another list.
    if (info.classification)
        for (const PlayerScoreRef& row : *info.classification)
            if (row && row->unique_id >= 0) {
                row->playerName = name;
                row->avatar = head;
            }
    return info;
}

void TournamentsPlayerOrder::onClickStart() { TournamentStart::Start(tournamentInfo, true, false); }

// Drops the standings and the hill index but keeps the wins and the unlocked flag. The record must
// be reset before the start, or the old run would go on.
void TournamentsPlayerOrder::OnStartAgainButtonClick() {
    if (!tournaments) tournaments = Tournaments::Find();
    if (tournaments)
        if (TourData* tour = tournaments->Tour(tournamentInfo.tournamentID)) {
            tour->classification.clear();
            tour->currentHill = 0;
            tournaments->Save();
        }
    tournamentInfo.currentHill = 0;
    onClickStart();
}

// Does nothing unless some parent holds a ScrollRect. An earlier scroll is stopped first, or two
// coroutines would move the same list.
void TournamentsPlayerOrder::SetScrollOnPlayerPosition(float, engine::Transform* playerTransform) {
    if (!playerTransform) return;
    engine::ScrollRect* view = nullptr;
    for (engine::Transform* t = transform()->parent(); t && !view; t = t->parent()) view = t->gameObject()->GetComponent<engine::ScrollRect>();
    if (!view) return;
    StopScroll();
    scroll_ = StartCoroutine(Scroll(playerTransform));
}

void TournamentsPlayerOrder::StopScroll() {
    if (scroll_) StopCoroutine(scroll_);
    scroll_ = 0;
}

// Glides the list until the player's row is near the middle of the view. The panel may change
// during the first wait, so everything is looked up and checked after it.
engine::Routine TournamentsPlayerOrder::Scroll(engine::Ref<engine::Transform> player) {
    co_await engine::NextFrame{};  // the layout settles
    // Rows just made have no final size or position until the layout has run, and the sums below
    // need both.
    engine::Canvas::ForceUpdateCanvases();
    engine::ScrollRect* view = nullptr;
    for (engine::Transform* t = transform()->parent(); t && !view; t = t->parent()) view = t->gameObject()->GetComponent<engine::ScrollRect>();
    auto* list = gameObject()->rectTransform();
    auto* viewport = transform()->parent() ? transform()->parent()->gameObject()->rectTransform() : nullptr;
    if (!view || !list || !viewport || !player) co_return;
    float viewHeight = viewport->rect().height;
    // The list keeps the height it has now while it moves.
    float height = list->rect().height;
    // The fitter would go on setting the height itself, so it is switched off and the measured
    // height is fixed along axis 1.
    if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->setEnabled(false);
    list->SetSizeWithCurrentAnchors(1, height);
    // How far the list must move up for the player's row to sit in the middle of the view.
    float delta = list->transform()->position().y - player->position().y;
    float start = list->anchoredPosition.y;
    // With start 0, a row 700 below the list's position and a view 400 high, end is 500.
    float end = start + delta - viewHeight / 2;
    // The list moves by no more than what doesn't fit the view: 1000 high in a view of 400 gives
    // 600, so an end of 750 is cut to 600.
    float most = std::max(0.0f, list->rect().height - viewHeight);
    end = std::min(end, start + most);
    // A row already above the middle would need the list to move down, so it stays put: a row only
    // 100 below gives an end of -100.
    if (end < start) co_return;
    // The steps shrink as the list nears end, so a distance of 1 counts as arrived. The second
    // test stops the loop once the view's normalized position has reached 0.
    while (std::fabs(list->anchoredPosition.y - end) > 1 && view->verticalNormalizedPosition() > 0) {
        // At 60 frames a second the step is about 0.033, so a distance of 500 begins with about
        // 17. A frame longer than half a second would give more than 1 and overshoot; the cap
        // lands on end instead.
        float step = std::min(1.0f, 2 * engine::Time::deltaTime());
        list->anchoredPosition.y += (end - list->anchoredPosition.y) * step;
        co_await engine::NextFrame{};
    }
}

// Starting.

bool TournamentStart::Start(const TournamentInfo& info, bool curtain, bool logHills) {
    Tournaments* keeper = Tournaments::Find();
    TourData* tour = keeper ? keeper->Tour(info.tournamentID) : nullptr;
    if (!tour) {
        Debug::LogError("Tournament " + std::to_string(info.tournamentID) + " has no saved progress; not started");
        return false;
    }
    if (info.hills.empty()) {
        Debug::LogError("Tournament " + std::to_string(info.tournamentID) + " has no hills; not started");
        return false;
    }
    // Checked against the hills found, not the catalogue's count: with 5 hills the valid indexes
    // are 0 to 4, so a saved 5 begins again at 0. The standings go too, as they belong to the run
    // given up.
    if (tour->currentHill < 0 || tour->currentHill >= static_cast<int>(info.hills.size())) {
        Debug::LogWarning("Tournament " + std::to_string(info.tournamentID) + " was saved at hill " +
                          std::to_string(tour->currentHill + 1) + " of " + std::to_string(info.hills.size()) +
                          "; starting again from the first");
        tour->currentHill = 0;
        tour->classification.clear();
        keeper->Save();
    }
    UserPreferences* holder = Prefs();
    std::string name = holder ? holder->playerData.playerName : "";
    if (name.empty()) name = Localized("PlayerName");
    std::vector<std::string> ids;
    for (const Hill& hill : info.hills) {
        ids.push_back(std::to_string(hill.id));
        if (logHills) Debug::Log("Tournament hill " + ids.back());
    }
    // Set before the scene is asked for, so that it is there when GameRoom loads. The tournament's
    // id goes along but not the hill index, which stays in the saved record.
    Globals::instance()->gameInfo = std::make_shared<GameInfo>(GameType::TOURNAMENT, ids, std::vector<std::string>{name},
                                                                false, info.tournamentID);
    if (auto* audio = AudioController::instance()) audio->MuteBackgroundMusic();
    if (curtain)
        ModesServices::Current().StartLoadingCanvasAnimation("GameRoom");
    else
        engine::Engine::current().LoadScene("GameRoom");
    return true;
}
