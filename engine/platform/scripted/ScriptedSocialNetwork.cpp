/*
 * Plays the social network from values set on the object. Calls with a callback record themselves
 * at once, where they keep a record, and post the answer to the callback queue, so the script is
 * read when the answer is delivered and not when the call is made. Init must have been answered
 * before a scripted log-in can succeed, and graph queries need a logged-in user. Graph answers are
 * built as JSON text by splitting the query into path, parameters and fields.
 */
#include "engine/platform/scripted/ScriptedSocialNetwork.h"

#include <nlohmann/json.hpp>

#include "engine/platform/CallbackQueue.h"
#include "engine/runtime/Culture.h"

namespace engine {

namespace {
using nlohmann::json;

// "id,name,picture.width(150).height(150)": commas inside brackets do not split.
std::vector<std::string> SplitFields(const std::string& fields) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    for (char c : fields) {
        if (c == '(' || c == '{') ++depth;
        if (c == ')' || c == '}') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // A trailing comma adds no entry, but a doubled one does: "id,,name" gives three, and
    // UserRecord ignores the empty one.
    if (!current.empty()) out.push_back(current);
    return out;
}

// Splits at '&' and then at the first '=', so a value may itself contain '='. A piece without '='
// is dropped, a repeated key keeps its last value, and nothing is percent-decoded.
std::map<std::string, std::string> QueryParameters(const std::string& query) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        std::string pair = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = pair.find('=');
        if (eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

json UserRecord(const SocialUser& user, const std::vector<std::string>& fields) {
    json record = json::object();
    for (const auto& field : fields) {
        if (field == "id") record["id"] = user.id;
        if (field == "name") record["name"] = user.name;
        // Matches by prefix because the field arrives with its size modifiers attached. The record
        // says 150 by 150 whatever size was asked for, and a user without a picture gets no
        // "picture" key.
        if (field.rfind("picture", 0) == 0 && !user.pictureUrl.empty())
            record["picture"] = {{"data", {{"height", 150}, {"is_silhouette", false}, {"url", user.pictureUrl}, {"width", 150}}}};
    }
    return record;
}
}  // namespace

void ScriptedSocialNetwork::Init(std::function<void()> onInitComplete) {
    ++initCalls;
    CallbackQueue::Post(guard_, [this, done = std::move(onInitComplete)] {
        // Set before the callback runs, so that IsInitialized already gives the new state inside
        // it.
        initialized_ = initializes;
        if (done) done();
    });
}

void ScriptedSocialNetwork::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                        const EventParameters& parameters) {
    if (recording) appEvents.push_back({name, valueToSum, parameters});
}

void ScriptedSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                     std::function<void(const SocialLoginResult&)> done) {
    if (recording) logins.push_back(permissions);
    CallbackQueue::Post(guard_, [this, done = std::move(done)] {
        SocialLoginResult result;
        switch (loginOutcome) {
            // A scripted success before initialisation leaves the user logged out and is reported
            // as an error below. Cancel and Failure do not touch the log-in state, so an earlier
            // log-in survives them.
            case LoginOutcome::Success: loggedIn_ = initialized_; break;
            case LoginOutcome::Cancel: result.cancelled = true; break;
            case LoginOutcome::Failure: result.error = loginError; break;
        }
        if (loginOutcome == LoginOutcome::Success && !initialized_) result.error = "not initialised";
        if (done) done(result);
    });
}

std::optional<AccessToken> ScriptedSocialNetwork::CurrentAccessToken() const {
    if (!loggedIn_) return std::nullopt;
    return AccessToken{"token-of-" + me.id, me.id};
}

std::string ScriptedSocialNetwork::Answer(const std::string& query, std::string& error) const {
    size_t question = query.find('?');
    std::string path = query.substr(0, question);
    auto parameters = QueryParameters(question == std::string::npos ? "" : query.substr(question + 1));
    // Scripted errors are looked up by the path alone, without parameters, and come before the
    // log-in check, so they are reported even when nobody is logged in.
    if (auto it = graphErrors.find(path); it != graphErrors.end()) {
        error = it->second;
        return "";
    }
    if (!loggedIn_) {
        error = "no user is logged in";
        return "";
    }
    auto fields = SplitFields(parameters.count("fields") ? parameters["fields"] : "id,name");
    if (path == "me") return UserRecord(me, fields).dump();
    if (path == "me/friends") {
        // A limit that does not parse counts as 25; zero or a negative one gives an empty list.
        long long limit = parameters.count("limit") ? Culture::ParseInt(parameters["limit"]).value_or(25) : 25;
        json data = json::array();
        for (const auto& f : friends) {
            if (static_cast<long long>(data.size()) >= limit) break;
            data.push_back(UserRecord(f, fields));
        }
        // The total counts all friends, not just those returned: with 30 friends and no limit,
        // "data" holds 25 and "total_count" is 30.
        return json{{"data", data}, {"summary", {{"total_count", friends.size()}}}}.dump();
    }
    error = "unsupported query: " + path;
    return "";
}

void ScriptedSocialNetwork::GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) {
    if (recording) graphQueries.push_back(query);
    CallbackQueue::Post(guard_, [this, query, done = std::move(done)] {
        GraphResult result;
        result.rawResult = Answer(query, result.error);
        if (done) done(result);
    });
}

void ScriptedSocialNetwork::DownloadPicture(const std::string& address,
                                            std::function<void(const PictureResult&)> done) {
    if (recording) pictureRequests.push_back(address);
    CallbackQueue::Post(guard_, [this, address, done = std::move(done)] {
        PictureResult result;
        auto failures = pictureFailures.find(address);
        auto picture = pictures.find(address);
        // Failures are used up before the picture is looked up: with a count of 2, two downloads
        // fail and the third gets the bytes, or "not found" if the address has none.
        if (failures != pictureFailures.end() && failures->second > 0) {
            --failures->second;
            result.error = "transfer failed";
        } else if (picture == pictures.end()) {
            result.error = "not found";
        } else {
            result.success = true;
            result.bytes = picture->second;
        }
        if (done) done(result);
    });
}

}  // namespace engine
