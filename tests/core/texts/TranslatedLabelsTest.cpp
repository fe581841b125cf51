/*
 * Checks the components that fill labels from the packaged tables, and the slider that shows a
 * unit in the current language. They differ in when they read: ordinary labels at the first frame,
 * early labels as soon as they are added, and then only if the text service exists. The language,
 * player record or service must therefore be set up before the component that depends on it.
 */
#include <gtest/gtest.h>

#include "core/texts/GetEarlyTranslatedText.h"
#include "core/state/Globals.h"
#include "core/texts/GetTranslatedText.h"
#include "core/texts/TranslatedTextByGender.h"
#include "core/texts/LanguageController.h"
#include "core/ui/SliderControll.h"
#include "engine/io/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreFixture.h"

namespace {

class TranslatedLabelsTest : public CoreTest {
protected:
    TranslatedLabelsTest() { engine::Resources::SetRoot(SKIJUMP_DATA_DIR); }
    // The authored text marks a label that has not been filled, so a test can tell whether a
    // component has written to it yet.
    engine::Text* Label(const std::string& authored = "authored") {
        auto* text = engine::GameObject::CreateUI("Label")->AddComponent<engine::Text>();
        text->text = authored;
        return text;
    }
};

}  // namespace

TEST_F(TranslatedLabelsTest, LabelTakesItsTextWhenTheSceneStarts) {
    device.language = engine::SystemLanguage::German;
    engine::Text* text = Label();
    auto* label = text->gameObject()->AddComponent<GetTranslatedText>("ServerProblemTitle");
    // Adding the component does not touch the text; that happens in the first frame. SetPanelText
    // later replaces it at once, without a frame.
    EXPECT_EQ(text->text, "authored");
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(text->text, "Serverproblem\nBitte versuche es später erneut.");
    label->SetPanelText("NoInternetButton");
    EXPECT_EQ(text->text, "OK");
}

TEST_F(TranslatedLabelsTest, GenderSpecificLabelFollowsThePlayer) {
    UserPreferences* holder = StartHolder();
    holder->playerData.playerGender = static_cast<int>(Globals::GENDER::FEMALE);
    engine::Text* text = Label();
    // The first id is for male players and the second for female ones: PlayerName reads Player and
    // defaultName reads Jumper.
    auto* label = text->gameObject()->AddComponent<GetTranslatedTextGenderSpecific>("PlayerName", "defaultName");
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(label->isMale);
    EXPECT_EQ(text->text, "Jumper");
    // On this kind of label SetPanelText leaves the shown text as it is, unlike on the plain label
    // above.
    label->SetPanelText("GoodJump");
    EXPECT_EQ(text->text, "Jumper");

    holder->playerData.playerGender = static_cast<int>(Globals::GENDER::MALE);
    // A new label is made for the changed gender, because the choice is checked at the label's
    // first frame.
    engine::Text* other = Label();
    other->gameObject()->AddComponent<GetTranslatedTextGenderSpecific>("PlayerName", "defaultName");
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(other->text, "Player");
}

TEST_F(TranslatedLabelsTest, EarlyLabelNeedsAnExistingTextService) {
    engine::Text* first = Label();
    first->gameObject()->AddComponent<GetEarlyTranslatedText>("NoInternetTitle");
    EXPECT_EQ(first->text, "authored");
    EXPECT_EQ(engine::FindObjectOfType<LanguageController>(), nullptr);  // it made none

    // This call creates the service. No frame runs afterwards, so the second label must fill
    // itself while it is being added.
    LanguageController::instance();
    engine::Text* second = Label();
    second->gameObject()->AddComponent<GetEarlyTranslatedText>("NoInternetTitle");
    EXPECT_EQ(second->text, "No internet connection\nCheck your connection and try again.");
}

TEST_F(TranslatedLabelsTest, SpeedSliderShowsTheLanguagesUnit) {
    for (auto [language, unit] : {std::pair{engine::SystemLanguage::Russian, " м/с"}, {engine::SystemLanguage::Czech, " m/s"}}) {
        device.language = language;
        // A service left from the previous round still holds that round's language, so it has to
        // pick again before the slider asks for its unit.
        if (auto* texts = engine::FindObjectOfType<LanguageController>()) texts->Initialize();
        engine::Text* value = Label();
        // The value label is no child of the slider, so it is given the name under which the
        // slider control can find it.
        value->gameObject()->setName("SliderValue");
        engine::GameObject* object = engine::GameObject::CreateUI("WindSlider");
        auto* slider = object->AddComponent<engine::Slider>();
        slider->maxValue = 5;
        object->AddComponent<SliderControll>();
        engine.RunFrame(1.0 / 60);
        EXPECT_EQ(value->text, std::string("0.0") + unit);
        slider->setValue(2.345f);
        // The text follows setValue at once and keeps one decimal: 2.345 reads 2.3.
        EXPECT_EQ(value->text, std::string("2.3") + unit);
        engine::Destroy(object);
        engine::Destroy(value->gameObject());
        // Both objects are destroyed and a frame is run, so the next round does not meet a second
        // object with the same name.
        engine.RunFrame(1.0 / 60);
    }
}
