// Opening web pages, mail and store links. Only http(s):// pages, mailto: addresses and
// market:// store links are opened; anything else (file:, javascript:, intent:, commands, control characters)
// is refused before it reaches the platform, and nothing passes through a shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace eng {

// The store's web site: where store links lead on the desktop and where the app's pages are.
inline constexpr std::string_view kStoreWebHost = "https://play.google.com";

// Why `url` may not be opened, or nullopt when it may. Accepted: "http://" or "https://" with a
// host name (letters, digits, dots, hyphens) and optional port, then a path, query or fragment;
// "market://" with a store action ("details?id=..."); "mailto:" with an address (letters, digits
// and @.-_+%, not starting with '-') or none, then a percent-encoded query. Every character must be printable
// ASCII that may appear in a URL unescaped (spaces, quotes, <, >, \, ^, `, {, |, } are refused).
std::optional<std::string> urlRefusal(std::string_view url);

// What a desktop opens for an accepted URL: web pages as they are, market:// links as the
// store's web page (market://details?id=x -> https://play.google.com/store/apps/details?id=x).
std::string desktopUrlFor(std::string_view url);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Refused URLs are an error (and a warning in the log), never opened.
    virtual Result<void> openUrl(std::string_view url) = 0;
};

// Hands accepted URLs to the desktop's browser through SDL_OpenURL, which starts the
// system's opener with the URL as a single argument.
class DesktopUrlOpener : public UrlOpener {
public:
    // Takes the final URL; true when it was handed over. Tests replace SDL_OpenURL with it.
    using Launcher = std::function<bool(const std::string& url)>;

    DesktopUrlOpener();
    explicit DesktopUrlOpener(Launcher launcher) : launch_(std::move(launcher)) {}
    Result<void> openUrl(std::string_view url) override;

private:
    Launcher launch_;
};

class RecordingUrlOpener : public UrlOpener {
public:
    // Applies the same refusal as the desktop, so tests see what would be refused.
    Result<void> openUrl(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace eng
