/*
 * Decides whether a link may be opened and hands accepted ones to the desktop. urlRefusal checks
 * length and characters first, then picks a check by scheme; the refusal functions return a
 * reason, or nullopt to accept. DesktopUrlOpener rewrites store links with desktopUrlFor only
 * after that check, since the rewriting itself refuses nothing. RecordingUrlOpener applies the
 * same check but only stores the URL as it was given.
 */
#include "engine/device/url_opener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;

// Plain ranges keep the answer independent of the locale, unlike std::isalnum, and take negative
// char values without trouble.
bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// RFC 3986 leaves these to be percent-encoded; a link holding them raw is not one we made.
bool mayAppearRaw(char c) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned they fail the second.
    if (c <= 0x20 || c >= 0x7F) return false;
    return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Takes what follows the scheme. For "example.com:8080/a?b" the authority is "example.com:8080",
// the host "example.com" and the port "8080"; path, query and fragment are left to the character
// check in urlRefusal.
std::optional<std::string> webRefusal(std::string_view rest) {
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    // Splitting at the first colon also turns away user names and bracketed IPv6 hosts:
    // "user@host" fails on '@', and "[::1]" leaves "[" as the host.
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return "no host";
    for (char c : host)
        if (!isAsciiAlnum(c) && c != '.' && c != '-') return "unexpected character in the host";
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return "bad port";
        for (char c : port)
            if (c < '0' || c > '9') return "bad port";
    }
    return std::nullopt;
}

std::optional<std::string> storeRefusal(std::string_view rest) {
    // Without a '?' end is npos, and substr then takes the whole rest as the action.
    const std::size_t end = rest.find('?');
    const std::string_view action = rest.substr(0, end);
    if (action.empty()) return "no store action";
    for (char c : action)
        if (c < 'a' || c > 'z') return "unexpected store action";
    return std::nullopt;
}

// A mail address before the query; the subject and body after it arrive percent-encoded.
std::optional<std::string> mailRefusal(std::string_view rest) {
    const std::string_view to = rest.substr(0, rest.find('?'));
    // An address the opener could read as one of its options never leaves here.
    if (to.starts_with('-')) return "mail address starts with '-'";
    // An empty address passes the loop, so "mailto:?subject=x" is accepted.
    for (char c : to)
        if (!isAsciiAlnum(c) && std::string_view("@.-_+%,").find(c) == std::string_view::npos)
            return "unexpected character in the mail address";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> urlRefusal(std::string_view url) {
    if (url.empty()) return "empty";
    if (url.size() > kMaxUrlLength) return "too long";
    for (char c : url)
        if (!mayAppearRaw(c)) return "character not allowed in a URL";
    // Each substr offset is the length of the prefix just matched, and must change with it.
    if (startsWithNoCase(url, "https://")) return webRefusal(url.substr(8));
    if (startsWithNoCase(url, "http://")) return webRefusal(url.substr(7));
    if (startsWithNoCase(url, "market://")) return storeRefusal(url.substr(9));
    if (startsWithNoCase(url, "mailto:")) return mailRefusal(url.substr(7));
    return "only http, https, mailto and market links are opened";
}

std::string desktopUrlFor(std::string_view url) {
    if (!startsWithNoCase(url, "market://")) return std::string(url);
    const std::string_view rest = url.substr(9);
    return std::string(kStoreWebHost) + "/store/" + (rest.starts_with("search") ? "" : "apps/") +
           std::string(rest);
}

DesktopUrlOpener::DesktopUrlOpener()
    : launch_([](const std::string& url) {
          // SDL_OpenURL returns 0 on success; this reports the hand-over, not whether a page
          // loaded.
          if (SDL_OpenURL(url.c_str()) == 0) return true;
          logWarning("device: cannot open a URL: ", SDL_GetError());
          return false;
      }) {}

Result<void> DesktopUrlOpener::openUrl(std::string_view url) {
    if (auto why = urlRefusal(url)) {
        // The URL itself stays out of the log: it may hold anything, control characters included.
        logWarning("device: URL refused (", *why, ")");
        return Error{"URL refused: " + *why};
    }
    const std::string target = desktopUrlFor(url);
    logInfo("device: opening ", target);
    if (!launch_(target)) return Error{"the URL could not be opened"};
    return {};
}

Result<void> RecordingUrlOpener::openUrl(std::string_view url) {
    if (auto why = urlRefusal(url)) {
        refused_.emplace_back(url);
        return Error{"URL refused: " + *why};
    }
    opened_.emplace_back(url);
    return {};
}

}  // namespace eng
