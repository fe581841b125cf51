/*
 * Builds a small settings row and presses its sound switch twice, following one press through the
 * player record, the save file, the row's animator and a running effect's mute state.
 */
#include "core/sound/SoundSliderController.h"

#include <gtest/gtest.h>

#include "core/sound/AudioController.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "tests/core/CoreFixture.h"

using SoundSliderControllerTest = CoreTest;

TEST_F(SoundSliderControllerTest, SwitchFlipsSavesAndAppliesTheSoundSwitch) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    UserPreferences* holder = StartHolder();
    AudioController* audio = AudioController::instance();
    engine::GameObject* wind = audio->Play("wind", nullptr, false, true);
    ASSERT_NE(wind, nullptr);

    // The parameter is declared before the animator is created from this controller, so "Enabled"
    // exists when the switch sets it.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Bool("Enabled");
    engine::GameObject* row = engine::GameObject::CreateUI("SoundRow");
    auto* animator = row->AddComponent<engine::Animator>(controller);
    // The switch is a child of the row and is never handed the animator, so it has to find it on
    // its parent.
    engine::GameObject* toggle = engine::GameObject::CreateUI("SoundSwitch", row->transform());
    auto* image = engine::GameObject::CreateUI("On", toggle->transform())->AddComponent<engine::Image>();
    // Alpha starts at 0 so that the change to 1 is visible; green staying at 0.8 shows that only
    // alpha is altered.
    image->color = {0.2f, 0.8f, 0.2f, 0};
    auto* sw = toggle->AddComponent<SoundSliderController>();
    sw->soundOn = image;
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(animator->GetBool("Enabled"));

    sw->Change();
    EXPECT_FALSE(holder->playerData.sound);
    EXPECT_FALSE(animator->GetBool("Enabled"));
    EXPECT_TRUE(engine::DataFolder::Exists(UserPreferences::kFileName));
    EXPECT_TRUE(wind->GetComponent<engine::AudioSource>()->mute);
    EXPECT_EQ(image->color.a, 1);
    EXPECT_EQ(image->color.g, 0.8f);

    sw->Change();
    EXPECT_TRUE(holder->playerData.sound);
    EXPECT_TRUE(animator->GetBool("Enabled"));
    EXPECT_FALSE(wind->GetComponent<engine::AudioSource>()->mute);
}
