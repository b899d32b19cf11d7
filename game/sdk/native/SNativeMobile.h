// The phone's native services as the game reaches them: store and social pages, sharing.
// On the desktop a page or mail opens in its app (through the device's URL opener, which refuses
// anything but web pages, mail and store links) and a share saves its picture to the cache folder
// and copies its text and link to the clipboard.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/sdk/config/SConstant.h"

namespace eng::net {
class HttpClient;
}

namespace decider {

// What a page or share request came to, so the game can tell the user what really happened.
enum class NativeResult {
    Opened,       // the page was handed to the browser or store
    Copied,       // a share's text and link are on the clipboard (its picture saved)
    Unavailable,  // the address is blank or refused, or nothing can open it
    NotShared,    // the share sheet (the clipboard here) took nothing
};

class SNativeMobile {
public:
    static constexpr const char* NAME_SCREEN_SHOT_PNG = "screenshot.png";
    static constexpr const char* NAME_SHARE_TMP_PNG = "sharetmp.png";

    // What the in-house configuration gives (SManager fills it at start); a blank address
    // makes its button report the link as unavailable.
    struct Links {
        std::string AppID;
        std::string DeveloperID;
        std::string FanpageUrl;
        std::string TitleShare = "Decider";
        std::string ContentShare = "We let the ball decide. Settle yours with Decider!";
    };

    // What a share hands the share sheet.
    struct ShareRequest {
        std::string subject = "Share";
        std::string title;
        std::string text;  // empty for a link-only share
        std::string link;
        std::optional<std::filesystem::path> picture;
    };

    SNativeMobile();
    virtual ~SNativeMobile();

    Links data;
    // Where the internet check asks: the configuration's address (SManager sets it at start).
    std::string InternetCheckUrl = SConstant::INTERNET_CHECK_URL;

    // The store's web page of app `id`, of the publisher, and the store app's rating link.
    std::string GetAppUrl(const std::string& id) const;
    std::string GetDeveloperUrl() const;
    static std::string GetRateAppUrl(const std::string& id);

    virtual NativeResult GotoFanpage();
    // Marks the app as rated first, so the rating notice is not offered again.
    virtual NativeResult GotoRateAppByUrl();
    virtual NativeResult GoToMyStore();

    // The mail composer's address: "mailto:" + `email`, subject `title` and body `body`, each
    // percent-encoded, so no text of theirs can add a field, an address or a line.
    static std::string MailtoUrl(const std::string& title, const std::string& body, const std::string& email);
    // Hands the composer's address to the mail app; Unavailable when nothing opens it.
    virtual NativeResult SendEmail(const std::string& title, const std::string& body,
                                   const std::string& email);
    // A desktop launches no other installed app: none is ever reported installed.
    virtual bool CheckAppInstallation(const std::string& bundleId) const;
    void OpenAnotherApp(const std::string& bundleId);
    // A GET to `InternetCheckUrl` on a worker, 3 s at most; `onComplete` gets true for a
    // success answer, on the main thread. `timeout` is not used: the check's own time-out holds.
    void OnCheckInternetConnection(std::function<void(bool)> onComplete, float timeout = 0);
    virtual NativeResult ShareWithContent();
    // Captures the next frame into the cache folder, then shares it and hands the result to
    // `done` (after the capture, so whatever `done` shows is not in the picture). A capture
    // still pending is replaced: only the last request shares and calls its `done`.
    virtual void ShareWithScreenshot(std::function<void(NativeResult)> done = {});

    // The last share handed to the share sheet (tests, the log).
    const std::optional<ShareRequest>& LastShare() const { return lastShare_; }

protected:
    // Desktop: the text and link go to the clipboard; the picture stays where it was saved.
    // True when the share was taken.
    virtual bool OpenShareSheet(const ShareRequest& request);
    NativeResult OpenUrl(const std::string& url);

private:
    ShareRequest ContentShare() const;
    // Unavailable for a share without a usable link, else what the share sheet made of it.
    NativeResult Share(const ShareRequest& request);

    std::optional<ShareRequest> lastShare_;
    std::unique_ptr<eng::net::HttpClient> http_;
    // A capture answered after this service is gone, or after a newer request, does nothing.
    std::shared_ptr<unsigned> captureToken_ = std::make_shared<unsigned>(0);
};

}  // namespace decider
