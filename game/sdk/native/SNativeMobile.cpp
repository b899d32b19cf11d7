#include "game/sdk/native/SNativeMobile.h"

#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/render/renderer.h"
#include "game/core/Platform.h"
#include "game/core/ServiceWorld.h"
#include "game/sdk/config/SDataManager.h"

namespace decider {
namespace {

constexpr const char* kStoreHost = "https://play.google.com";

}  // namespace

std::string SNativeMobile::GetAppUrl(const std::string& id) const {
    return std::string(kStoreHost) + "/store/apps/details?id=" + id;
}

std::string SNativeMobile::GetDeveloperUrl() const {
    return std::string(kStoreHost) + "/store/apps/dev?id=" + data.DeveloperID;
}

std::string SNativeMobile::GetRateAppUrl(const std::string& id) {
    return "market://details?id=" + id;
}

void SNativeMobile::OpenUrl(const std::string& url) {
    auto* p = Platform::Get();
    if (!p || !p->device || !p->device->urlOpener) {
        eng::logWarning("native: no URL opener for " + url);
        return;
    }
    // A refused address is logged by the opener and goes nowhere.
    (void)p->device->urlOpener->openUrl(url);
}

void SNativeMobile::GotoFanpage() {
    OpenUrl(data.FanpageUrl);
}

void SNativeMobile::GotoRateAppByUrl() {
    if (SDataManager::HasInstance()) SDataManager::Instance()->DoneRatedApp();
    OpenUrl(GetRateAppUrl(data.AppID));
}

void SNativeMobile::GoToMyStore() {
    OpenUrl(GetDeveloperUrl());
}

SNativeMobile::ShareRequest SNativeMobile::ContentShare() const {
    ShareRequest r;
    r.title = data.TitleShare;
    r.text = data.ContentShare;
    r.link = GetAppUrl(data.AppID);
    return r;
}

void SNativeMobile::ShareWithContent() {
    lastShare_ = ContentShare();
    OpenShareSheet(*lastShare_);
}

void SNativeMobile::ShareWithScreenshot() {
    eng::World* world = ServiceWorld::Get();
    auto* p = Platform::Get();
    eng::Renderer* renderer = world ? world->system<eng::Renderer>() : nullptr;
    if (!renderer || !p || p->folders.cache.empty()) {
        eng::logWarning("native: no screen to capture, sharing the text only");
        ShareWithContent();
        return;
    }
    const std::filesystem::path file = p->folders.cache / NAME_SCREEN_SHOT_PNG;
    const unsigned token = ++*captureToken_;
    const std::weak_ptr<unsigned> current = captureToken_;
    renderer->captureScreen([this, current, token, file](std::optional<eng::Image> frame) {
        const auto latest = current.lock();
        if (!latest || *latest != token) return;
        if (!frame) {
            eng::logWarning("native: the screen capture failed");
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!eng::savePng(*frame, file)) {
            eng::logWarning("native: cannot write " + file.string());
            return;
        }
        ShareRequest r = ContentShare();
        r.picture = file;
        lastShare_ = r;
        OpenShareSheet(*lastShare_);
    });
}

void SNativeMobile::OpenShareSheet(const ShareRequest& request) {
    const std::string clip =
        request.title + "\n" + (request.text.empty() ? "" : request.text + "\n") + request.link;
    const PlatformServices* p = Platform::Get();
    if (p && p->device && p->device->clipboard && p->device->clipboard->setText(clip))
        eng::logInfo("share: text copied to the clipboard");
    else
        eng::logInfo("share: " + clip);
    if (request.picture) eng::logInfo("share: picture saved to " + request.picture->string());
}

}  // namespace decider
