/*
 * Edits a UTF-8 string through a caret and an anchor, both byte offsets, moving by whole code
 * points. Text that is set or inserted passes through accepts one code point at a time, judged
 * against what has been kept so far. Changing the kind or limit runs the current text through the
 * same filter, which puts the caret at the end.
 */
#include "engine/ui/text_edit.h"

#include <algorithm>

#include "engine/core/utf8.h"

namespace eng::ui {
namespace {

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool TextEditBuffer::accepts(char32_t cp, std::size_t at, std::string_view text) const {
    // Control characters, line breaks among them, and the replacement character U+FFFD are refused
    // for every kind.
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;
    switch (type_) {
        case ContentType::Standard:
            return true;
        case ContentType::Alphanumeric:
            return isDigit(cp) || isAsciiLetter(cp);
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            // Nothing may go in front of a leading '-': a digit at byte 0 of "-5" is refused, at
            // byte 1 it is taken.
            if (isDigit(cp)) return !(at == 0 && !text.empty() && text[0] == '-');
            if (cp == '-') return at == 0 && (text.empty() || text[0] != '-');
            if (cp == '.' && type_ == ContentType::DecimalNumber)
                return text.find('.') == std::string_view::npos &&
                       !(at == 0 && !text.empty() && text[0] == '-');
            return false;
    }
    return false;
}

// Checks each code point against the output so far, so as an integer "1-2" becomes "12", and as a
// decimal "-1.2.3" becomes "-1.23". Dropped code points do not count towards the limit.
std::string TextEditBuffer::filtered(std::string_view text) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at = utf8::next(text, at)) {
        if (limit_ > 0 && count >= static_cast<std::size_t>(limit_)) break;
        const char32_t cp = utf8::decode(text, at);
        if (!accepts(cp, out.size(), out)) continue;
        out.append(text.substr(at, utf8::sequenceLength(text, at)));
        ++count;
    }
    return out;
}

bool TextEditBuffer::setText(std::string_view text) {
    std::string next = filtered(text);
    const bool changed = next != text_;
    text_ = std::move(next);
    caret_ = anchor_ = text_.size();
    return changed;
}

void TextEditBuffer::setContentType(ContentType type) {
    // Set first, because setText filters by the current kind.
    type_ = type;
    setText(std::string(text_));
}

void TextEditBuffer::setCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    setText(std::string(text_));
}

std::string TextEditBuffer::selectedText() const {
    const std::size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    return text_.substr(a, b - a);
}

void TextEditBuffer::setSelection(std::size_t anchor, std::size_t caret) {
    // The last code point boundary at or before the offset.
    auto fit = [&](std::size_t at) {
        at = std::min(at, text_.size());
        std::size_t boundary = 0;
        for (std::size_t n = utf8::next(text_, 0); boundary < at && n <= at; n = utf8::next(text_, n)) {
            boundary = n;
            if (n >= text_.size()) break;
        }
        return boundary;
    };
    anchor_ = fit(anchor);
    caret_ = fit(caret);
}

void TextEditBuffer::eraseSelection() {
    const std::size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    text_.erase(a, b - a);
    caret_ = anchor_ = a;
}

// Returns false when the selection is replaced by identical text, since the whole text is
// compared.
bool TextEditBuffer::insert(std::string_view utf8text) {
    const std::string before = text_;
    // Erased first, so the limit and accepts see only what remains. With limit 5 and "ll" selected
    // in "hello", inserting "abc" leaves "heo", takes "a" and "b", and gives "heabo".
    if (hasSelection()) eraseSelection();
    std::size_t count = utf8::codePointCount(text_);
    for (std::size_t at = 0; at < utf8text.size(); at = utf8::next(utf8text, at)) {
        if (limit_ > 0 && count >= static_cast<std::size_t>(limit_)) break;
        const char32_t cp = utf8::decode(utf8text, at);
        if (!accepts(cp, caret_, text_)) continue;
        const std::string_view piece = utf8text.substr(at, utf8::sequenceLength(utf8text, at));
        text_.insert(caret_, piece);
        caret_ += piece.size();
        ++count;
    }
    anchor_ = caret_;
    return text_ != before;
}

bool TextEditBuffer::backspace() {
    if (hasSelection()) {
        eraseSelection();
        return true;
    }
    if (caret_ == 0) return false;
    const std::size_t from = utf8::previous(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    return true;
}

bool TextEditBuffer::deleteForward() {
    if (hasSelection()) {
        eraseSelection();
        return true;
    }
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, utf8::next(text_, caret_) - caret_);
    anchor_ = caret_;
    return true;
}

// Without select, an existing selection collapses to its left end and the caret takes no further
// step. With select, the anchor stays and just the caret moves; moveRight mirrors this.
void TextEditBuffer::moveLeft(bool select) {
    if (!select && hasSelection()) {
        caret_ = anchor_ = std::min(caret_, anchor_);
        return;
    }
    caret_ = utf8::previous(text_, caret_);
    if (!select) anchor_ = caret_;
}

void TextEditBuffer::moveRight(bool select) {
    if (!select && hasSelection()) {
        caret_ = anchor_ = std::max(caret_, anchor_);
        return;
    }
    caret_ = utf8::next(text_, caret_);
    if (!select) anchor_ = caret_;
}

void TextEditBuffer::moveHome(bool select) {
    caret_ = 0;
    if (!select) anchor_ = caret_;
}

void TextEditBuffer::moveEnd(bool select) {
    caret_ = text_.size();
    if (!select) anchor_ = caret_;
}

}  // namespace eng::ui
