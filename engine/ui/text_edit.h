// The editing state of a text field, apart from any drawing: UTF-8 text, a caret and a
// selection anchor (byte offsets on code point boundaries), and what may be typed.
//   Standard       anything printable on one line
//   IntegerNumber  digits, with one '-' allowed in front
//   DecimalNumber  digits, one '.', and one '-' in front
//   Alphanumeric   ASCII letters and digits only
// Every code point typed, pasted or set is checked against the kind and the character limit
// (counted in code points, 0 for none) and dropped if it does not fit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::ui {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class TextEditBuffer {
public:
    const std::string& text() const { return text_; }
    // Replaces the text (filtered); the caret goes to the end. Returns whether it changed.
    bool setText(std::string_view text);

    ContentType contentType() const { return type_; }
    // Filters the current text for the new kind.
    void setContentType(ContentType type);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    // Clamped to the text and moved to code point boundaries.
    void setSelection(std::size_t anchor, std::size_t caret);
    void selectAll() { setSelection(0, text_.size()); }

    // Typing: replaces the selection with what of `utf8` is allowed. Returns whether the text
    // changed.
    bool insert(std::string_view utf8);
    bool backspace();
    bool deleteForward();
    void moveLeft(bool select);
    void moveRight(bool select);
    void moveHome(bool select);
    void moveEnd(bool select);

    // Whether `cp` may go in at byte `at` of `text`.
    bool accepts(char32_t cp, std::size_t at, std::string_view text) const;

private:
    void eraseSelection();
    std::string filtered(std::string_view text) const;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    ContentType type_ = ContentType::Standard;
    int limit_ = 0;
};

}  // namespace eng::ui
