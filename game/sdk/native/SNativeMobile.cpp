/*
 * Carries out the SDK's dealings with the desktop: opening store, fan page and mail links,
 * checking the connection, and sharing text and pictures. The link and share texts come from
 * `data`, which SManager fills at start. The sharing methods build a ShareRequest and pass it to
 * Share, which settles the link, keeps the request and asks SManager for the sheet; pictures
 * travel as a file in the cache folder, named by path. Copying, saving and opening the saved
 * folder are separate steps on such a request.
 */
#include "game/sdk/native/SNativeMobile.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/image/image.h"
#include "engine/net/http_client.h"
#include "engine/render/render.h"
#include "game/core/Platform.h"
#include "game/core/ServiceWorld.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"

namespace decider {
namespace {

// RFC 3986's unreserved characters stay; everything else, '@' of the address aside, is escaped.
std::string PercentEncoded(const std::string& text, bool keepAt) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' || (keepAt && c == '@');
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits pick the first digit and the low four the second: a space, hex
            // 20, becomes %20. The byte is unsigned so that UTF-8 bytes above 127 still give
            // indexes from 0 to 15; a two-byte letter comes out as two such groups.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Only a label in a saved picture's name; no game logic depends on it.
std::string TodayLocal() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // The date takes ten characters and a terminator, so it fits the buffer; strftime returns 0
    // when it cannot write the text, and the plain word is used instead.
    return std::strftime(text, sizeof text, "%Y-%m-%d", &local) ? std::string(text) : std::string("today");
}

}  // namespace

// The lambda puts off the folder lookup until something asks for it.
SNativeMobile::SNativeMobile() : PicturesFolder([] { return eng::userFolder(eng::UserFolder::Pictures); }) {}
// Out of line: the client's destructor, which abandons checks in flight, is known here.
SNativeMobile::~SNativeMobile() = default;

void SNativeMobile::OnCheckInternetConnection(std::function<void(bool)> onComplete, float) {
    // The client is made on the first check and posts its work to SManager's queue, so onComplete
    // runs on the main thread during a tick and not inside this call.
    if (!http_)
        http_ = std::make_unique<eng::net::HttpClient>(
            [](std::function<void()> action) { SManager::RunOnMainThread(std::move(action)); });
    eng::net::HttpLimits limits;
    // Three seconds bound the connection and the whole exchange alike, so a dead line is reported
    // soon. Only the success of the response is looked at, which is why the body may be capped at
    // 64 KiB.
    limits.connectTimeoutSeconds = 3;
    limits.totalTimeoutSeconds = 3;
    limits.maxBodyBytes = 64 * 1024;
    http_->get(InternetCheckUrl, limits, [onComplete = std::move(onComplete)](eng::net::HttpResponse r) {
        if (onComplete) onComplete(r.success());
    });
}

std::string SNativeMobile::GetAppUrl(const std::string& id) const {
    return std::string(eng::kStoreWebHost) + "/store/apps/details?id=" + id;
}

std::string SNativeMobile::GetDeveloperUrl() const {
    return std::string(eng::kStoreWebHost) + "/store/apps/dev?id=" + data.DeveloperID;
}

std::string SNativeMobile::GetRateAppUrl(const std::string& id) {
    return "market://details?id=" + id;
}

NativeResult SNativeMobile::OpenUrl(const std::string& url) {
    auto* p = Platform::Get();
    if (!p || !p->device || !p->device->urlOpener) {
        eng::logWarning("native: no URL opener for " + url);
        return NativeResult::Unavailable;
    }
    // A refused address is logged by the opener and goes nowhere.
    return p->device->urlOpener->openUrl(url).ok() ? NativeResult::Opened : NativeResult::Unavailable;
}

NativeResult SNativeMobile::GotoFanpage() {
    if (data.FanpageUrl.empty()) return NativeResult::Unavailable;
    return OpenUrl(data.FanpageUrl);
}

NativeResult SNativeMobile::GotoRateAppByUrl() {
    // Recorded ahead of the id test and the link, so the rating counts as done whatever this
    // method returns.
    if (SDataManager::HasInstance()) SDataManager::Instance()->DoneRatedApp();
    if (data.AppID.empty()) return NativeResult::Unavailable;
    return OpenUrl(GetRateAppUrl(data.AppID));
}

NativeResult SNativeMobile::GoToMyStore() {
    if (data.DeveloperID.empty()) return NativeResult::Unavailable;
    return OpenUrl(GetDeveloperUrl());
}

std::string SNativeMobile::MailtoUrl(const std::string& title, const std::string& body,
                                     const std::string& email) {
    // The address keeps its '@', while title and body have theirs escaped along with '&' and '=',
    // which would otherwise be read as field separators. The title "A&B" becomes subject=A%26B.
    return "mailto:" + PercentEncoded(email, true) + "?subject=" + PercentEncoded(title, false) +
           "&body=" + PercentEncoded(body, false);
}

NativeResult SNativeMobile::SendEmail(const std::string& title, const std::string& body,
                                      const std::string& email) {
    const NativeResult r = OpenUrl(MailtoUrl(title, body, email));
    if (r != NativeResult::Opened) eng::logWarning("native: \nthe mail composer did not open");
    return r;
}

bool SNativeMobile::CheckAppInstallation(const std::string&) const {
    return false;
}

void SNativeMobile::OpenAnotherApp(const std::string&) {}

SNativeMobile::ShareRequest SNativeMobile::ContentShare() const {
    ShareRequest r;
    r.title = data.TitleShare;
    r.text = data.ContentShare;
    // Built even when AppID is empty; Share catches that case and drops the link.
    r.link = GetAppUrl(data.AppID);
    return r;
}

NativeResult SNativeMobile::Share(const ShareRequest& request) {
    ShareRequest r = request;
    // Two cases lose the link: no application id, which would leave an address ending in "id=",
    // and an address urlRefusal turns down. Without a picture the request then ends as
    // Unavailable, and lastShare_ keeps the earlier one.
    if (data.AppID.empty() || eng::urlRefusal(r.link)) {
        // The picture is worth sharing without a link.
        eng::logWarning("native: no link to share");
        r.link.clear();
        if (!r.picture) return NativeResult::Unavailable;
    }
    // Kept before the sheet is asked for, so the request is remembered even when the sheet cannot
    // open and the result is NotShared.
    lastShare_ = r;
    return OpenShareSheet(*lastShare_) ? NativeResult::Shown : NativeResult::NotShared;
}

NativeResult SNativeMobile::ShareWithContent() {
    return Share(ContentShare());
}

NativeResult SNativeMobile::ShareWithUrl() {
    ShareRequest r = ContentShare();
    // Only the text goes; the title and the link are still shared.
    r.text.clear();
    return Share(r);
}

NativeResult SNativeMobile::ShareWithSprite(const eng::Sprite* spr) {
    if (!spr) return NativeResult::NotShared;
    return ShareWithTexture(spr->texture);
}

NativeResult SNativeMobile::ShareWithTexture(const std::shared_ptr<eng::Texture>& tex) {
    auto* p = Platform::Get();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return NativeResult::NotShared;
    if (!p || p->folders.cache.empty()) {
        eng::logWarning("native: no cache folder for a shared picture");
        return NativeResult::NotShared;
    }
    // The name is fixed, so each share overwrites the picture before it, and an older request that
    // still holds this path then refers to the new picture.
    const std::filesystem::path file = p->folders.cache / NAME_SHARE_TMP_PNG;
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed savePng just below.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!eng::savePng(tex->image(), file)) {
        eng::logWarning("native: cannot write " + file.string());
        return NativeResult::NotShared;
    }
    ShareRequest r = ContentShare();
    r.picture = file;
    return Share(r);
}

void SNativeMobile::ShareWithScreenshot(std::function<void(NativeResult)> done) {
    eng::World* world = ServiceWorld::Get();
    auto* p = Platform::Get();
    eng::Renderer* renderer = world ? world->system<eng::Renderer>() : nullptr;
    // With no way to capture, the text is shared in place of the picture. Once a capture has been
    // requested, a failure answers NotShared and no text goes out.
    if (!renderer || !p || p->folders.cache.empty()) {
        eng::logWarning("native: no screen to capture, sharing the text only");
        const NativeResult r = ShareWithContent();
        if (done) done(r);
        return;
    }
    const std::filesystem::path file = p->folders.cache / NAME_SCREEN_SHOT_PNG;
    // Numbers the captures. The callback runs later and holds the counter only weakly, so it can
    // tell whether this object still exists and whether a newer capture has replaced its own.
    const unsigned token = ++*captureToken_;
    const std::weak_ptr<unsigned> current = captureToken_;
    renderer->captureScreen([this, current, token, file, done](std::optional<eng::Image> frame) {
        const auto latest = current.lock();
        // Tested before anything touches this. With captures 1 and 2 both pending the counter
        // stands at 2, so the first callback leaves here and the second shares. A callback that
        // leaves here does not call `done`, so callers must not count on an answer for a replaced
        // capture.
        if (!latest || *latest != token) return;
        const auto answer = [&done](NativeResult r) {
            if (done) done(r);
        };
        if (!frame) {
            eng::logWarning("native: the screen capture failed");
            return answer(NativeResult::NotShared);
        }
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!eng::savePng(*frame, file)) {
            eng::logWarning("native: cannot write " + file.string());
            return answer(NativeResult::NotShared);
        }
        ShareRequest r = ContentShare();
        r.picture = file;
        answer(Share(r));
    });
}

bool SNativeMobile::OpenShareSheet(const ShareRequest& request) {
    if (request.picture) eng::logInfo("share: the picture is " + request.picture->string());
    return SManager::HasInstance() && SManager::Instance()->ShowShareSheet(request);
}

std::string SNativeMobile::ShareText(const ShareRequest& request) {
    std::string text;
    for (const std::string* line : {&request.title, &request.text, &request.link}) {
        // Empty parts leave no blank line: a title and a link without text give two lines, and a
        // request whose link Share has cleared ends with its text.
        if (line->empty()) continue;
        if (!text.empty()) text += '\n';
        text += *line;
    }
    return text;
}

bool SNativeMobile::CopyShareText(const ShareRequest& request) {
    const PlatformServices* p = Platform::Get();
    if (p && p->device && p->device->clipboard && p->device->clipboard->setText(ShareText(request))) {
        eng::logInfo("share: text copied to the clipboard");
        return true;
    }
    eng::logWarning("share: the clipboard took nothing");
    return false;
}

eng::Result<std::filesystem::path> SNativeMobile::SavePicture(const ShareRequest& request,
                                                              const std::filesystem::path& folder) const {
    if (!request.picture) return eng::Error{"nothing to save"};
    // The whole picture is read before the target folder is touched, so an unreadable source
    // leaves nothing behind there.
    std::ifstream in(*request.picture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The iterators read the stream's buffer directly and do not change the stream's state, so
    // this catches a file that did not open. One that opened but held nothing falls to the next
    // test.
    if (!in.good() && !in.eof()) return eng::Error{"cannot read " + request.picture->string()};
    if (bytes.empty()) return eng::Error{"the picture is missing or empty"};

    std::error_code ec;
    const auto drop = [&ec](const std::optional<std::filesystem::path>& f) {
        if (f) std::filesystem::remove(*f, ec);
    };
    // Written in full under a hidden name of its own first, then renamed over the claimed one.
    const auto part = eng::claimNewFile(folder, [](int n) { return ".decider-saving-" + std::to_string(n); });
    if (!part) return eng::Error{"cannot write in " + folder.string()};
    {
        std::ofstream out(*part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes, so a full disk may show in the stream's state only now;
        // the test has to come after it.
        out.close();
        if (!out) {
            drop(part);
            return eng::Error{"cannot write " + part->string()};
        }
    }
    const std::string day = Today ? Today() : TodayLocal();
    // Day and number make the name: the day text "today" and number 2 give Decider-today-2.png. It
    // is claimed only after the bytes are written, so a failed write leaves no picture name taken.
    const auto file = eng::claimNewFile(
        folder, [&day](int n) { return "Decider-" + day + "-" + std::to_string(n) + ".png"; });
    if (!file) {
        drop(part);
        return eng::Error{"no free picture name in " + folder.string()};
    }
    // Both names are in the same folder, so the rename stays within one file system and the
    // picture appears under its final name complete.
    std::filesystem::rename(*part, *file, ec);
    if (ec) {
        drop(part);
        // The claimed name goes too, or a file that is not the picture would stay in the folder
        // under a picture's name.
        drop(file);
        return eng::Error{"cannot name " + file->string() + ": " + ec.message()};
    }
    eng::logInfo("share: picture saved as " + file->string());
    return *file;
}

// Takes the path of the picture, as SavePicture returns it, and opens the folder around it.
bool SNativeMobile::OpenSavedFolder(const std::filesystem::path& saved) {
    const PlatformServices* p = Platform::Get();
    if (!p || !p->device || !p->device->folderOpener) return false;
    return p->device->folderOpener->openFolder(saved.parent_path()).ok();
}

}  // namespace decider
