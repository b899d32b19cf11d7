// The system clipboard, as plain UTF-8 text: what sharing and text fields copy to and paste from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the text could not be placed (no window system, or it refused).
    virtual bool setText(std::string_view utf8) = 0;
    // Nullopt when the clipboard holds no text or cannot be read.
    virtual std::optional<std::string> text() = 0;
};

// SDL's clipboard; needs SDL's video subsystem, without it nothing is copied or pasted.
class DesktopClipboard : public Clipboard {
public:
    bool setText(std::string_view utf8) override;
    std::optional<std::string> text() override;
};

// Keeps the text in memory, for tests; `unavailable` makes it behave like a headless desktop.
class RecordingClipboard : public Clipboard {
public:
    bool setText(std::string_view utf8) override;
    std::optional<std::string> text() override;

    const std::optional<std::string>& contents() const { return contents_; }
    int copies() const { return copies_; }
    bool unavailable = false;

private:
    std::optional<std::string> contents_;
    int copies_ = 0;
};

}  // namespace eng
