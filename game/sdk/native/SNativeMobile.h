// The phone's native services as the game reaches them: store and social pages, sharing.
// On the desktop a page or mail opens in its app (through the device's URL opener, which refuses
// anything but web pages, mail and store links) and a share opens our share sheet over the app:
// its text and link go to the clipboard, its picture (captured into the cache folder) into the
// user's pictures folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/result.h"
#include "game/sdk/config/SConstant.h"

namespace eng {
struct Sprite;
class Texture;
}  // namespace eng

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
    Shown,        // the share sheet is up; it tells the user itself what each of its buttons did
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
    // The title and link alone.
    NativeResult ShareWithUrl();
    // The sprite's whole texture, or the texture, written to the cache folder as
    // "sharetmp.png" and shared with the title, text and link; nothing (NotShared) without a
    // sprite or texture, or when it cannot be written.
    NativeResult ShareWithSprite(const eng::Sprite* spr);
    NativeResult ShareWithTexture(const std::shared_ptr<eng::Texture>& tex);
    // Captures the next frame into the cache folder, then shares it and hands the result to
    // `done` (after the capture, so whatever `done` shows is not in the picture). A capture
    // still pending is replaced: only the last request shares and calls its `done`.
    virtual void ShareWithScreenshot(std::function<void(NativeResult)> done = {});

    // The last share handed to the share sheet (tests, the log).
    const std::optional<ShareRequest>& LastShare() const { return lastShare_; }

    // --- what the share sheet's buttons do ---
    // Where saved pictures go: the user's pictures folder (none when the desktop has none).
    // Tests and the tour point it at a folder of their own.
    std::function<std::optional<std::filesystem::path>()> PicturesFolder;
    // The day a saved picture's name carries, "2026-12-24" in local time; tests fix it.
    std::function<std::string()> Today;
    // What the clipboard gets: the title, the text and the link, one a line (blank ones left out).
    static std::string ShareText(const ShareRequest& request);
    // False when the clipboard took nothing.
    bool CopyShareText(const ShareRequest& request);
    // Copies the share's picture into `folder` as "Decider-<day>-<n>.png" with the first n
    // whose name is free, never over a file there: written beside it first and renamed, so
    // the name never holds a partial picture and a failure leaves nothing behind.
    eng::Result<std::filesystem::path> SavePicture(const ShareRequest& request,
                                                   const std::filesystem::path& folder) const;
    // Shows the folder a saved picture lies in; false when it could not be shown.
    bool OpenSavedFolder(const std::filesystem::path& saved);

protected:
    // Desktop: our share sheet (SManager shows it). True when it is up.
    virtual bool OpenShareSheet(const ShareRequest& request);
    NativeResult OpenUrl(const std::string& url);

private:
    ShareRequest ContentShare() const;
    // A share without a usable link goes without it; one with neither a link nor a picture is
    // Unavailable. Else Shown, or NotShared when the sheet could not come up.
    NativeResult Share(const ShareRequest& request);

    std::optional<ShareRequest> lastShare_;
    std::unique_ptr<eng::net::HttpClient> http_;
    // A capture answered after this service is gone, or after a newer request, does nothing.
    std::shared_ptr<unsigned> captureToken_ = std::make_shared<unsigned>(0);
};

}  // namespace decider
