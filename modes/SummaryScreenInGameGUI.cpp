/*
 * Feeds the recycling standings list and places it so that the named player can be seen. AddBars
 * stores the rows and their display settings, sets the list's count and then lets ScrollToPosition
 * refill the cells; the stored data has to be in place first, because cells read it back through
 * the getters. Awake finds the list and layout by child name, and the scrolling code copes when
 * either is absent.
 */
#include "modes/SummaryScreenInGameGUI.h"

#include "core/texts/LanguageController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"

void SummaryScreenInGameGUI::Awake() {
    if (engine::GameObject* summary = engine::FindDeepChildObject(gameObject(), "SeriesSummary"))
        group = engine::GetComponentFromNamedChild<engine::VerticalLayoutGroup>(summary, "Content");
    unitType = LanguageController::instance()->GetLocalizedStringWithNewLineCharacters("DistanceSuffix");
    // The tables keep no leading blanks: the unit stands a space after the number.
    if (!unitType.empty() && unitType.front() != ' ') unitType = " " + unitType;
    scroll = engine::GetComponentFromNamedChild<engine::RecyclingListView>(gameObject(), "ViewPort");
}

void SummaryScreenInGameGUI::OnDisable() { StopList(); }

void SummaryScreenInGameGUI::StopList() {
    // OnDisable can come when no list was found.
    if (!scroll) return;
    scroll->StopMovement();
    if (auto* rect = scroll->scroll()) rect->setVerticalNormalizedPosition(1);  // the top
    scroll->StopAllCoroutines();
}

void SummaryScreenInGameGUI::AddBars(const std::vector<PlayerScoreRef>* rows, const std::string& name,
                                     int cut, RoundType round, GameType type, int /*position*/) {
    if (!rows) return;
    // A first list or a changed row count stops the old movement and returns to the top. With an
    // equal count, only the refill below moves the list.
    if (!hasList_ || rows->size() != players.size()) StopList();
    hasList_ = true;
    players = *rows;
    playerName = name;
    maxWiningPosition = cut;
    roundType = round;
    gameType = type;
    if (scroll) scroll->totalCount = static_cast<int>(players.size());
    ScrollToPosition(players, playerName);
}

PlayerScoreRef SummaryScreenInGameGUI::GetPlayerScore(int index) const {
    if (index < 0 || index >= static_cast<int>(players.size())) return nullptr;
    return players[index];
}

std::shared_ptr<engine::Sprite> SummaryScreenInGameGUI::GetPlayerHead(const std::string& avatar) {
    auto it = headSprites.find(avatar);
    // The result is stored under the avatar name, so each picture is loaded once per screen.
    if (it == headSprites.end()) it = headSprites.emplace(avatar, engine::SpriteLibrary::Load("SkinsMenu/" + avatar)).first;
    return it->second;
}

int SummaryScreenInGameGUI::GetOffsetPosition(const std::vector<PlayerScoreRef>& rows, const std::string& name) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->EntityName() == name) return static_cast<int>(i);
    // An unknown name falls back to the first row, which shows the list from its start.
    return 0;
}

void SummaryScreenInGameGUI::ScrollToPosition(const std::vector<PlayerScoreRef>& rows, const std::string& name) {
    int index = GetOffsetPosition(rows, name);
    engine::Debug::Log("SCROLLVIEW -> position=" + std::to_string(index));
    // Two rows stay visible above the player: index 20 of 50 starts at row 18, and index 1 at row
    // 0. From index 47 of 50 on, the list is filled from its end instead. The cast to int matters
    // for lists shorter than three rows, where an unsigned subtraction would wrap.
    if (index < static_cast<int>(rows.size()) - 3) {
        int start = std::max(0, index - 2);
        engine::Debug::Log("SCROLLVIEW  -> RefillCells(" + std::to_string(start) + ")");
        if (scroll) scroll->RefillCells(start);
        return;
    }
    engine::Debug::Log("SCROLLVIEW -> RefillCellsFromEnd(0)");
    if (!scroll) return;
    scroll->RefillCellsFromEnd(0);
    // Filling from the end gets the layout's top and bottom padding added to the content's
    // position.
    if (group)
        if (auto* rect = scroll->scroll(); rect && rect->content)
            rect->content->anchoredPosition.y += static_cast<float>(group->padding.top + group->padding.bottom);
}
