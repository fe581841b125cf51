/*
 * Sells levels of a jumper record one step at a time and draws the reached ones as points. Start
 * loads the prices, builds the button, then starts the coroutine that draws the points; a click
 * runs onBuy, which checks the balance, has buyPoint pay and raise the level, then redraws and
 * saves. The level is not stored here but reached through a pointer into the bound record. Since
 * prices is indexed by the current level, its length is also the highest level on sale.
 */
#include "character/room/InfoAboutBarData.h"

#include <climits>
#include <utility>

#include "core/analytics/AnalyticsController.h"
#include "core/save/JumperData.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/IniFile.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Names must match exactly, including case. The result points into the given record, so it is
// valid only while that record stays in place.
int* JumperLevelField(JumperData& jumper, const std::string& fieldName) {
    static const std::pair<const char*, int JumperData::*> kFields[] = {
        {"jumpLevel", &JumperData::jumpLevel},         {"flightLevel", &JumperData::flightLevel},
        {"landingLevel", &JumperData::landingLevel},   {"styleLevel", &JumperData::styleLevel},
        {"luckyWindLevel", &JumperData::luckyWindLevel}, {"negotiationsLevel", &JumperData::negotiationsLevel},
        {"skiesLevel", &JumperData::skiesLevel},       {"goggleLevel", &JumperData::goggleLevel},
        {"helmetLevel", &JumperData::helmetLevel},     {"glovesLevel", &JumperData::glovesLevel},
        {"skiSuitLevel", &JumperData::skiSuitLevel},   {"bootsLevel", &JumperData::bootsLevel}};
    for (const auto& [name, member] : kFields)
        if (fieldName == name) return &(jumper.*member);
    return nullptr;
}

// Until a field is bound here, Level reads 0 and onBuy stops before paying.
void InfoAboutBarData::InitializeJumperData(JumperData& jumper) {
    jumperData = &jumper;
    field = JumperLevelField(jumper, fieldName);
    if (!field) engine::Debug::LogError("Level bar " + gameObject()->name() + ": no level field \"" + fieldName + "\"");
}

int InfoAboutBarData::Level() const {
    if (!field) return 0;
    // A negative level would index before the start of prices, so it reads as 0 and the next
    // purchase stores 1. The flag limits the log to one line per bar.
    if (*field < 0) {
        if (!negativeReported_)
            engine::Debug::LogError("Level bar " + gameObject()->name() + ": a negative level " + std::to_string(*field) +
                                    " is read as 0");
        negativeReported_ = true;
        return 0;
    }
    return *field;
}

void InfoAboutBarData::Start() {
    userPreferences = UserPreferences::FindHolder();
    moneyAndPointsUpdater = engine::FindObjectOfType<MoneyAndPointsUpdater>();
    const std::string& name = gameObject()->name();
    // The parts are found by name: a bar called "Jump" needs "Jump_RightPart" and
    // "Jump_MiddlePart" as direct children. Without the middle part no points are drawn.
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == name + "_RightPart") right = child->gameObject();
        if (child->gameObject()->name() == name + "_MiddlePart") middle = child->gameObject();
    }
    loadData();
    createButton();
    StartCoroutine(CreatePoints(false, kStartDelay));
}

void InfoAboutBarData::loadData() {
    prices.clear();
    engine::IniFile table;
    if (auto text = engine::Resources::LoadText(fileName)) table = engine::IniFile::Parse(*text);
    if (!table.HasSection(sectionToRead)) {
        engine::Debug::LogError("Level bar " + gameObject()->name() + ": no price table [" + sectionToRead + "] in \"" +
                                fileName + "\"");
        return;
    }
    // Reading ends at the first missing or bad entry instead of skipping it, because a price's
    // position is the level it is paid at. With price0, price1 and price3 present, only two levels
    // are on sale.
    for (int n = 0; n < kMaxPrices; ++n) {
        std::optional<std::string> text = table.Find(sectionToRead, "price" + std::to_string(n));
        if (!text) break;
        // A price that is no whole number above 0 would let a purchase give coins or points back.
        std::optional<long long> price = engine::Culture::ParseInt(*text);
        if (!price || *price <= 0 || *price > INT_MAX) {
            engine::Debug::LogError("Level bar " + gameObject()->name() + ": price" + std::to_string(n) + " \"" + *text +
                                    "\" is no price; the table ends there");
            break;
        }
        prices.push_back(static_cast<int>(*price));
    }
}

void InfoAboutBarData::createButton() {
    const char* path = barType == BarType::SKILL ? "UI/UI_Bar_Skill_Button" : "UI/UI_Bar_Equipment_Button";
    engine::GameObject* made = engine::Instantiate(path, right ? right->transform() : transform());
    if (made) {
        made->setName("Button");
        button = made;
        // The listener keeps a Ref so that a click can test whether the bar still exists.
        engine::Ref<InfoAboutBarData> self = this;
        if (auto* b = made->GetComponentInChildren<engine::Button>(true))
            b->onClick.AddListener([self] {
                if (self) self->onBuy();
            });
    }
    setButtonState();
}

void InfoAboutBarData::setButtonState() {
    if (!button) return;
    int level = Level();
    // With prices 5, 10 and 20, level 2 shows 20 and level 3 hides the button. An empty table
    // hides it at level 0, which also keeps the index below in range.
    bool full = level >= static_cast<int>(prices.size());
    button->SetActive(!full);
    if (full) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(prices[static_cast<size_t>(level)]);
}

void InfoAboutBarData::onBuy() {
    int level = Level();
    if (level >= static_cast<int>(prices.size())) return;
    setButtonState();
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    if (!userPreferences || !field) return;
    int price = prices[static_cast<size_t>(level)];
    PlayerDataNew& player = userPreferences->playerData;
    // Skill points are always the player's own, also for a team member's bar.
    int have = barType == BarType::SKILL ? player.jumperData.unusedPoints : player.money;
    if (have < price) return;
    buyPoint();
    StartCoroutine(CreatePoints(true, 0));
    setButtonState();
    userPreferences->Save(false);
    UpdateMoneyAndPoints();
}

// Checks nothing itself: onBuy has already made sure of the holder, field, price and balance. The
// cost comes off the player's own data, while the level rises in the bound record, which may be
// another jumper's.
void InfoAboutBarData::buyPoint() {
    int level = Level();
    int price = prices[static_cast<size_t>(level)];
    PlayerDataNew& player = userPreferences->playerData;
    bool skill = barType == BarType::SKILL;
    (skill ? player.jumperData.unusedPoints : player.money) -= price;
    *field = level + 1;
    if (auto* audio = AudioController::instance()) audio->Play(skill ? "add_points" : "money_spend");
    AnalyticsController::PlayerDevelopementEvents(skill ? AnalyticsController::PlayerDevelopementEvent::SkillBought
                                                        : AnalyticsController::PlayerDevelopementEvent::EquipmentBought);
}

void InfoAboutBarData::UpdateMoneyAndPoints() {
    if (!moneyAndPointsUpdater) moneyAndPointsUpdater = engine::FindObjectOfType<MoneyAndPointsUpdater>();
    if (!moneyAndPointsUpdater) return;
    moneyAndPointsUpdater->updateMoney();
    moneyAndPointsUpdater->updatePoints();
}

// Adds points 0.1 seconds apart (0.6 / 6). From Start it draws indexes 0 to level - 1; after a
// purchase from level 2 to 3 it begins at 2 and adds only the newest, so onBuy must raise the
// level first.
engine::Routine InfoAboutBarData::CreatePoints(bool upgradeSkill, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    // A saved level above the table shows every socket full and no more.
    int level = std::min(Level(), static_cast<int>(prices.size()));
    const char* path = barType == BarType::SKILL ? "UI/UI_Bar_Point_Skill" : "UI/UI_Bar_Point_Equipment";
    for (int i = upgradeSkill ? level - 1 : 0; i < level; ++i) {
        if (i < 0) continue;
        co_await engine::WaitForSeconds(kPointAppearTime / 6);
        if (!middle) co_return;
        engine::GameObject* point = engine::Instantiate(path, middle->transform());
        if (!point) co_return;
        point->setName("Point" + std::to_string(i));
        // With the default offset of 66, Point0 sits at x 22, Point1 at 88 and Point2 at 154.
        if (auto* rect = point->rectTransform()) rect->anchoredPosition = {offsetBetweenSkills * static_cast<float>(i) + 22, 0};
        // The pitch climbs by 0.05 per point, so Point2 plays at 1.10. A point made while the
        // sound still plays adds none.
        if (auto* audio = AudioController::instance())
            if (!audio->IsPlaying("snd_blob"))
                if (engine::GameObject* source = audio->Play("snd_blob"))
                    if (auto* s = source->GetComponent<engine::AudioSource>()) s->pitch = 1 + 0.05f * static_cast<float>(i);
    }
}

void InfoAboutBarData::OnDisable() {
    if (!middle) return;
    for (engine::Transform* child : middle->transform()->children()) engine::Destroy(child->gameObject());
}
