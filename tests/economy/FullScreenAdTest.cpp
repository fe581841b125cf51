/*
 * Plays the house advert through whole launches of the game against a fake web server and a
 * scripted device. A launch loads a small loading scene whose NetworkAdsManager sends the query,
 * waits for the reply and the pictures, then loads the main menu, where the FullScreenAd object is
 * looked up by name and judged by whether it exists and is active. The fixture scripts the
 * pictures up front, while a test scripts the advert reply, which must be in place before the
 * loading scene starts. Request counts run on for the server's whole life, so repeated launches
 * add to the earlier total.
 */
#include "economy/FullScreenAd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ui/LoadingCanvasController.h"
#include "economy/NetworkAdsManager.h"
#include "economy/WatchedAdsSerializer.h"
#include "engine/io/DataFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "fakes/FakeGameServer.h"
#include "core/ui/UiWidgets.h"
#include "tests/menu/MenuFixture.h"

namespace {
using Reply = fakes::FakeGameServer::Reply;
constexpr const char* kLoading = "AdTestLoading";
// Used both as the key of the scripted reply and to look up what arrived, so a change to the query
// the client sends has to be made here as well.
constexpr const char* kQuery = "AdsData/GetAdData.php?AdTypeRequest=1&ApplicationID=19&ValueOfRequest=3&PlatfromID=1";
}  // namespace

class FullScreenAdTest : public MenuTest {
public:
    fakes::FakeGameServer server;
    // Borrowed: ownership goes to Platform in the constructor, so the pointer is good until the
    // destructor resets Platform.
    engine::ScriptedDevice* device = nullptr;

    FullScreenAdTest() {
        auto d = std::make_unique<engine::ScriptedDevice>();
        device = d.get();
        device->language = engine::SystemLanguage::Polish;
        engine::Platform::Set(std::move(d));
        engine::Settings::Get().Set(NetworkAdsManager::kServerAddressSetting, server.Url("AdsData/GetAdData.php"));
        // The loading scene of the start-up road, as far as the advert goes.
        engine::Engine::RegisterScene(kLoading, [] { NetworkAdsManager::AddToScene(); });
        Holder().playerData.gameRuns = 3;
        Serve("pictures/ad_picture.png", Png("HouseAd/ad_picture"));
        Serve("pictures/close_released.png", CloseButton(UiWidgets::kNight));
        Serve("pictures/close_pressed.png", CloseButton(UiWidgets::kAccent));
    }
    ~FullScreenAdTest() override { engine::Platform::Reset(); }

    // The bytes of one of the game's own pictures as a PNG file.
    std::string Png(const std::string& sprite) {
        auto picture = engine::SpriteLibrary::Load(sprite);
        // EXPECT does not stop the function, so the return line checks again and gives an empty
        // string instead of following a null picture or texture.
        EXPECT_TRUE(picture && picture->texture);
        return picture && picture->texture ? PngOf(*picture->texture) : std::string();
    }
    // A round close button with a white ring and cross, as PNG bytes.
    std::string CloseButton(engine::Color fill) {
        engine::Bitmap button(72, 72);
        engine::Bitmap::Paint ring, inside, cross;
        inside.color = fill;
        // Painted from back to front: the disc of radius 29 over the one of radius 34 leaves a
        // ring 5 pixels wide, and the cross goes on last so that nothing covers it.
        button.FillCircle({36, 36}, 34, ring);
        button.FillCircle({36, 36}, 29, inside);
        button.StrokeLine({{24, 24}, {48, 48}}, 7, cross);
        button.StrokeLine({{24, 48}, {48, 24}}, 7, cross);
        return PngOf(button);
    }
    std::string PngOf(const engine::Bitmap& bitmap) {
        std::string path = dataFolder / "picture.png";
        EXPECT_TRUE(bitmap.SavePng(path));
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void Serve(const std::string& path, const std::string& bytes, double delay = 0) {
        server.Script(path, Reply{200, bytes, "image/png", delay});
    }
    // The arguments are pasted into the JSON without escaping, so a quote or backslash in them
    // would break the reply. released is a path on the fake server, which lets a test name a
    // picture that is not served or repeat the pressed one.
    std::string Advert(const std::string& name = "winter", const std::string& url = "https://vellmora.example/winter",
                       const std::string& released = "pictures/close_released.png") {
        return R"({"AdImagePath":")" + server.Url("pictures/ad_picture.png") + R"(","AdName":")" + name +
               R"(","ShowType":1,"AddictionalText":"","AdditionalIntValue":"","AdUrl":")" + url + R"(","ButtonPressed":")" +
               server.Url("pictures/close_pressed.png") + R"(","ButtonReleased":")" + server.Url(released) + R"("})";
    }
    // Frames of game time while the network answers in real time.
    // Waits until every request the server expects has come and been answered.
    void Settle(size_t requests) {
        // requests is a total since the server was created, not a number for this launch. A failed
        // ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(RunUntil([&] { return server.requestCount() >= requests; }));
        for (int i = 0; i < 30; ++i) {
            engine::HttpClient::Get().Poll(5);
            Frames(1);
        }
    }
    FullScreenAd* Ad() {
        engine::GameObject* o = engine::GameObject::Find(FullScreenAd::kObjectName);
        return o ? o->GetComponent<FullScreenAd>() : nullptr;
    }
    bool Showing() { return Ad() && Ad()->isActive; }
    // A launch: the loading scene, the reply and pictures, then the main menu.
    void Launch(const std::string& reply, size_t requests = 4) {
        // Scripted before the scene loads, since the query goes out from there. The default of 4
        // requests is the query plus the advert picture and the two button pictures.
        server.Script(kQuery, Reply{200, reply});
        engine.LoadScene(kLoading);
        Frames(1);
        Settle(requests);
        engine.LoadScene("MainMenu");
        Frames(2);
    }
    void UntilShowing() { ASSERT_TRUE(RunUntil([&] { return Showing(); }, 5)); }
    // Shown, and the menu's curtain gone so taps reach it.
    void UntilTappable() {
        UntilShowing();
        Seconds(1.2);
    }
};

TEST_F(FullScreenAdTest, OnlyAPolishDeviceAsksWithTheExactQueryAndAnEmptyBody) {
    device->language = engine::SystemLanguage::German;
    engine.LoadScene(kLoading);
    Seconds(1);
    EXPECT_EQ(server.requestCount(), 0u);
    device->language = engine::SystemLanguage::Polish;
    engine.LoadScene(kLoading);
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return server.requestCount() >= 1; }));
    std::vector<fakes::FakeGameServer::Received> asked = server.RequestsTo(kQuery);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    // A string of one zero byte, length 1: a body with no bytes at all would fail here.
    EXPECT_EQ(asked[0].body, std::string(1, '\0'));
    EXPECT_EQ(asked[0].Header("Content-Type"), "application/json");
}

TEST_F(FullScreenAdTest, PicturesInDuringTheLoadingSceneShowAtTheMainMenuAndATapOpensTheLinkForGood) {
    Launch(Advert());
    ASSERT_NE(Ad(), nullptr);
    EXPECT_TRUE(Ad()->AreAllSpritesDownloaded());
    UntilTappable();
    // The picture fills nine tenths of the screen's tighter side; the close button keeps its size.
    auto* picture = Ad()->centerImage.get();
    float scale = picture->transform()->localScale().x;
    // Both ratios are 1.6 here, since 1280 / 800 = 720 / 450, so the expected scale is 1.6 * 0.9 =
    // 1.44.
    EXPECT_NEAR(scale, std::min(1280.0f / 800, 720.0f / 450) * 0.9f, 1e-3f);
    EXPECT_NEAR(Ad()->closeButtonImage->transform()->lossyScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(Ad()->closeButtonImage->sprite, Ad()->ReleasedButtonSprite);
    Picture("house-advert");
    Tap(picture->gameObject());
    Seconds(0.5);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(device->openedAddresses, (std::vector<std::string>{"https://vellmora.example/winter"}));
    // The seen list stores the AdName, not the link or the picture address, so a new advert under
    // an old name would count as seen.
    EXPECT_EQ(engine::DataFolder::ReadText(WatchedAdsSerializer::kFileName).value_or(""), R"({"listOfVisitedAds":["winter"]})");
    // The next launch asks again but never shows a seen advert.
    for (auto* old : engine::FindObjectsOfType<NetworkAdsManager>()) engine::Destroy(old->gameObject());
    // Gives the destruction a frame to take effect, so the next loading scene does not meet the
    // manager of the last launch.
    Frames(1);
    Launch(Advert(), 5);
    Seconds(1);
    EXPECT_EQ(Ad(), nullptr);
}

TEST_F(FullScreenAdTest, ClosedByButtonBackgroundOrBackKeyItComesAgainAtTheNextLaunch) {
    for (const char* how : {"close", "background", "back"}) {
        for (auto* old : engine::FindObjectsOfType<NetworkAdsManager>()) engine::Destroy(old->gameObject());
        Frames(1);
        size_t before = server.requestCount();
        Launch(Advert(), before + 4);
        UntilTappable();
        if (std::string(how) == "close") Tap(Ad()->closeButton->gameObject());
        // The picture is 800 * 1.44 = 1152 wide on a screen of 1280, which leaves 64 at either
        // side when centred, so x = 40 lands on the background beside it.
        if (std::string(how) == "background") Tap(engine::Vector2{40, 40});
        if (std::string(how) == "back") PressBack();
        Seconds(0.5);
        EXPECT_EQ(Ad(), nullptr) << how;
        // Closing leaves no entry in the seen list, and the next round of this loop depends on
        // that to get its advert again.
        EXPECT_FALSE(engine::DataFolder::Exists(WatchedAdsSerializer::kFileName)) << how;
        EXPECT_TRUE(device->openedAddresses.empty()) << how;
        EXPECT_EQ(device->quitRequests, 0) << "the back key closed the advert, not the game";
    }
}

TEST_F(FullScreenAdTest, TapsBeforeTheAppearAnimationEndsDoNothing) {
    Launch(Advert());
    ASSERT_TRUE(RunUntil([&] { return Ad() && Ad()->canvas->enabled(); }, 5));
    ASSERT_FALSE(Ad()->isActive);
    // Called directly, so the handlers themselves must ignore input this early, not a curtain that
    // swallows taps.
    Ad()->OnAdClicked();
    Ad()->OnCloseButtonClicked();
    PressBack();
    Frames(1);
    UntilShowing();
    EXPECT_TRUE(device->openedAddresses.empty());
    EXPECT_NE(Ad(), nullptr);
}

TEST_F(FullScreenAdTest, ALatePictureShowsWithinFiveSecondsAndAMissingOneTakesTheAdvertAway) {
    for (bool late : {false, true}) {
        if (Ad()) engine::Destroy(Ad()->gameObject());
        for (auto* old : engine::FindObjectsOfType<NetworkAdsManager>()) engine::Destroy(old->gameObject());
        Frames(1);
        // The released close button is not there when the menu loads.
        size_t before = server.requestCount();
        // pictures/missing.png is never scripted, so that picture cannot arrive, yet its request
        // still counts towards the four that Settle waits for.
        server.Script(kQuery, Reply{200, Advert("late", "https://vellmora.example/late", "pictures/missing.png")});
        engine.LoadScene(kLoading);
        Frames(1);
        Settle(before + 4);
        engine.LoadScene("MainMenu");
        Frames(2);
        ASSERT_NE(Ad(), nullptr) << "kept while the pictures may still come";
        Seconds(3);
        ASSERT_NE(Ad(), nullptr);
        if (late) {
            // It comes 3 s after the menu loaded: the advert shows at once and stays.
            LittleRequester::LittleResponse reply;
            reply.address = server.Url("pictures/missing.png");
            reply.requestType = LittleRequester::LittleRequestType::SpriteDownloadRequest;
            reply.sprite = engine::SpriteLibrary::Load("HouseAd/ad_picture");
            reply.result = true;
            Ad()->OnMessageReceived(reply);
            Seconds(0.5);
            EXPECT_TRUE(Showing());
        }
        // Without the late picture this reaches about 5.2 s after the menu loaded, just past the 5
        // s limit; with it about 5.7 s, so an advert that was shown is seen to outlive the limit.
        Seconds(2.2);
        EXPECT_EQ(Ad() != nullptr, late) << "gone 5 s after the menu loaded unless shown";
    }
}

TEST_F(FullScreenAdTest, BadRepliesAndTwoEqualAddressesNeverShowAnAdvert) {
    std::string equal = Advert("twins", "https://vellmora.example/twins", "pictures/close_pressed.png");
    for (const std::string& reply : {std::string("not json"), std::string(), std::string("[1,2]"),
                                     std::string(R"({"AdName":"x","ShowType":2})"), equal}) {
        if (Ad()) engine::Destroy(Ad()->gameObject());
        for (auto* old : engine::FindObjectsOfType<NetworkAdsManager>()) engine::Destroy(old->gameObject());
        Frames(1);
        size_t before = server.requestCount();
        // The twin advert names pictures to fetch, which makes 4 requests with the query; for the
        // other replies the query alone is waited for.
        Launch(reply, before + (reply == equal ? 4 : 1));
        Seconds(6);
        EXPECT_FALSE(Showing()) << reply;
        EXPECT_EQ(Ad(), nullptr) << reply;
    }
}

TEST_F(FullScreenAdTest, TheSeenListRoundTripsAndABrokenFileIsMovedAside) {
    auto* seen = engine::GameObject::Create("Seen")->AddComponent<WatchedAdsSerializer>();
    EXPECT_TRUE(seen->visitedAds.listOfVisitedAds.empty());
    seen->AddSeenAd("ad1");
    seen->AddSeenAd("ad2");
    auto* again = engine::GameObject::Create("SeenAgain")->AddComponent<WatchedAdsSerializer>();
    EXPECT_EQ(again->visitedAds.listOfVisitedAds, (std::vector<std::string>{"ad1", "ad2"}));
    EXPECT_TRUE(again->WasAdVisited("ad2"));
    EXPECT_FALSE(again->WasAdVisited("AD2"));
    // Bad syntax, a string where the list belongs, and a number where a name belongs: valid JSON
    // of the wrong shape is treated like a broken file.
    for (const char* broken : {"{not json", R"({"listOfVisitedAds":"ad1"})", R"({"listOfVisitedAds":[1]})"}) {
        ASSERT_TRUE(engine::DataFolder::WriteText(WatchedAdsSerializer::kFileName, broken));
        auto* fresh = engine::GameObject::Create("SeenBroken")->AddComponent<WatchedAdsSerializer>();
        EXPECT_TRUE(fresh->visitedAds.listOfVisitedAds.empty()) << broken;
        EXPECT_FALSE(engine::DataFolder::Exists(WatchedAdsSerializer::kFileName)) << broken;
        EXPECT_TRUE(engine::DataFolder::Exists(std::string(WatchedAdsSerializer::kFileName) + ".bad")) << broken;
    }
    // A file that cannot be written: logged, the list kept in memory, nothing else breaks.
    engine::LogCapture log;
    // A directory in the file's place makes the write fail, and the one inside keeps it from being
    // empty, so it cannot simply be removed.
    std::filesystem::create_directories(engine::DataFolder::PathOf(WatchedAdsSerializer::kFileName) + "/blocked");
    seen->AddSeenAd("ad3");
    EXPECT_TRUE(seen->WasAdVisited("ad3"));
    EXPECT_TRUE(log.Contains("could not be written"));
}

TEST_F(FullScreenAdTest, ALinkThatIsNoWebAddressIsRefused) {
    engine::LogCapture log;
    Launch(Advert("shell", "file:///etc/passwd"));
    UntilShowing();
    Ad()->OnAdClicked();
    Seconds(0.5);
    EXPECT_TRUE(device->openedAddresses.empty());
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_EQ(Ad(), nullptr);
}

TEST_F(FullScreenAdTest, TheStartUpRoadsLoadingSceneCarriesTheRequestAcrossScenes) {
    engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
    engine.LoadScene("LoadingScene");
    Frames(2);
    ASSERT_EQ(engine::FindObjectsOfType<NetworkAdsManager>().size(), 1u);
    engine.LoadScene("MainMenu");
    Frames(2);
    // Still exactly one: the manager outlives the scene change and the menu adds no second one.
    EXPECT_EQ(engine::FindObjectsOfType<NetworkAdsManager>().size(), 1u);
}
