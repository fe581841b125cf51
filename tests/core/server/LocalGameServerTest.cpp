/*
 * Follows how the game finds a server on its own machine: it reads an address file, asks the named
 * port which process answers, and adopts the address only if the process number matches. A search
 * starts with Begin and is over once the state has left Finding; until then the base address
 * cannot be relied on. The tests also cover the cases where no search is made and where requests
 * run without any server. Settings are shared by the whole process, so the fixture sets and resets
 * them around each test.
 */
#include "core/server/LocalGameServer.h"

#include "core/server/HttpNetworkManager.h"
#include "core/server/LocalServerFiles.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/core/ServerFixture.h"

namespace {

// The game's side of its local server, with the loopback fake standing where the server would be:
// no process is started (the program setting names none that exists).
class LocalGameServerTest : public ServerTest {
protected:
    // The base address has to be emptied, because a named address keeps the local server search
    // from starting. The folder is a fresh temporary one, so no address file is there unless a
    // test writes it.
    LocalGameServerTest() {
        auto& settings = engine::Settings::Get();
        settings.Set("server.baseAddress", "");
        settings.Set("server.localFolder", folder.path());
        settings.Set("server.localProgram", folder / "no-such-program");
    }
    ~LocalGameServerTest() override { engine::Settings::Get().ResetToDefaults(); }

    // Returns null if Begin created no object. Otherwise it runs frames until the search has been
    // decided, so callers can check the final state at once.
    LocalGameServer* Begin() {
        LocalGameServer::Begin(folder.path());
        engine.RunFrame(0);
        auto* found = engine::FindObjectOfType<LocalGameServer>();
        if (found) {
            EXPECT_TRUE(RunUntil([found] { return found->state() != LocalGameServer::State::Finding; }));
        }
        return found;
    }
    // The port is the fake server's real one, while the process number is free to choose: it only
    // has to agree or disagree with the alive reply.
    void WriteAddress(int pid) {
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / LocalServerFiles::kAddressFile,
                                                    LocalServerFiles::AddressText({server.port(), pid})));
    }

    testing_support::TempFolder folder;
};

// The file names process 4242 in the first two rows. An answer from 4242 is accepted; an answer
// from 77 on the same port is turned down, as happens when an old file outlives its server and the
// port has a new owner.
TEST_F(LocalGameServerTest, TheAddressFileLeadsToTheServerOnlyWhenThatProcessAnswers) {
    struct Case {
        const char* what;
        bool file;
        int answeredPid;
        bool found;
    };
    for (const Case& c : {Case{"the server named", true, 4242, true}, Case{"another process on the port", true, 77, false},
                          Case{"no address file", false, 4242, false}}) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous row, without which the "no address file" row would find
        // one.
        engine::FileSystem::Delete(folder / LocalServerFiles::kAddressFile);
        if (c.file) WriteAddress(4242);
        server.Script(LocalServerFiles::kAlivePath, fakes::FakeGameServer::Reply{200, LocalServerFiles::AliveReply(c.answeredPid)});
        LocalGameServer* local = Begin();
        ASSERT_NE(local, nullptr);
        EXPECT_EQ(local->state(), c.found ? LocalGameServer::State::Ready : LocalGameServer::State::Off);
        EXPECT_EQ(HttpNetworkManager::BaseAddress(), c.found ? server.baseUrl() : "");
        EXPECT_FALSE(LocalGameServer::Pending());
        // Destruction takes effect when a frame ends, so a frame is run; otherwise the next row
        // could find this object instead of its own.
        engine::Destroy(local->gameObject());
        engine.RunFrame(0);
    }
}

TEST_F(LocalGameServerTest, ANamedAddressOrTheSwitchKeepsItAway) {
    for (auto [name, value] : {std::pair{"server.baseAddress", "http://127.0.0.1:1/"}, std::pair{"server.local", "false"}}) {
        engine::Settings::Get().Set(name, value);
        LocalGameServer::Begin(folder.path());
        EXPECT_EQ(engine::FindObjectOfType<LocalGameServer>(), nullptr) << name;
        // Undoes the value tried in this round, but clears the folder setting too, which is why
        // that is set again.
        engine::Settings::Get().ResetToDefaults();
        engine::Settings::Get().Set("server.localFolder", folder.path());
    }
}

TEST_F(LocalGameServerTest, WithoutAnyServerARequestFailsAsANetworkErrorAndNothingIsSent) {
    engine::Settings::Get().Set("server.local", "false");
    struct Receiver : INetworkReciver {
        void OnMessageReceived(const HttpResponse& r) override { results.push_back(r.result); }
        std::vector<HttpResponseResult> results;
    } receiver;
    HttpNetworkManager::instance()->HttpRequest({&receiver, HttpRequestType::Login, "{}"});
    // Even a failure known at once is delivered on a later frame, so callers need not expect their
    // receiver to run while HttpRequest is still on the stack.
    EXPECT_TRUE(receiver.results.empty()) << "never inside the call";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(receiver.results, std::vector<HttpResponseResult>{HttpResponseResult::NetworkError});
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
