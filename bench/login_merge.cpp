// The log-in reply's merge on a fresh save: 1,000 local and 1,000 world records into the records
// service and its file, through the log-in's own handler (no network).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/save/DES.h"
#include "core/save/RecordsManagerNew.h"
#include "core/save/SaveKeys.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpResponse.h"
#include "core/server/ServerCommunication.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameServices.h"

namespace {

std::string LoginReply(int hills) {
    std::string local = R"({"records":[)", world = "[";
    for (int hill = 1; hill <= hills; ++hill) {
        std::string id = std::to_string(hill), comma = hill > 1 ? "," : "";
        local += comma + R"({"hill_id":")" + id + R"(","distance":)" + std::to_string(100 + hill % 50) + ".5}";
        world += comma + R"({"hill_id":")" + id + R"(","distance":)" + std::to_string(150 + hill % 50) +
                 R"(,"name":"HOLDER )" + id + R"(","profile":{"head":2,"torso":3,"foot":4}})";
    }
    local += "]}";
    world += "]";
    // A copy saved long ago: the local record stays, only the records merge.
    std::string copy = R"({"saveDate":"1999-01-01 00:00:00"})";
    return R"({"preferences":")" + DES::EncryptToBase64(copy, SaveKeys::ServerCopy()) + R"(","records":")" +
           DES::EncryptToBase64(local, SaveKeys::ServerCopy()) + R"(","world_records":)" + world +
           R"(,"new_season":false})";
}

void BM_LoginMergeOfManyRecords(benchmark::State& state) {
    int hills = static_cast<int>(state.range(0));
    // On the disk the game would use, not in memory: the cost is in the file's writes.
    std::string folder = (std::filesystem::temp_directory_path() / ("skijump-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder);
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    {
        engine::Engine engine;
        game::Register();
        engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        auto* login = engine::GameObject::Create("Login")->AddComponent<ServerCommunication>();
        engine.RunFrame(0);
        HttpResponse reply;
        reply.requestType = HttpRequestType::Login;
        reply.result = HttpResponseResult::Ok;
        reply.data = LoginReply(hills);
        RecordsManagerNew* records = RecordsManagerNew::instance();
        for (auto _ : state) {
            state.PauseTiming();
            records->data = RecordsDataNew{};
            engine::DataFolder::Delete(RecordsManagerNew::kFileName);
            state.ResumeTiming();
            login->OnMessageReceived(reply);
        }
        if (records->GetRecordsList().size() != static_cast<size_t>(hills)) state.SkipWithError("the records did not merge");
    }
    engine::DataFolder::SetPath("");
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_LoginMergeOfManyRecords)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
