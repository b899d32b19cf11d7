// A real HTTP server on 127.0.0.1 and a free port, for tests of downloads. Routes answer with
// fixed bodies or with one of the faults a server can show (a status, a body cut short, a
// stall until the server stops, a redirect loop). Counts the requests per path.
//
//   LocalHttpServer server;
//   server.body("/config.json", R"({"ID": 3})");
//   server.fault("/slow", LocalHttpServer::Fault::Stall);
//   http.get(server.url("/config.json"), ...);
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace decider::testing {

// Routes and counters sit behind one mutex, since the test thread sets them up while the server's
// handler threads read them. Every GET goes through answer(), which looks up the path at request
// time, so routes can be added or changed while the server runs.
class LocalHttpServer {
public:
    enum class Fault { NotFound, ServerError, CutShort, Stall, RedirectLoop };

    LocalHttpServer() {
        // One request per connection, so a finished client leaves no idle connection that stop()
        // would have to wait out.
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(.*)",
                    [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        // Binding before the thread starts means the port is known, and url() is valid, once the
        // constructor returns. The wait below also keeps an early stop() from running before the
        // server is listening.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LocalHttpServer() { stop(); }
    // The route handler and the thread both hold `this`, so the object must stay where it was
    // built.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void stop() {
        {
            // Set under the mutex so a stalled handler can't check the flag, miss the notify and
            // then sleep for good.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Stalled handlers must be let go before the join, because the listening thread ends only
        // after its handlers have returned. A second call finds nothing to join, so the destructor
        // may follow an explicit stop().
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void body(const std::string& path, std::string content, std::string type = "application/octet-stream") {
        std::lock_guard lock(mutex_);
        bodies_[path] = {std::move(content), std::move(type)};
        // A path has either a body or a fault; the later call wins.
        faults_.erase(path);
    }
    void fault(const std::string& path, Fault f) {
        std::lock_guard lock(mutex_);
        faults_[path] = f;
        bodies_.erase(path);
    }
    int requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    int totalRequests() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [p, c] : counts_) n += c;
        return n;
    }

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        // Counted before the lookup, so paths without a route and each hop of a redirect loop
        // count too.
        ++counts_[req.path];
        if (auto it = bodies_.find(req.path); it != bodies_.end()) {
            res.set_content(it->second.first, it->second.second.c_str());
            return;
        }
        auto f = faults_.find(req.path);
        if (f == faults_.end()) {
            res.status = 404;
            return;
        }
        switch (f->second) {
            case Fault::NotFound:
                res.status = 404;
                return;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("{\"error\": 1}", "application/json");
                return;
            case Fault::RedirectLoop:
                res.set_redirect(req.path);
                return;
            case Fault::Stall:
                // The wait gives up the mutex, so other requests are still answered during a
                // stall.
                released_.wait(lock, [this] { return stopping_; });
                res.status = 503;
                return;
            case Fault::CutShort:
                lock.unlock();
                // Promises 1000 bytes. The first call, at offset 0, sends 10; the next comes with
                // offset 10 and fails, which ends the response early.
                res.set_content_provider(1000, "application/json",
                                         [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset > 0)
                                                 return false;  // the connection drops after 10 of 1000 bytes
                                             sink.write("{\"ID\": 12,", 10);
                                             return true;
                                         });
                return;
        }
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, std::pair<std::string, std::string>> bodies_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, int> counts_;
};

}  // namespace decider::testing
