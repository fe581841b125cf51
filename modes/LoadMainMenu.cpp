/*
 * Fills the results screen once, in Start, by finding its widgets by name and writing the award
 * held in Globals into them, then ties the next button to onClick. Widgets that are not in the
 * scene are skipped. Leaving the screen saves the preferences first and then asks ModesServices
 * for the scene change.
 */
#include "modes/LoadMainMenu.h"

#include "core/texts/GameLanguage.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/competition/GameInfo.h"
#include "modes/ModesServices.h"

namespace {
void SetText(const char* object, const std::string& text) {
    if (auto* o = engine::GameObject::Find(object))
        if (auto* label = o->GetComponentInChildren<engine::Text>(true)) label->text = text;
}
}  // namespace

std::string LoadMainMenu::GetEnglishPlace(int place) {
    // The teens take "th" in every hundred: 112 gives lastTwo 12 and becomes 112th, while 121
    // gives 21 and goes by its last digit to 121st.
    int lastTwo = place % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(place) + suffix;
}

std::string LoadMainMenu::PlaceText(int place) {
    auto language = static_cast<engine::SystemLanguage>(GameLanguage::GetSystemLanguageForDevice());
    if (language == engine::SystemLanguage::English) return GetEnglishPlace(place);
    // German and Norwegian write an ordinal as the number and a full stop, so place 3 becomes "3."
    // there and a bare "3" in the languages left over.
    if (language == engine::SystemLanguage::German || language == engine::SystemLanguage::Norwegian)
        return std::to_string(place) + ".";
    return std::to_string(place);
}

void LoadMainMenu::Start() {
    Globals* globals = Globals::instance();
    UserPreferences* holder = UserPreferences::FindHolder();
    bool female = holder && holder->playerData.playerGender == static_cast<int>(Globals::GENDER::FEMALE);
    LanguageController* lang = LanguageController::instance();
    std::shared_ptr<PlayerExp> exp = globals->playerExpInfo;
    // Without an award the place, money and experience all show as 0, and place 0 cannot bring up
    // the trophy below.
    int place = exp ? exp->position : 0;
    SetText("Text_YourPlace", lang->GetLocalizedString(female ? "YourPlaceWoman" : "YourPlaceMen"));
    SetText("Text_PlaceNumber", PlaceText(place));
    SetText("CountMoney", std::to_string(exp ? exp->moneyGainedFromPosition : 0));
    SetText("CountExp", std::to_string(exp ? exp->expGained : 0));
    std::shared_ptr<GameInfo> game = globals->gameInfo;
    if (game && game->gameType == GameType::TOURNAMENT && place == 1)
        if (auto* prizes = engine::GameObject::Find("Prizes"); prizes && prizes->transform()->children().size() >= 3) {
            // Index 2 is the third child, hence the size check above. The picture's name uses
            // tourID + 1, so tourID 0 loads "trophy_1_big".
            engine::GameObject* trophy = prizes->transform()->children()[2]->gameObject();
            trophy->SetActive(true);
            if (auto* image = engine::GetComponentFromNamedChild<engine::Image>(trophy, "Image"))
                image->sprite = engine::SpriteLibrary::Load("trophy_" + std::to_string(game->tourID + 1) + "_big");
        }
    // The finished room leaves the player's list of friends games; the reply is not awaited.
    if (game && game->gameType == GameType::FRIENDS_GAME) ModesServices::Current().ForgetFinishedFriendsRoom(*gameObject());
    if (auto* next = engine::GameObject::Find("Next_End_Game"))
        if (auto* button = next->GetComponent<engine::Button>()) button->onClick.AddListener([this] { onClick(); });
}

void LoadMainMenu::onClick() {
    if (UserPreferences* holder = UserPreferences::FindHolder()) holder->Save(false);
    ModesServices::Current().StartLoadingCanvasAnimation("MainMenu");
}
