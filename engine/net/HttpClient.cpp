/*
 * Checks a request's address, runs it as a libcurl easy handle on one shared multi handle, and
 * turns the end of the transfer into an outcome on the WebRequest. Start hands the transfer to
 * curl and puts the request in active_, Poll moves the transfers on, OnData gathers reply bytes,
 * and Collect sorts finished transfers into results. The shared_ptr in active_ keeps a request
 * alive while curl holds raw pointers into it. Stop undoes what Start set up and drops that hold,
 * and it runs before the outcome is reported.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

bool IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

// "" when the address may be fetched, else why not.
std::string CheckAddress(const std::string& url) {
    CURLU* u = curl_url();
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        why = "not a web address";
    } else if (std::string(scheme) == "http") {
        if (!IsLoopbackHost(host)) why = "plain http is only allowed to this machine";
    } else if (std::string(scheme) != "https") {
        why = "only http and https are allowed";
    }
    // Both strings belong to curl and are still null if parsing stopped early, which curl_free
    // accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return why;
}

}  // namespace

HttpClient& HttpClient::Get() {
    static HttpClient* client = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* c = new HttpClient();  // lives for the process: the frame loops of later engines use it too
        // attached_ is cleared last because Abort goes through Get, which could otherwise register
        // the client again with the engine being reset. Once it is null, a later engine gets the
        // client added even if it sits at the same address.
        AddEngineResetHook([c] {
            c->AbortAll();
            c->attached_ = nullptr;
        });
        return c;
    }();
    client->Attach();
    return *client;
}

HttpClient::HttpClient() : multi_(curl_multi_init()) {}

HttpClient::~HttpClient() {
    AbortAll();
    curl_multi_cleanup(Multi(multi_));
}

// Without an engine this does nothing, and the next Get tries again; until then only Poll drives
// transfers.
void HttpClient::Attach() {
    if (!Engine::exists()) return;
    Engine* engine = &Engine::current();
    if (engine == attached_) return;
    engine->AddSystem(this);
    attached_ = engine;
}

size_t HttpClient::OnData(char* bytes, size_t size, size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    size_t length = size * count;
    // The cap is inclusive: with a cap of 100 and 90 bytes held, a block of 10 is kept and one of
    // 11 sets overflow_, which lets Collect tell this from other write errors.
    if (r->data_.size() + length > r->maxReplyBytes) {
        r->overflow_ = true;
        return 0;  // ends the transfer with a write error
    }
    r->data_.append(bytes, length);
    return length;
}

void HttpClient::Start(const std::shared_ptr<WebRequest>& request) {
    WebRequest& r = *request;
    if (std::string why = CheckAddress(r.url_); !why.empty()) {
        Debug::LogError("http: refused " + r.method_ + " " + r.url_ + ": " + why);
        r.Complete(WebRequest::Result::ConnectionError, 0, why);
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        r.Complete(WebRequest::Result::ConnectionError, 0, "cannot create a transfer");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
    // Collect finds the request again through this raw pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Redirects skip CheckAddress, so this limit is what keeps them off plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.errorBuffer_);
    // Stops early when the server announces too large a reply; OnData counts the bytes that really
    // arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
    if (r.timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(r.timeout));
    if (r.method_ == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl does not copy the body, so body_ must stay unchanged until Stop. The explicit size
        // lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body_.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body_.size()));
    }
    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // no 100-continue round trip
    for (auto& [name, value] : r.headers_) list = curl_slist_append(list, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    r.headerList_ = list;
    r.handle_ = easy;
    curl_multi_add_handle(Multi(multi_), easy);
    active_.push_back(request);
}

// The easy handle must leave the multi handle before its cleanup, and the header list is freed
// only after the handle that uses it. The caller needs its own hold on the request, since erasing
// it from active_ may drop the last one.
void HttpClient::Stop(WebRequest& r) {
    if (r.handle_) {
        curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(r.handle_));
        curl_easy_cleanup(static_cast<CURL*>(r.handle_));
        r.handle_ = nullptr;
    }
    curl_slist_free_all(static_cast<curl_slist*>(r.headerList_));
    r.headerList_ = nullptr;
    std::erase_if(active_, [&](const std::shared_ptr<WebRequest>& p) { return p.get() == &r; });
}

void HttpClient::AbortAll() {
    // Works on a copy, because each Abort erases from active_ through Stop.
    auto running = active_;
    for (auto& r : running) r->Abort();
}

void HttpClient::BeginFrame() { Poll(0); }

void HttpClient::Poll(int waitMilliseconds) {
    // Requests of components that went away end here, before their transfer goes on.
    auto running = active_;
    for (auto& r : running)
        if (r->hasOwner_ && !r->owner_) r->Abort();
    if (active_.empty()) return;
    int still = 0;
    // Returns early on activity; the perform call after it does not block.
    if (waitMilliseconds > 0) curl_multi_poll(Multi(multi_), nullptr, 0, waitMilliseconds, nullptr);
    curl_multi_perform(Multi(multi_), &still);
    Collect();
}

void HttpClient::Collect() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
        if (!r) continue;
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        // Everything needed from msg is read before this point, as it is invalid once Stop removes
        // the handle.
        auto keep = r->shared_from_this();  // Stop drops the client's hold
        std::string error = r->errorBuffer_[0] ? r->errorBuffer_ : curl_easy_strerror(code);
        Stop(*r);
        if (code == CURLE_OK) {
            // curl counts an HTTP error status as a completed transfer, so it is sorted out here
            // and the body stays in data_.
            if (status >= 400) {
                r->Complete(WebRequest::Result::ProtocolError, status, "HTTP " + std::to_string(status));
            } else {
                r->Complete(WebRequest::Result::Success, status, "");
            }
        } else if (r->overflow_ || code == CURLE_FILESIZE_EXCEEDED) {
            r->data_.clear();
            r->Complete(WebRequest::Result::DataProcessingError, status, "reply larger than " +
                                                                            std::to_string(r->maxReplyBytes) + " bytes");
        } else {
            r->data_.clear();
            r->timedOut_ = code == CURLE_OPERATION_TIMEDOUT;
            r->Complete(WebRequest::Result::ConnectionError, status, error);
        }
    }
}

}  // namespace engine
