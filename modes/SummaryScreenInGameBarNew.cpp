/*
 * Shows one competitor's row of a results list. ScrollCellIndex fetches the row and the round's
 * settings from the list screen and passes them to InitBarObject, which blanks the bar and then
 * sets texts, background, colours, medal and head. Blanking has to come first, because the same
 * bar can be filled again with another row and the later steps mostly switch things on. The marks
 * in specialFloatValue stand in for distances that are not real lengths, and the text methods test
 * for them before printing a number.
 */
#include "modes/SummaryScreenInGameBarNew.h"

#include <cmath>

#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/SummaryScreenInGameGUI.h"

namespace {
// The order must match the variant numbers 0 to 3 chosen in SetColorsForBarType.
constexpr const char* kVariants[] = {"enemy_qualify", "enemy_no_qualify", "player_qualify", "player_no_qualify"};

engine::GameObject* Deep(const engine::GameObject* root, std::string_view name) {
    return engine::FindDeepChildObject(root, name);
}
}  // namespace

std::unique_ptr<engine::Component> SummaryScreenInGameBarNew::Clone() const {
    // A copy finds its own widgets when it wakes.
    auto copy = std::make_unique<SummaryScreenInGameBarNew>();
    // Only the marks are carried over; copied widget pointers would still lead to the source bar's
    // children.
    copy->specialFloatValue = specialFloatValue;
    return copy;
}

void SummaryScreenInGameBarNew::Awake() { FindWidgets(); }

void SummaryScreenInGameBarNew::FindWidgets() {
    engine::GameObject* root = gameObject();
    engine::GameObject* backgrounds = Deep(root, "BackgroundImage");
    backgroundImageFirst = Deep(backgrounds, "1st");
    backgroundImageSecond = Deep(backgrounds, "2nd");
    backgroundImageGeneral = Deep(backgrounds, "general");
    backgroundImageDisqualification = Deep(backgrounds, "disqualification");
    barNoQualifyImage = Deep(root, "Bar_no_qualify_Image");
    medal = engine::GetComponentFromNamedChild<engine::Image>(root, "MedalImage");
    head = engine::GetComponentFromNamedChild<engine::Image>(root, "Head");
    position = engine::GetComponentFromNamedChild<engine::Text>(root, "Position_Text");
    playerName = engine::GetComponentFromNamedChild<engine::Text>(root, "PlayerName_Text");
    second = engine::GetComponentFromNamedChild<engine::Text>(root, "2nd_Text");
    first = engine::GetComponentFromNamedChild<engine::Text>(root, "1st_Text");
    value = engine::GetComponentFromNamedChild<engine::Text>(root, "Value_Text");
}

// Without a list screen or a row for this index the bar is left as it was, still showing what it
// held before.
void SummaryScreenInGameBarNew::ScrollCellIndex(int idx) {
    auto* list = engine::FindObjectOfType<SummaryScreenInGameGUI>();
    if (!list) return;
    PlayerScoreRef row = list->GetPlayerScore(idx);
    if (!row) return;
    InitBarObject(*row, list->GetPlayerName(), list->GetMaxWiningPosition(), list->GetRoundType(),
                  list->GetGameType(), list->GetUnitType(), list->GetPlayerHead(row->avatar));
}

void SummaryScreenInGameBarNew::InitBarObject(const PlayerScore& player, const std::string& highlighted,
                                              int maxWiningPosition, RoundType roundType, GameType gameType,
                                              const std::string& unitType,
                                              std::shared_ptr<engine::Sprite> headSprite) {
    // Must run before the setters: it turns the texts white and switches every background variant
    // off, which would undo their work.
    ResetState();
    SummaryBarType barType = GetBarType(player, highlighted, maxWiningPosition);
    SetDataForBar(player, roundType, gameType, unitType);
    SetColorsForBarType(barType, roundType);
    SetMedalForBar(player, roundType);
    if (head) head->sprite = std::move(headSprite);
}

void SummaryScreenInGameBarNew::ResetState() {
    for (engine::GameObject* background :
         {backgroundImageFirst, backgroundImageSecond, backgroundImageGeneral, backgroundImageDisqualification}) {
        if (!background) continue;
        // Every variant is switched off because SetColorsForBarType only switches one on;
        // otherwise a refilled bar would show two at once.
        auto& children = background->transform()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->gameObject()->SetActive(false);
    }
    if (medal) {
        // Fully transparent as well as inactive, because SetMedalForBar activates the object even
        // for rows that get no medal.
        medal->color = {1, 1, 1, 0};
        medal->gameObject()->SetActive(false);
    }
    SetColorForTexts(engine::Color::white());
    for (engine::Text* text : {position, playerName, second, first, value})
        if (text) text->text.clear();
    if (barNoQualifyImage) barNoQualifyImage->SetActive(false);
}

SummaryBarType SummaryScreenInGameBarNew::GetBarType(const PlayerScore& player, const std::string& highlighted,
                                                     int maxWiningPosition) {
    // The cut itself still passes: with a cut of 30, place 30 is in and 31 is out.
    bool out = player.position > maxWiningPosition;
    // The highlighted player is recognised by name alone, so two rows with the same name would
    // both be highlighted.
    bool self = player.EntityName() == highlighted;
    if (out) return self ? SummaryBarType::PLAYERLOOSE : SummaryBarType::LOOSE;
    return self ? SummaryBarType::PLAYER : SummaryBarType::NORMAL;
}

bool SummaryScreenInGameBarNew::IsSpecialFloatValue(float distance) const {
    for (float mark : specialFloatValue)
        if (std::fabs(distance - mark) < 1e-4f) return true;
    return false;
}

// Meant for a distance that IsSpecialFloatValue has accepted: the mark at index 1 gets the no-jump
// text, and anything else becomes a dash.
std::string SummaryScreenInGameBarNew::GetSpecialFloatValue(float distance) const {
    if (std::fabs(distance - specialFloatValue[1]) < 1e-4f)
        return LanguageController::instance()->GetStringWithSpaces("OnlineTournamentNoJumpInSeries");
    return "-";
}

std::string SummaryScreenInGameBarNew::DistanceText(float distance, const std::string& unitType) const {
    // The marks are tested before rounding, otherwise they would be printed as lengths.
    if (IsSpecialFloatValue(distance)) return GetSpecialFloatValue(distance);
    // Rounds to the nearest half: 131.3 doubles to 262.6, rounds to 263 and is shown as 131.5,
    // while 131.2 ends as 131.0.
    double halves = engine::Mathf::RoundAwayFromZero(static_cast<double>(distance) * 2) / 2;
    return engine::Culture::FloatToString(halves, 1) + unitType;
}

void SummaryScreenInGameBarNew::SetPosition(const PlayerScore& player) {
    if (!position) return;
    bool noJump1 = std::fabs(player.dist1 - specialFloatValue[1]) < 1e-4f;
    bool noJump2 = std::fabs(player.dist2 - specialFloatValue[1]) < 1e-4f;
    // The no-jump text replaces the place only when both jumps carry mark 1. Failing that, mark 0
    // in the first jump gives a dash, and every other row shows its place number.
    if (noJump1 && noJump2)
        position->text = LanguageController::instance()->GetStringWithSpaces("OnlineTournamentNoJumpInSeries");
    else if (std::fabs(player.dist1 - specialFloatValue[0]) < 1e-4f)
        position->text = "-";
    else
        position->text = std::to_string(player.position);
}

void SummaryScreenInGameBarNew::SetDataForBar(const PlayerScore& player, RoundType roundType,
                                              GameType gameType, const std::string& unitType) {
    SetPosition(player);
    if (playerName) playerName->text = player.EntityName();
    // The field called first holds the latest jump. In a one-jump round that is dist1 and second
    // stays blank; after that, first shows dist2 and second shows dist1.
    bool oneJump = roundType == RoundType::ELIMINATIONS || roundType == RoundType::SERIES1;
    if (second) second->text = oneJump ? "" : DistanceText(player.dist1, unitType);
    if (first) first->text = DistanceText(oneJump ? player.dist1 : player.dist2, unitType);
    // A score of -1 or less stands for no result and is shown as a dash.
    if (value) value->text = player.score <= -1 ? "-" : engine::Culture::FloatToString(player.score, 1);
    // The overall standings have no jump lengths, so both distance texts are emptied again and the
    // value written above is replaced by the total.
    if (roundType == RoundType::SHOW_GLOBAL_DATA) {
        if (second) second->text.clear();
        if (first) first->text.clear();
        // An online room's classification holds the server's point totals, one decimal like every
        // other points text (a whole "224" beside "224.5" read as cut short); offline it holds whole
        // place points, "360". Totals are sums of tenths in float: rounding keeps "224.2" from reading
        // as 224.1999969482422.
        const double total = std::round(static_cast<double>(player.score) * 10) / 10;
        const bool online = gameType == GameType::FAST_GAME || gameType == GameType::FRIENDS_GAME ||
                            gameType == GameType::ONLINE_TOURNAMENT;
        if (value)
            value->text = online ? engine::Culture::FloatToString(total, 1) : engine::Culture::FloatToString(total);
    }
}

void SummaryScreenInGameBarNew::SetColorsForBarType(SummaryBarType barType, RoundType roundType) {
    engine::GameObject* background = nullptr;
    switch (roundType) {
        case RoundType::ELIMINATIONS:
        case RoundType::SERIES1: background = backgroundImageFirst; break;
        case RoundType::SERIES2: background = backgroundImageSecond; break;
        case RoundType::SHOW_GLOBAL_DATA: background = backgroundImageGeneral; break;
        // Any other round leaves here with no background, no cut marking and the white texts from
        // ResetState.
        default: return;
    }
    int variant = 0;
    switch (barType) {
        case SummaryBarType::NORMAL: variant = 0; break;
        case SummaryBarType::LOOSE: variant = 1; break;
        case SummaryBarType::PLAYER: variant = 2; break;
        case SummaryBarType::PLAYERLOOSE: variant = 3; break;
        default: return;
    }
    if (background)
        if (auto* shown = Deep(background, kVariants[variant])) shown->SetActive(true);
    bool out = barType == SummaryBarType::LOOSE || barType == SummaryBarType::PLAYERLOOSE;
    if (out && barNoQualifyImage) barNoQualifyImage->SetActive(true);
    bool oneJump = roundType == RoundType::ELIMINATIONS || roundType == RoundType::SERIES1;
    // Only other competitors who missed the cut get the loose text colour, and only in one-jump
    // rounds; the highlighted player's texts stay white even when out.
    if (oneJump && barType == SummaryBarType::LOOSE) SetColorForTexts(kLooseTextColor);
}

// Outside team mode the medal object is activated for each row, but it stays transparent unless
// the row is on the podium of the second series.
void SummaryScreenInGameBarNew::SetMedalForBar(const PlayerScore& player, RoundType roundType) {
    if (!medal || Globals::instance()->teamMode) return;
    medal->gameObject()->SetActive(true);
    // The range test also protects the table below, which is read at position - 1 and has three
    // entries.
    if (roundType != RoundType::SERIES2 || player.position < 1 || player.position > 3) return;
    static const char* kMedals[] = {"SummarySeries/gold_medal_series", "SummarySeries/silver_medal_series",
                                    "SummarySeries/bronze_medal_series"};
    medal->sprite = engine::SpriteLibrary::Load(kMedals[player.position - 1]);
    medal->color = engine::Color::white();
}

void SummaryScreenInGameBarNew::SetColorForTexts(engine::Color color) {
    for (engine::Text* text : {position, playerName, second, first, value})
        if (text) text->color = color;
}

// Names the first variant that is switched on together with its background, such as
// "1st/player_qualify", or returns an empty string when none is. It reads each variant's own
// active flag, so a hidden parent does not change the answer.
std::string SummaryScreenInGameBarNew::ShownBackground() const {
    for (engine::GameObject* background :
         {backgroundImageFirst, backgroundImageSecond, backgroundImageGeneral, backgroundImageDisqualification}) {
        if (!background) continue;
        for (auto* child : background->transform()->children())
            if (child->gameObject()->activeSelf()) return background->name() + "/" + child->gameObject()->name();
    }
    return "";
}
