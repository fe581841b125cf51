/*
 * Checks which pop-up a failed request opens and how it closes: a network error gives the
 * no-internet panel, an HTTP error the server-problem panel. The tests call
 * ConnectionProblemManager, wait half a second for the opening animation, then look the panels up
 * by type and their parts by name. Closing also takes time, so a panel counts as gone only after
 * another wait, and the search then includes inactive objects.
 */
#include "core/ui/ConnectionProblemManager.h"

#include "tests/core/UIToolkitFixture.h"
#include "core/ui/NoInternetPanelManager.h"
#include "core/ui/ServerProblemPanelManager.h"
#include "core/ui/TransformDeepChildExtension.h"
#include "engine/runtime/Log.h"

namespace {
constexpr auto kHttpError = HttpResponseResult::HttpError;
constexpr auto kNetworkError = HttpResponseResult::NetworkError;

// Searches below the panel's root at any depth and gives null when nothing has the name, so the
// names used here must match the panel's own.
engine::GameObject* Part(CenterPanelManager* panel, const char* name) {
    return TransformDeepChildExtension::FindDeepChild(panel->gameObject(), name);
}
}  // namespace

class ConnectionPopUpTest : public UIToolkitTest {};

TEST_F(ConnectionPopUpTest, TwoNetworkFailuresShowOnePopUpWhoseOkRunsOnlyTheFirstAction) {
    Camera();
    int first = 0, second = 0;
    CenterPanelManager* shown = ConnectionProblemManager::CreateConnectionProblemPopUp(kNetworkError, [&] { ++first; });
    Frames();
    // The first pop-up is still open, so this call adds no second one and its action is dropped;
    // that is why second stays 0 after the tap.
    ConnectionProblemManager::CreateConnectionProblemPopUp(kNetworkError, [&] { ++second; });
    Seconds(0.5);
    ASSERT_EQ(engine::FindObjectsOfType<NoInternetPanelManager>().size(), 1u);
    Picture("no_internet_popup");
    EXPECT_FALSE(Part(shown, "ClosePanelButton")->activeSelf());

    Tap(Part(shown, "AcceptButton"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The controls are off as soon as OK is pressed, before the closing animation ends, so a
    // second tap cannot run the action again.
    EXPECT_FALSE(shown->IsControllEnabled());
    Seconds(0.5);
    EXPECT_TRUE(engine::FindObjectsOfType<NoInternetPanelManager>(true).empty());
}

TEST_F(ConnectionPopUpTest, ANetworkAndAServerFailureShowOneOfEachInThePlayersLanguage) {
    Camera();
    LanguageController* texts = LanguageController::instance();
    ConnectionProblemManager::CreateConnectionProblemPopUp(kNetworkError);
    ConnectionProblemManager::CreateConnectionProblemPopUp(kHttpError);
    Seconds(0.5);
    EXPECT_EQ(engine::FindObjectsOfType<NoInternetPanelManager>().size(), 1u);
    // A pop-up holds back only others of its own kind, so the two different panels stand side by
    // side.
    EXPECT_EQ(engine::FindObjectsOfType<ServerProblemPanelManager>().size(), 1u);
    auto* title = GetComponentFromChild::GetComponentFromNamedChild<engine::Text>(
        engine::FindObjectOfType<ServerProblemPanelManager>()->gameObject(), "PanelTitleText");
    EXPECT_EQ(title->text, texts->GetLocalizedStringWithNewLineCharacters("ServerProblemTitle"));
    // Guards the comparison above: the title must really hold a line break, or the new-line
    // handling would go untested.
    EXPECT_NE(title->text.find('\n'), std::string::npos);
    Picture("server_problem_translated");
}

TEST_F(ConnectionPopUpTest, ServerProblemWithoutActionShowsItsTextsAndPictureAndClosesOnce) {
    Camera();
    engine::LogCapture log;
    CenterPanelManager* panel = ConnectionProblemManager::CreateConnectionProblemPopUp(kHttpError);
    ASSERT_NE(dynamic_cast<ServerProblemPanelManager*>(panel), nullptr);
    Seconds(0.5);
    Picture("server_problem_popup");
    auto* picture = Part(panel, "PanelImage")->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite->name, "artwork_server_problem");
    EXPECT_FALSE(picture->sprite->placeholder);
    EXPECT_EQ(picture->rectTransform()->sizeDelta, (engine::Vector2{220, 150}));
    // The log texts are matched exactly as the panel writes them, spelling included.
    EXPECT_TRUE(log.Contains("Center panel apeared"));

    // A second press while the panel closes does nothing more.
    panel->OnCloseButtonPressed();
    panel->OnCloseButtonPressed();
    Seconds(0.5);
    EXPECT_EQ(log.Count("Center panel disapear animation"), 1);
    EXPECT_TRUE(engine::FindObjectsOfType<ServerProblemPanelManager>(true).empty());
}

TEST_F(ConnectionPopUpTest, APanelWithoutAnimatorIsDestroyedAtOnceWhenItCloses) {
    engine::Ref<engine::GameObject> root = engine::GameObject::CreateUI("Bare");
    auto* panel = root->AddComponent<CenterPanelManager>();
    panel->SetPanelTitle("ignored");  // no parts: the setters skip them
    // With no Animator there is no closing animation to wait for, so the panel destroys its object
    // directly.
    panel->PlayDisapearAnimation();
    Frames();
    EXPECT_EQ(root, nullptr);
}
