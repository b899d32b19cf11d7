/*
 * Turns tagged text into styled spans and spans into placed lines of runs, then maps between byte
 * offsets and pixels for a caret. parseRichText strips the tags; layoutText cuts its spans into
 * atoms, measures them, gathers them into lines, drops lines that do not fit, merges the rest into
 * runs and aligns them. Byte offsets in a layout count in the text without tags. The caret methods
 * measure again with the fonts stored in the layout, so those must still be open when they are
 * called.
 */
#include "engine/ui/detail/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/core/utf8.h"

namespace eng::ui {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a UTF-8 byte above 127 can
    // be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives -1 for a character that is no hex digit, which parseColor takes as a malformed colour.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the value with or without a matching pair of quotes. On nullopt parseRichText leaves the
// whole tag in the text.
std::optional<Color> parseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        // Alpha starts at 255, so the seven-character form gives an opaque colour.
        int bytes[4] = {0, 0, 0, 255};
        // i + 1 is the high digit and i + 2 the low one: #FFB03B reads FF at i = 0, B0 at i = 2
        // and 3B at i = 4, into bytes 0, 1 and 2.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            const int hi = hexDigit(v[i + 1]), lo = i + 2 < v.size() ? hexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = hi * 16 + lo;
        }
        return Color::rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    const std::string name = lower(v);
    for (const Named& n : kNames)
        if (name == n.name) return n.color;
    return std::nullopt;
}

enum class AtomKind { Word, Space, Newline };

// The unit of line breaking, cut from a single span so that it has one style.
struct Atom {
    AtomKind kind;
    std::string text;
    int style;  // index into the styles
    std::size_t byteStart;
    bool glued = false;  // a word part right after another word part: no break between them
    int width = 0;
};

// What a line holds: a whole atom, or the part of a word that was broken across lines.
struct Piece {
    std::string text;
    int style;
    std::size_t byteStart;
    int width;
    bool space;
};

}  // namespace

std::vector<TextSpan> parseRichText(std::string_view text) {
    std::vector<TextSpan> spans;
    std::string buffer;
    int boldDepth = 0;
    // A stack, so that closing an inner colour brings back the outer one.
    std::vector<Color> colors;
    auto style = [&] {
        TextSpanStyle s;
        s.bold = boldDepth > 0;
        if (!colors.empty()) s.hasColor = true, s.color = colors.back();
        return s;
    };
    // Moves the gathered text into a span with the style in force now, so it has to run before a
    // tag changes the depth or the colours. Text in the same style as the last span joins that
    // span, so an empty bold pair leaves no split.
    auto flush = [&] {
        if (buffer.empty()) return;
        const TextSpanStyle s = style();
        if (!spans.empty() && spans.back().style == s)
            spans.back().text += buffer;
        else
            spans.push_back({buffer, s});
        buffer.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                const std::string name = lower(tag.substr(0, tag.find('=')));
                bool known = true;
                if (name == "b") {
                    flush();
                    ++boldDepth;
                } else if (name == "/b") {
                    flush();
                    // Held at zero, so a stray closing tag does not cancel a later opening one.
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (name == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (name == "color" && tag.find('=') != std::string_view::npos) {
                    if (auto c = parseColor(tag.substr(tag.find('=') + 1))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' with no closing '>' or with an unknown tag lands here too. Just the one character
        // is taken, so the scan still finds a tag further on.
        buffer += text[i];
        ++i;
    }
    flush();
    return spans;
}

// --- fonts ---

int FontFace::width(std::string_view utf8) const {
    if (!font || utf8.empty()) return 0;
    // SDL_ttf wants a terminated string, which a view need not be.
    const std::string s(utf8);
    int w = 0, h = 0;
    if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) w = 0;
    // The style is set on the font itself, which the regular face may share, so it is taken off
    // again or regular text would be measured as bold.
    if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return w;
}

int FontFace::ascent() const {
    return font ? TTF_FontAscent(font) : 0;
}
int FontFace::height() const {
    return font ? TTF_FontHeight(font) : 0;
}
int FontFace::lineSkip() const {
    return font ? TTF_FontLineSkip(font) : 0;
}

// --- layout ---

TextLayout layoutText(const std::vector<TextSpan>& spans, const FontFace& regular, const FontFace& bold,
                      const TextLayoutSettings& settings) {
    TextLayout out;
    out.regular = regular;
    out.bold = bold;
    // Without a regular font the layout has no lines, a case the caret methods check for.
    if (!regular.font) return out;

    std::vector<TextSpanStyle> styles;
    std::vector<Atom> atoms;
    for (const TextSpan& span : spans) {
        const int style = static_cast<int>(styles.size());
        styles.push_back(span.style);
        const std::string& t = span.text;
        std::size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
            const AtomKind kind = c == '\n' ? AtomKind::Newline : c == ' ' ? AtomKind::Space : AtomKind::Word;
            std::size_t j = i + 1;
            if (kind != AtomKind::Newline)
                while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == (kind == AtomKind::Space)) ++j;
            // plain grows only after the whole span is cut, so its size here is the offset where
            // the span starts.
            Atom a{kind, t.substr(i, j - i), style, out.plain.size() + i};
            // A word atom that opens a span right after another word atom continues the same word:
            // a plain "he" and a bold "llo" must not be parted at the seam.
            a.glued =
                kind == AtomKind::Word && !atoms.empty() && atoms.back().kind == AtomKind::Word && i == 0;
            atoms.push_back(std::move(a));
            i = j;
        }
        out.plain += t;
    }
    auto faceOf = [&](int style) -> const FontFace& {
        return styles[static_cast<std::size_t>(style)].bold ? bold : regular;
    };
    for (Atom& a : atoms)
        if (a.kind != AtomKind::Newline) a.width = faceOf(a.style).width(a.text);

    // A width under one pixel turns wrapping off.
    const bool wrap = settings.wrap && settings.width >= 1;
    const float maxWidth = settings.width;
    struct Line {
        std::vector<Piece> pieces;
        std::size_t start = 0, end = 0;
        bool startAtFirstPiece = false;  // after a wrap: where the first thing shown starts
    };
    // One line exists from the start, so empty text still gives the caret a line to stand on.
    std::vector<Line> lines(1);
    int x = 0;
    bool afterWrap = false;
    auto lineHasWord = [&] {
        for (const Piece& p : lines.back().pieces)
            if (!p.space) return true;
        return false;
    };
    auto place = [&](Piece piece) {
        Line& line = lines.back();
        // Spaces dropped at a wrap belong to neither line: "ab cd" broken after "ab" gives lines
        // over bytes 0 to 2 and 3 to 5.
        if (line.startAtFirstPiece && line.pieces.empty()) line.start = piece.byteStart;
        x += piece.width;
        line.pieces.push_back(std::move(piece));
    };
    auto lineEnd = [](const Line& line) {
        return line.pieces.empty() ? line.start
                                   : line.pieces.back().byteStart + line.pieces.back().text.size();
    };
    // Ends the line after its last word, without the trailing spaces, and opens the next one. The
    // new line's start is provisional until place() puts its first piece there.
    auto wrapLine = [&] {
        Line& line = lines.back();
        while (!line.pieces.empty() && line.pieces.back().space) line.pieces.pop_back();
        line.end = lineEnd(line);
        Line next;
        next.start = line.end;
        next.startAtFirstPiece = true;
        lines.push_back(std::move(next));
        x = 0;
        afterWrap = true;
    };
    for (std::size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.kind == AtomKind::Newline) {
            // The newline byte is on neither line: for "a", two newlines and "b" the lines cover
            // bytes 0 to 1, 2 to 2 and 3 to 4, the middle one empty.
            lines.back().end = a.byteStart;
            Line next;
            next.start = a.byteStart + 1;
            lines.push_back(std::move(next));
            x = 0;
            afterWrap = false;
            ++i;
            continue;
        }
        if (a.kind == AtomKind::Space) {
            if (!(afterWrap && lines.back().pieces.empty()))
                place({a.text, a.style, a.byteStart, a.width, true});
            ++i;
            continue;
        }
        // Glued parts are weighed together, so a word in two styles moves to the next line whole.
        std::size_t j = i + 1;
        int groupWidth = a.width;
        while (j < atoms.size() && atoms[j].kind == AtomKind::Word && atoms[j].glued)
            groupWidth += atoms[j++].width;
        // A line of nothing but spaces is not wrapped here, as that would leave an empty line
        // behind. A wrap sets x to 0, so the test below asks whether the word fits a fresh line.
        if (wrap && static_cast<float>(x + groupWidth) > maxWidth && lineHasWord()) wrapLine();
        if (wrap && static_cast<float>(x + groupWidth) > maxWidth) {
            // Longer than a line on its own: break between code points.
            for (std::size_t k = i; k < j; ++k) {
                const Atom& part = atoms[k];
                const FontFace& face = faceOf(part.style);
                std::string piece;
                std::size_t pieceStart = part.byteStart;
                // Grows the piece by one code point at a time until it no longer fits. On a fresh
                // line the first code point is taken even if it is too wide, so a very narrow
                // rectangle still gets one per line and no blank lines between.
                for (std::size_t at = 0; at < part.text.size();) {
                    const std::size_t next = utf8::next(part.text, at);
                    const std::string candidate = piece + part.text.substr(at, next - at);
                    if (static_cast<float>(x + face.width(candidate)) > maxWidth &&
                        (x > 0 || !piece.empty())) {
                        if (!piece.empty()) place({piece, part.style, pieceStart, face.width(piece), false});
                        wrapLine();
                        piece = part.text.substr(at, next - at);
                        pieceStart = part.byteStart + at;
                    } else {
                        piece = candidate;
                    }
                    at = next;
                }
                // The rest stays on the open line, and x lets the next glued part carry on from
                // there.
                if (!piece.empty()) place({piece, part.style, pieceStart, face.width(piece), false});
            }
        } else {
            for (std::size_t k = i; k < j; ++k)
                place({atoms[k].text, atoms[k].style, atoms[k].byteStart, atoms[k].width, false});
        }
        afterWrap = false;
        i = j;
    }
    // The last line runs to the end of the text, trailing spaces included, so the caret can stand
    // after them.
    lines.back().end = out.plain.size();
    if (lines.back().startAtFirstPiece && lines.back().pieces.empty()) lines.back().start = lines.back().end;

    // Both faces count even when no bold text occurs, so the height does not jump when a part
    // turns bold.
    out.fontHeight = std::max(regular.height(), bold.font ? bold.height() : 0);
    out.lineHeight =
        static_cast<int>(std::lround(static_cast<float>(regular.lineSkip()) * settings.lineSpacing));
    const int ascent = std::max(regular.ascent(), bold.font ? bold.ascent() : 0);

    // Which lines fit.
    std::size_t keep = lines.size();
    // The last line needs its font height, not a full step: 3 lines with a step of 20 and a font
    // height of 24 take 2 * 20 + 24 = 64 pixels.
    auto blockHeight = [&](std::size_t n) {
        return n == 0 ? 0 : out.lineHeight * static_cast<int>(n - 1) + out.fontHeight;
    };
    if (settings.truncate)
        while (keep > 1 && static_cast<float>(blockHeight(keep)) > settings.height + 0.5f) --keep;
    out.overflows = keep < lines.size() || static_cast<float>(blockHeight(keep)) > settings.height + 0.5f;

    // Runs: pieces of one style merged, measured as drawn.
    for (std::size_t li = 0; li < keep; ++li) {
        LaidLine line;
        line.firstRun = static_cast<int>(out.runs.size());
        line.byteStart = lines[li].start;
        line.byteEnd = lines[li].end;
        const auto& pieces = lines[li].pieces;
        int runX = 0;
        for (std::size_t p = 0; p < pieces.size();) {
            // Neighbours join when they share a style index and their bytes touch, so a run's
            // byteStart plus a position in its text is an offset in the plain text.
            std::size_t q = p + 1;
            std::string text = pieces[p].text;
            while (q < pieces.size() && pieces[q].style == pieces[p].style &&
                   pieces[q].byteStart == pieces[q - 1].byteStart + pieces[q - 1].text.size())
                text += pieces[q++].text;
            LaidRun run;
            run.style = styles[static_cast<std::size_t>(pieces[p].style)];
            const FontFace& face = run.style.bold ? bold : regular;
            // Measured afresh, since kerning can make the joined text differ from the sum of its
            // pieces.
            run.width = face.width(text);
            run.text = std::move(text);
            run.x = runX;
            // Levels the baselines: with ascents of 20 and 18, runs of the second face start 2
            // pixels lower.
            run.yOffset = ascent - face.ascent();
            run.byteStart = pieces[p].byteStart;
            runX += run.width;
            out.runs.push_back(std::move(run));
            p = q;
        }
        line.runCount = static_cast<int>(out.runs.size()) - line.firstRun;
        line.width = runX;
        out.blockWidth = std::max(out.blockWidth, line.width);
        out.lines.push_back(line);
    }
    // Catches lines too wide because wrapping is off or a single code point exceeds the width.
    if (static_cast<float>(out.blockWidth) > settings.width + 0.5f) out.overflows = true;
    out.blockHeight = blockHeight(out.lines.size());

    // Alignment.
    const int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(settings.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // Negative when the block is taller than the rectangle: middle text then sticks out at both
    // ends, lower text at the top.
    const float freeY = settings.height - static_cast<float>(out.blockHeight);
    const int top = row == 0 ? 0 : static_cast<int>(std::lround(row == 1 ? freeY * 0.5f : freeY));
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        LaidLine& line = out.lines[li];
        const float freeX = settings.width - static_cast<float>(line.width);
        line.x = column == 0 ? 0 : static_cast<int>(std::lround(column == 1 ? freeX * 0.5f : freeX));
        line.y = top + out.lineHeight * static_cast<int>(li);
    }
    return out;
}

// --- caret support ---

int TextLayout::lineOf(std::size_t byte) const {
    // An offset that ends one line and starts the next, as where a long word is broken, goes to
    // the upper line. One among the spaces dropped at a wrap goes to the line before them.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (byte <= lines[i].byteEnd || last) return static_cast<int>(i);
        if (byte < lines[i + 1].byteStart) return static_cast<int>(i);
    }
    return 0;
}

Vec2 TextLayout::caretPosition(std::size_t byte) const {
    if (lines.empty()) return {};
    const LaidLine& line = lines[static_cast<std::size_t>(lineOf(byte))];
    // Pulls an offset among dropped spaces back to the end of the line's text.
    byte = std::clamp(byte, line.byteStart, line.byteEnd);
    int x = 0;
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
        const LaidRun& run = runs[static_cast<std::size_t>(r)];
        if (byte >= run.byteStart && byte <= run.byteStart + run.text.size()) {
            const FontFace& face = run.style.bold ? bold : regular;
            x = run.x + face.width(std::string_view(run.text).substr(0, byte - run.byteStart));
            break;
        }
        // The byte lies past this run, so its right edge stands unless a later run contains the
        // byte.
        x = run.x + run.width;
    }
    return {static_cast<float>(line.x + x), static_cast<float>(line.y)};
}

std::size_t TextLayout::byteAt(Vec2 pixel) const {
    if (lines.empty()) return 0;
    // A point above the first line picks the first, one below the last picks the last.
    std::size_t li = 0;
    while (li + 1 < lines.size() && pixel.y >= static_cast<float>(lines[li + 1].y)) ++li;
    const LaidLine& line = lines[li];
    // The candidates are the line's start and the place after each code point. On a tie the
    // earlier offset stays.
    std::size_t best = line.byteStart;
    float bestDistance = std::fabs(pixel.x - static_cast<float>(line.x));
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
        const LaidRun& run = runs[static_cast<std::size_t>(r)];
        const FontFace& face = run.style.bold ? bold : regular;
        for (std::size_t at = utf8::next(run.text, 0); at <= run.text.size(); at = utf8::next(run.text, at)) {
            const float x =
                static_cast<float>(line.x + run.x + face.width(std::string_view(run.text).substr(0, at)));
            const float d = std::fabs(pixel.x - x);
            if (d < bestDistance) bestDistance = d, best = run.byteStart + at;
            if (at == run.text.size()) break;
        }
    }
    return best;
}

}  // namespace eng::ui
