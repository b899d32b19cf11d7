// HTTP GET on a worker thread. Each request runs on its own thread; its answer (status and
// body, or why there is none) is handed to `post`, which must run it on the main thread
// (a main-thread queue). Only http and https are spoken, redirects are followed a few times,
// and every request has a connect time-out, a total time-out and a body cap, so a stalled or
// hostile server can neither hold a thread for ever nor fill memory.
//
//   eng::net::HttpClient http([&](auto action) { queue.enqueue(std::move(action)); });
//   http.get("https://example.org/x.json", eng::net::HttpLimits{}, [](eng::net::HttpResponse r) {
//       if (r.success()) use(r.body); else eng::logWarning(r.error);
//   });
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng::net {

struct HttpLimits {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 60;
    std::size_t maxBodyBytes = std::size_t{1} << 20;
    long maxRedirects = 3;
};

struct HttpResponse {
    long status = 0;    // the last response's status; 0 when none came
    std::string body;   // empty when the transfer failed
    std::string error;  // why the transfer failed; empty when it completed
    bool success() const { return error.empty() && status >= 200 && status < 300; }
};

// True for an absolute "http://" or "https://" address with a host.
bool isHttpUrl(std::string_view url);

class HttpClient {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Done = std::function<void(HttpResponse)>;

    explicit HttpClient(Post post);
    // Aborts the transfers in flight and waits for their threads; their answers are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // An address that is not http(s) is answered at once (through `post`) with an error.
    void get(std::string url, const HttpLimits& limits, Done done);

    // Requests started whose answer has not been posted yet.
    int inFlight() const { return state_->inFlight.load(); }

private:
    struct State {
        std::atomic<bool> closing{false};
        std::atomic<int> inFlight{0};
    };
    Post post_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
};

}  // namespace eng::net
