// Every record the client decodes from a server reply, and the player's record inside the copy: each
// reads as its defaults or its fields, never a crash.
#include <string>
#include <string_view>

#include "core/save/UserPreferences.h"
#include "core/server/JsonDecoder.h"
#include "core/server/NetworkError.h"
#include "core/server/NetworkReplies.h"
#include "core/server/NetworkUserPreferences.h"
#include "engine/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonDecoder::FromJson<NetworkUserPreferences>(text);
    JsonDecoder::FromJson<NetworkNicknameError>(text);
    JsonDecoder::FromJson<NetworkServerTime>(text);
    JsonDecoder::FromJson<NetworkError>(text);
    JsonDecoder::FromJson<NetworkLocalRecords>(text);
    JsonDecoder::FromJson<NetworkWordRecord>(text);
    // The decrypted server copy: the current record, or an older version's merged into it.
    if (auto tree = engine::Json::Parse(text)) {
        PlayerDataNew copy;
        if (engine::Json::FromTree(*tree, copy)) engine::Json::Write(copy);
        UserPreferences::MergeOldRecordInto(*tree, copy, false);
        UserPreferences::ConvertOldPlayerData(*tree);
    }
    return 0;
}
