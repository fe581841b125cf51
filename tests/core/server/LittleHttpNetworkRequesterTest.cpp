/*
 * Exercises the small requester that sends independent posts and picture downloads and reports
 * each outcome to a receiver. Requests are not queued behind one another: replies come in the
 * order they finish, and a response carries its address so the receiver can match it. The
 * requester belongs to the current scene, so a scene change ends it together with its pending
 * requests, and instance() makes a new one on next use. The fixture therefore starts in an empty
 * scene of its own and collects responses in a shared receiver.
 */
#include "core/server/LittleHttpNetworkRequester.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/core/ServerFixture.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/GameObject.h"

using namespace LittleRequester;

namespace {
using Reply = fakes::FakeGameServer::Reply;

// Keeps copies, so the responses can be inspected after the requester that delivered them has been
// destroyed.
struct Receiver : ILittleReceiver {
    std::vector<LittleResponse> responses;
    void OnMessageReceived(const LittleResponse& response) override { responses.push_back(response); }
};

// The bytes of a PNG picture of this size.
std::string Png(const testing_support::TempFolder& folder, int width, int height) {
    // SavePng writes to a path, so the bytes go through a file in the given folder. The same file
    // name is reused, which is fine because the content is read back before the next call. Binary
    // mode keeps line-ending conversion from damaging the picture.
    engine::Bitmap picture(width, height);
    std::string path = folder / "picture.png";
    EXPECT_TRUE(picture.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
}  // namespace

class LittleHttpNetworkRequesterTest : public ServerTest {
protected:
    // Registers two empty scenes: one to start in and one to change to, so a test can end the
    // requester without loading any game content. The frame after the load lets the scene change
    // take effect before a test asks for the requester.
    LittleHttpNetworkRequesterTest() {
        engine::Engine::RegisterScene("SideRequesterFirst", [] {});
        engine::Engine::RegisterScene("SideRequesterNext", [] {});
        engine.LoadScene("SideRequesterFirst");
        engine.RunFrame(0);
    }
    // Succeeds on at least this many responses, so a test that needs the exact number checks the
    // size itself.
    bool WaitFor(size_t responses, double maxSeconds = 10) {
        return RunUntil([&] { return receiver.responses.size() >= responses; }, maxSeconds);
    }
    Receiver receiver;
};

// Success needs both a good status and a complete transfer. The last row has status 200 but breaks
// off, and must fail like the 404 and the 500. On failure the body is dropped, so an error page is
// not mistaken for data.
TEST_F(LittleHttpNetworkRequesterTest, OnlyASuccessCarriesTheReplyBody) {
    struct Case {
        Reply reply;
        bool result;
        const char* data;
    } cases[] = {
        {{200, R"({"android":"1.0.0"})"}, true, R"({"android":"1.0.0"})"},
        {{404, "<html>no such page</html>", "text/html"}, false, ""},
        {{500, R"({"error":"down"})"}, false, ""},
        {{200, "cut short", "text/plain", 0, true}, false, ""},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so that WaitFor(1) waits for a new response and index 0 is the
        // current one.
        receiver.responses.clear();
        server.Script("AdsData/GetAdData.php?ad=1", c.reply);
        LittleHttpNetworkRequester::instance()->SendRequest({server.Url("AdsData/GetAdData.php?ad=1"), "", &receiver});
        ASSERT_TRUE(WaitFor(1)) << c.reply.status;
        const LittleResponse& r = receiver.responses[0];
        EXPECT_EQ(r.result, c.result) << c.reply.status;
        EXPECT_EQ(r.data, c.data) << c.reply.status;
        EXPECT_EQ(r.address, server.Url("AdsData/GetAdData.php?ad=1"));
        EXPECT_EQ(r.requestType, LittleRequestType::HttpRequest);
    }
    auto sent = server.RequestsTo("AdsData/GetAdData.php?ad=1");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    // The request was given an empty body, which goes out as a single zero byte.
    EXPECT_EQ(sent[0].body, std::string(1, '\0'));
}

TEST_F(LittleHttpNetworkRequesterTest, ASilentServerFailsAfterFiveSeconds) {
    // The reply would come after 8 s: a result at all says the requester gave up first.
    server.Script("EventsLogger/EventsLogger.php", Reply{200, R"({"ok":true})", "application/json", 8});
    auto start = std::chrono::steady_clock::now();
    LittleHttpNetworkRequester::instance()->SendRequest({server.Url("EventsLogger/EventsLogger.php"), R"({"event":"x"})", &receiver});
    // The limit of 12 seconds lies beyond both the 5 second give-up and the 8 second reply. A
    // requester that waited too long would thus show up as a successful result below, not as a
    // test that ran out of time.
    ASSERT_TRUE(WaitFor(1, 12));
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(receiver.responses[0].result);
    EXPECT_TRUE(receiver.responses[0].data.empty());
    // Half a second of slack under the five seconds, enough to tell the timeout from an immediate
    // failure.
    EXPECT_GE(took.count(), 4.5);
}

// The slow picture is requested first and held back 0.5 seconds, so the fast one overtaking it
// shows that the downloads run side by side. The sizes differ, 4 x 2 against 3 x 5, so a picture
// paired with the wrong address would be noticed.
TEST_F(LittleHttpNetworkRequesterTest, TwoPictureDownloadsAnswerAsTheyFinishEachWithItsOwnAddress) {
    server.Script("ads/slow.png", Reply{200, Png(dataFolder, 4, 2), "image/png", 0.5});
    server.Script("ads/fast.png", Reply{200, Png(dataFolder, 3, 5), "image/png"});
    server.Script("ads/broken.png", Reply{200, "not a picture", "image/png"});
    LittleHttpNetworkRequester* requester = LittleHttpNetworkRequester::instance();
    requester->DownloadSprite({server.Url("ads/slow.png"), "", &receiver});
    requester->DownloadSprite({server.Url("ads/fast.png"), "", &receiver});
    ASSERT_TRUE(WaitFor(2));
    ASSERT_EQ(receiver.responses.size(), 2u);
    // These refer into the receiver's vector and are valid only until it is cleared for the
    // failure cases further down.
    const LittleResponse& first = receiver.responses[0];
    const LittleResponse& second = receiver.responses[1];
    EXPECT_EQ(first.address, server.Url("ads/fast.png"));
    EXPECT_EQ(second.address, server.Url("ads/slow.png"));
    for (const LittleResponse* r : {&first, &second}) {
        EXPECT_TRUE(r->result);
        EXPECT_EQ(r->requestType, LittleRequestType::SpriteDownloadRequest);
        ASSERT_TRUE(r->sprite);
    }
    EXPECT_EQ(first.sprite->rect.width, 3);
    EXPECT_EQ(first.sprite->rect.height, 5);
    EXPECT_EQ(second.sprite->rect.width, 4);
    EXPECT_EQ(second.sprite->pivot.x, 0.5f);
    EXPECT_EQ(second.sprite->pivot.y, 0.5f);

    // Two ways to fail: broken.png arrives with status 200 but cannot be decoded, and missing.png
    // has no scripted reply. Both must answer with no sprite instead of staying silent.
    for (const char* path : {"ads/broken.png", "ads/missing.png"}) {
        receiver.responses.clear();
        requester->DownloadSprite({server.Url(path), "", &receiver});
        ASSERT_TRUE(WaitFor(1)) << path;
        EXPECT_FALSE(receiver.responses[0].result) << path;
        EXPECT_FALSE(receiver.responses[0].sprite) << path;
    }
}

TEST_F(LittleHttpNetworkRequesterTest, ASceneChangeDropsItsRequestsAndTheNextUseMakesANewRequester) {
    server.Script("VersionTest.php", Reply{200, R"({"android":"1.0.0","ios":"1.0.0"})", "application/json", 0.3});
    // A Ref tests false once its object has been destroyed, which a plain pointer could not show.
    engine::Ref<LittleHttpNetworkRequester> first(LittleHttpNetworkRequester::instance());
    first->SendRequest({server.Url("VersionTest.php"), "", &receiver});
    // The scene may change only after the server has the request; otherwise the test could pass
    // without a reply ever being on its way.
    ASSERT_TRUE(RunUntil([&] { return server.requestCount() == 1; }));
    engine.LoadScene("SideRequesterNext");
    engine.RunFrame(0);
    EXPECT_FALSE(first);
    // Well past the reply's time: nobody is told.
    auto start = std::chrono::steady_clock::now();
    // Runs frames for 800 ms, well beyond the 0.3 second reply delay. The condition is only a
    // clock, so its result needs no check; what counts is that the receiver stays empty.
    RunUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(800); }, 2);
    EXPECT_TRUE(receiver.responses.empty());

    LittleHttpNetworkRequester* next = LittleHttpNetworkRequester::instance();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->gameObject()->name(), LittleHttpNetworkRequester::kObjectName);
    next->SendRequest({server.Url("VersionTest.php"), "", &receiver});
    ASSERT_TRUE(WaitFor(1));
    EXPECT_TRUE(receiver.responses[0].result);
}

TEST_F(LittleHttpNetworkRequesterTest, PicturesAreBoundedInTimeAndSize) {
    // Noise does not compress: a picture of 1100 x 1100 is over 4 MB as a PNG.
    engine::Bitmap noise(1100, 1100);
    // A fixed seed gives the same picture on each run. The unsigned arithmetic wraps by
    // definition, and the mask sets the top byte of each pixel to ff.
    uint32_t state = 12345;
    for (int i = 0; i < 1100 * 1100; ++i) noise.pixels()[i] = (state = state * 1664525u + 1013904223u) | 0xff000000u;
    std::string path = dataFolder / "noise.png";
    ASSERT_TRUE(noise.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Guards the premise: if the limit were raised above this picture's size, the test should stop
    // here and not report a wrong failure later.
    ASSERT_GT(bytes.str().size(), LittleHttpNetworkRequester::kMaxPictureBytes);
    server.Script("ads/huge.png", Reply{200, bytes.str(), "image/png"});
    server.Script("ads/silent.png", Reply{200, Png(dataFolder, 4, 4), "image/png", 8});
    LittleHttpNetworkRequester* requester = LittleHttpNetworkRequester::instance();
    // Taken once for both downloads, which run together, so the time measured is that of the
    // slower one.
    auto start = std::chrono::steady_clock::now();
    requester->DownloadSprite({server.Url("ads/huge.png"), "", &receiver});
    requester->DownloadSprite({server.Url("ads/silent.png"), "", &receiver});
    ASSERT_TRUE(WaitFor(2, 12));
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Which of the two fails first is left open, so both are held to the same expectations and the
    // address is printed to tell them apart.
    for (const LittleResponse& r : receiver.responses) {
        EXPECT_FALSE(r.result) << r.address;
        EXPECT_FALSE(r.sprite) << r.address;
    }
    EXPECT_LT(took.count(), 7.5);  // the silent one given up on, not answered
}
