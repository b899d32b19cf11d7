/*
 * Decides which promoted app can be offered and fetches what later offers need. Init makes the
 * folders and thins the configured list in place, GetRemoteResources requests texts and missing
 * media, and GetReadySuggest picks from the same list by looking at the files on disk. The
 * downloads and the picker meet only in those files: an answer is written under the name the
 * GetRemote...Path methods build, and IsReady looks for that name. Done items are passed over at
 * each of these steps.
 */
#include "game/sdk/promo/SSuggestApp.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/log.h"
#include "game/core/Platform.h"
#include "game/sdk/config/SConstant.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"

namespace decider {
namespace {

// Lets the configuration write a type in any case, so "Video" matches "video". The lambda takes
// unsigned char because std::tolower is undefined for negative char values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The error_code overload makes an unreadable path count as missing instead of throwing.
bool exists(const std::optional<std::filesystem::path>& file) {
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

std::filesystem::path dataFolder() {
    auto* p = Platform::Get();
    return p ? p->folders.data : std::filesystem::path();
}

}  // namespace

void SSuggestApp::onDestroy() {
    http_.reset();  // aborts what is in flight; late answers are dropped
}

// Points into the loaded configuration, so what Init changes through it is what the later calls
// read. Null without a manager or a configuration.
SuggestModel* SSuggestApp::Suggest() const {
    SDataModel* d = SManager::HasInstance() ? SManager::Instance()->Data() : nullptr;
    return d ? &d->Suggest : nullptr;
}

bool SSuggestApp::IsDone(const std::string& id) const {
    return SDataManager::HasInstance() && SDataManager::Instance()->IsDoneSuggestApp(id);
}

std::filesystem::path SSuggestApp::ConfigPath() const {
    return dataFolder() / "data/config";
}
std::filesystem::path SSuggestApp::ImagePath() const {
    return dataFolder() / "data/image";
}
std::filesystem::path SSuggestApp::VideoPath() const {
    return dataFolder() / "data/video";
}
std::filesystem::path SSuggestApp::GifPath() const {
    return dataFolder() / "data/gif";
}

// The extension is appended as text, so a dotted id that passes the check stays whole: "a.b" gives
// "a.b.png", where replace_extension would give "a.png".
std::optional<std::filesystem::path> SSuggestApp::GetRemoteImagePath(const std::string& id) const {
    if (!IsPlainFileName(id)) return std::nullopt;
    return ImagePath() / (id + ".png");
}
std::optional<std::filesystem::path> SSuggestApp::GetRemoteVideoPath(const std::string& id) const {
    if (!IsPlainFileName(id)) return std::nullopt;
    return VideoPath() / (id + ".mp4");
}
std::optional<std::filesystem::path> SSuggestApp::GetRemoteGifPath(const std::string& id) const {
    if (!IsPlainFileName(id)) return std::nullopt;
    return GifPath() / (id + ".gif");
}

void SSuggestApp::Init() {
    // With an empty base the four paths would be relative, and the folders would be made in the
    // working directory.
    if (dataFolder().empty()) return;
    for (const auto& folder : {ConfigPath(), ImagePath(), VideoPath(), GifPath()}) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // A folder that cannot be made is logged and the loop goes on, so the others are still
        // created and the list is still filtered.
        if (ec) eng::logWarning("suggest: cannot make " + folder.string() + ": " + ec.message());
    }
    SuggestModel* s = Suggest();
    if (!s) return;
    const SDataModel* d = SManager::Instance()->Data();
    const bool english = d->App.ApplyLang == 1;
    std::vector<SuggestItemModel> kept;
    for (const SuggestItemModel& item : s->Packages) {
        // Drops the running game itself and the suggestions already done.
        if (item.GameID == d->App.GameID || IsDone(item.GameID)) continue;
        // With the app's ApplyLang at 1, items marked 0 are left out; with any other app value,
        // items of every ApplyLang stay.
        if (english && item.ApplyLang == 0) continue;
        kept.push_back(item);
    }
    s->Packages = std::move(kept);
}

// Made on the first request, so a start without downloads creates no client. Answers are passed
// through RunOnMainThread, which is where the download callbacks run.
eng::net::HttpClient& SSuggestApp::Http() {
    if (!http_)
        http_ = std::make_unique<eng::net::HttpClient>(
            [](std::function<void()> action) { SManager::RunOnMainThread(std::move(action)); });
    return *http_;
}

eng::net::HttpLimits SSuggestApp::Limits(std::size_t cap) const {
    eng::net::HttpLimits l;
    if (SManager::HasInstance()) {
        const SManager& m = *SManager::Instance();
        l.connectTimeoutSeconds = m.HttpConnectTimeout;
        // The size cap also picks the time-out: kMaxTextBytes is not greater than itself and gets
        // the text time-out, while kMaxMediaBytes (52,428,800 against 1,048,576) gets the media
        // one. Without a manager the HttpLimits defaults stay.
        l.totalTimeoutSeconds = cap > kMaxTextBytes ? m.HttpMediaTimeout : m.HttpTextTimeout;
    }
    l.maxBodyBytes = cap;
    return l;
}

void SSuggestApp::DownloadText(const std::string& address, const std::filesystem::path& target) {
    const std::string url = TrimSpace(address);
    if (url.empty() || target.empty()) return;
    if (!eng::net::isHttpUrl(url)) {
        eng::logWarning("suggest: skipped an address that is not http(s)");
        return;
    }
    // The callback runs after this method has returned, so it holds its own copy of `target` and
    // nothing of this object.
    Http().get(url, Limits(kMaxTextBytes), [target](eng::net::HttpResponse r) {
        if (!r.success()) {
            eng::logInfo("suggest: " + target.filename().string() + " not downloaded (" +
                         (r.error.empty() ? "status " + std::to_string(r.status) : r.error) + ")");
            return;
        }
        // A success status alone is not enough: a web page sent in place of the configuration
        // would otherwise overwrite the good file kept from an earlier download.
        if (TrimSpace(r.body).empty() || !IsJsonText(r.body)) {
            eng::logInfo("suggest: the answer for " + target.filename().string() + " is not JSON; not kept");
            return;
        }
        if (auto written = eng::net::replaceFile(target, r.body); !written)
            eng::logWarning("suggest: " + written.error().message);
    });
}

void SSuggestApp::DownloadBytes(const std::string& address, const std::filesystem::path& target) {
    const std::string url = TrimSpace(address);
    if (url.empty()) return;
    if (!eng::net::isHttpUrl(url)) {
        eng::logWarning("suggest: skipped a media address that is not http(s)");
        return;
    }
    Http().get(url, Limits(kMaxMediaBytes), [target](eng::net::HttpResponse r) {
        // Only failure and an empty body are rejected here; whether the bytes are a picture or a
        // clip comes out when the popup opens them.
        if (!r.success() || r.body.empty()) {
            eng::logInfo("suggest: " + target.filename().string() + " not downloaded (" +
                         (r.error.empty() ? "status " + std::to_string(r.status) : r.error) + ")");
            return;
        }
        if (auto written = eng::net::replaceFile(target, r.body); !written)
            eng::logWarning("suggest: " + written.error().message);
    });
}

void SSuggestApp::GetRemoteResources() {
    SDataModel* d = SManager::HasInstance() ? SManager::Instance()->Data() : nullptr;
    // Downloads run only when the configuration asks for them with IsDownload at exactly 1.
    if (!d || d->IsDownload != 1 || !SDataManager::HasInstance()) return;
    SDataManager& data = *SDataManager::Instance();
    if (!d->ConfigURL.empty()) DownloadText(d->ConfigURL, data.GetRemoteConfigPath());
    // An OpenTime above 0 holds back the global list and the media, but the configuration has
    // already been requested by then.
    if (d->AdsModel.OpenTime > 0) return;
    if (!d->Suggest.GlobalURL.empty()) DownloadText(d->Suggest.GlobalURL, data.GetGobalSuggestPath());
    int started = 0;
    for (const SuggestItemModel& item : d->Suggest.Packages) {
        // Repeats Init's test because an item may have been marked done since the list was
        // filtered.
        if (item.GameID == d->App.GameID || IsDone(item.GameID)) continue;
        const std::string type = lower(item.Type);
        std::optional<std::filesystem::path> file;
        if (type == "image") file = GetRemoteImagePath(item.GameID);
        if (type == "video") file = GetRemoteVideoPath(item.GameID);
        // A missing file counts even when no request can be made (a blank address); an item
        // whose id cannot name a file has no file to download into.
        if (file && !exists(file)) {
            DownloadBytes(item.ResUrl, *file);
            ++started;
        }
        // With a limit of 2, the second started file makes 2 > 1 and ends the loop. Files already
        // on disk do not count.
        if (started > SConstant::SUGGEST_LIMIT_DOWNLOAD_RES - 1) break;
    }
}

bool SSuggestApp::IsReady(const SuggestItemModel& item) const {
    // A local path is taken at its word and not looked up; SuggestPopup finds out whether it
    // exists and marks the item done if there is nothing to show.
    if (!TrimSpace(item.LocalPath).empty()) return true;
    const std::string type = lower(item.Type);
    if (type == "image") return exists(GetRemoteImagePath(item.GameID));
    if (type == "video") return exists(GetRemoteVideoPath(item.GameID));
    if (type == "gif") return exists(GetRemoteGifPath(item.GameID));
    return false;
}

std::optional<SuggestItemModel> SSuggestApp::GetReadySuggest() const {
    const SuggestModel* s = Suggest();
    if (!s) return std::nullopt;
    const std::string force = TrimSpace(s->ForceID);
    if (!force.empty() && !IsDone(s->ForceID)) {
        auto it = std::find_if(s->Packages.begin(), s->Packages.end(),
                               [&](const SuggestItemModel& m) { return TrimSpace(m.GameID) == force; });
        // A forced item whose media is not ready does not block the rest: the search below then
        // takes the first ready item in list order.
        if (it != s->Packages.end() && IsReady(*it)) return *it;
    }
    for (const SuggestItemModel& m : s->Packages)
        if (!m.GameID.empty() && !IsDone(m.GameID) && IsReady(m)) return m;
    return std::nullopt;
}

}  // namespace decider
