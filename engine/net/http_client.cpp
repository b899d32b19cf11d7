/*
 * Runs each HTTP GET as a blocking libcurl transfer on its own thread and hands the outcome back
 * through `post`. get() counts the request and starts the thread; fetch() collects the body
 * through the two callbacks and turns it into an HttpResponse; the closure given to `post` lowers
 * the count and calls `done`. Worker threads hold the State strongly and posted closures weakly,
 * so a closure that runs after the client is gone returns without touching it.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace eng::net {
namespace {

struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    const std::atomic<bool>* closing = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never grows past the cap: with a cap of 10 and 8 bytes
    // held, 3 more are dropped whole, while 2 more still fit.
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

// A non-zero return aborts the transfer. libcurl calls this even while no data arrives, so a
// stalled server cannot hold up the destructor's join.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<Transfer*>(user);
    return t->closing->load() ? 1 : 0;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Zero or less becomes 1 ms because libcurl takes 0 as "use the default", not "at once". Otherwise
// rounds to the nearest: 0.25 gives 250.
long millis(double seconds) {
    return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5);
}

HttpResponse fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& closing) {
    HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        return r;
    }
    Transfer t;
    t.cap = limits.maxBodyBytes;
    t.closing = &closing;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis(limits.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis(limits.totalTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    // Tested first, since a body stopped by onBody() also ends with a libcurl write error, whose
    // text would hide the real reason.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the body is over " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
    } else {
        r.body = std::move(t.body);
    }
    return r;
}

}  // namespace

bool isHttpUrl(std::string_view url) {
    std::string_view rest;
    if (url.substr(0, 7) == "http://")
        rest = url.substr(7);
    else if (url.substr(0, 8) == "https://")
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

HttpClient::HttpClient(Post post) : post_(std::move(post)) {
    initCurlOnce();
}

HttpClient::~HttpClient() {
    // Set before joining, so running transfers abort instead of lasting until their time-outs.
    state_->closing = true;
    std::lock_guard lock(threadsMutex_);
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void HttpClient::get(std::string url, const HttpLimits& limits, Done done) {
    std::weak_ptr<State> weak = state_;
    auto answer = [post = post_, weak](HttpResponse r, Done d) {
        post([weak, r = std::move(r), d = std::move(d)]() mutable {
            auto s = weak.lock();
            if (!s) return;
            // Lowered even when the answer is then dropped because the client is closing.
            --s->inFlight;
            if (!s->closing && d) d(std::move(r));
        });
    };
    ++state_->inFlight;
    if (!isHttpUrl(url)) {
        HttpResponse r;
        r.error = "not an http(s) address";
        answer(std::move(r), std::move(done));
        return;
    }
    std::lock_guard lock(threadsMutex_);
    threads_.emplace_back(
        [url = std::move(url), limits, state = state_, answer, done = std::move(done)]() mutable {
            HttpResponse r = fetch(url, limits, state->closing);
            if (!state->closing) answer(std::move(r), std::move(done));
        });
}

}  // namespace eng::net
