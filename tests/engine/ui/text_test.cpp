/*
 * Checks text from markup to pixels: parsing into styled spans, wrapping, best fit, the shared
 * cache of rendered runs, and the mapping between bytes and caret positions. Most fixture tests
 * put a Text inside a white box, draw a frame offscreen and then read lastLayout() or a counter.
 * Layout and rendering are brought up to date by drawing, so a change needs a frame() before its
 * result is read, and lastLayout() is asked for again afterwards. The announcements are the
 * exception: they come from the setters, with no frame drawn.
 */
#include <functional>
#include <vector>

#include "engine/ui/detail/text_layout.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;

struct RichRow {
    const char* source;
    std::vector<std::pair<std::string, std::string>> spans;  // text, style ("", "b", "c", "bc")
};

// Tells only whether there is a colour, not which one. The colour's value is checked at the end of
// the test below.
std::string styleOf(const TextSpanStyle& s) {
    return std::string(s.bold ? "b" : "") + (s.hasColor ? "c" : "");
}

// A tag that is not understood stays as text, but a closing tag with nothing to close vanishes. So
// "<color=nope>y</color>" keeps its front and loses its end. A tag left open holds to the end of
// the text.
TEST(RichText, TagsNestAndUnknownOnesStayAsText) {
    const std::vector<RichRow> rows = {
        {"plain", {{"plain", ""}}},
        {"a <b>bold</b> word", {{"a ", ""}, {"bold", "b"}, {" word", ""}}},
        {"<color=#FF0000>red <b>both</b></color> none", {{"red ", "c"}, {"both", "bc"}, {" none", ""}}},
        {"<color=red>x</color><color=nope>y</color>", {{"x", "c"}, {"<color=nope>y", ""}}},
        {"1 < 2 <i>it</i>", {{"1 < 2 <i>it</i>", ""}}},
        {"</b>stray</color>", {{"stray", ""}}},
        {"<b>unclosed", {{"unclosed", "b"}}},
    };
    for (const RichRow& row : rows) {
        const auto spans = parseRichText(row.source);
        // Must stop the test on a mismatch, as the loop indexes both lists by the same i.
        ASSERT_EQ(spans.size(), row.spans.size()) << row.source;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, row.spans[i].first) << row.source;
            EXPECT_EQ(styleOf(spans[i].style), row.spans[i].second) << row.source;
        }
    }
    // Eight hex digits carry the alpha last, here 0x80.
    const auto c = parseRichText("<color=#11223380>x</color>");
    EXPECT_EQ(c[0].style.color, eng::Color::rgba8(0x11, 0x22, 0x33, 0x80));
}

class TextTest : public UiFixture {
protected:
    // The default size of 40 and the text passed in matter to the announcement test, whose "same"
    // rows set these values again.
    Text* textIn(const std::string& name, eng::Vec2 at, eng::Vec2 size, const std::string& s,
                 int fontSize = 40) {
        Image* box = image(name, at, size, {1, 1, 1, 1});
        return label("Label", s, &box->object(), fontSize);
    }
    eng::Image frame() {
        auto f = renderer.renderToImage();
        EXPECT_TRUE(f.has_value());
        return f ? std::move(*f) : eng::Image();
    }
    // The cache serves the whole world, so its counter covers all the texts in a test, not one.
    TextRunCache& runs() { return world.system<UiSystem>()->textRuns(); }
};

TEST_F(TextTest, LinesWrapAtTheRectangleAndAtNewlines) {
    Text* t =
        textIn("Box", {540, 960}, {400, 600},
               "The quick brown fox jumps over the lazy dog\nand then Supercalifragilisticexpialidocious");
    frame();
    const TextLayout* layout = t->lastLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_GE(layout->lines.size(), 4u);
    // This also holds for the 34-letter word, which has no space to wrap at.
    for (const LaidLine& line : layout->lines) EXPECT_LE(line.width, 400);
    // The forced break starts a line with "and".
    bool foundAnd = false;
    for (const LaidLine& line : layout->lines)
        foundAnd = foundAnd || layout->plain.substr(line.byteStart, 3) == "and";
    EXPECT_TRUE(foundAnd);
    // Without wrapping there are exactly the two lines, wider than the box.
    t->setHorizontalOverflow(HorizontalOverflow::Overflow);
    frame();
    ASSERT_EQ(t->lastLayout()->lines.size(), 2u);
    EXPECT_GT(t->lastLayout()->blockWidth, 400);
    // Truncation keeps only what fits in the height.
    t->setHorizontalOverflow(HorizontalOverflow::Wrap);
    // The label fills its 600-unit box, so raising its lower edge by 500 leaves 100, room for two
    // lines at size 40.
    RectTransform::of(t->object())->setOffsetMin({0, 500});  // 100 units high
    frame();
    EXPECT_EQ(t->lastLayout()->lines.size(), 2u);
    EXPECT_TRUE(t->lastLayout()->overflows);
}

TEST_F(TextTest, BestFitShrinksTheFontUntilTheTextFits) {
    Text* t = textIn("Box", {540, 960}, {300, 60}, "A rather long participant name", 60);
    // With wrapping off, a smaller font is the only way to fit the width.
    t->setHorizontalOverflow(HorizontalOverflow::Overflow);
    t->setBestFit(true);
    t->setMinFontSize(10);
    frame();
    const TextLayout* layout = t->lastLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->overflows);
    EXPECT_LE(layout->blockWidth, 300);
    EXPECT_GT(layout->blockWidth, 240);  // as large as still fits, not the minimum
}

TEST_F(TextTest, UnchangedTextIsNeverLaidOutOrRenderedAgain) {
    Text* a = textIn("A", {300, 960}, {400, 100}, "Trận <b>đấu</b>");
    frame();
    const int layouts = a->layoutCount(), renders = runs().renderCount();
    // "Trận " in the regular font and "đấu" in the bold one.
    EXPECT_EQ(renders, 2);  // one run per style
    frame();
    a->setColor({1, 0, 0, 0.5f});  // a tint, not a new picture
    a->setText("Trận <b>đấu</b>");
    frame();
    EXPECT_EQ(a->layoutCount(), layouts);
    EXPECT_EQ(runs().renderCount(), renders);
    // The same words elsewhere come from the shared runs.
    textIn("B", {800, 960}, {400, 100}, "Trận <b>đấu</b>");
    frame();
    EXPECT_EQ(runs().renderCount(), renders);
    a->setText("Hòa");
    frame();
    // One style, so one new run.
    EXPECT_EQ(runs().renderCount(), renders + 1);
    a->setText("Trận <b>đấu</b>");  // back again: still in the cache
    frame();
    EXPECT_EQ(runs().renderCount(), renders + 1);
}

// Those placing things around a text are told of every change that moves its letters, and
// of nothing else.
TEST_F(TextTest, ChangesThatMoveTheLettersAreAnnounced) {
    struct Row {
        const char* what;
        std::function<void(Text&)> change;
        bool announced;
    };
    // An announced row must set something other than the starting value, or its setter has nothing
    // to tell.
    const std::vector<Row> rows = {
        {"text", [](Text& t) { t.setText("Other"); }, true},
        {"same text", [](Text& t) { t.setText("Label"); }, false},
        {"font", [](Text& t) { t.setFontPath(eng::kDefaultBoldFontPath); }, true},
        {"bold font", [](Text& t) { t.setBoldFontPath(""); }, true},
        {"size", [](Text& t) { t.setFontSize(52); }, true},
        {"same size", [](Text& t) { t.setFontSize(40); }, false},
        {"alignment", [](Text& t) { t.setAlignment(TextAnchor::MiddleCenter); }, true},
        {"wrapping", [](Text& t) { t.setHorizontalOverflow(HorizontalOverflow::Overflow); }, true},
        {"truncation", [](Text& t) { t.setVerticalOverflow(VerticalOverflow::Overflow); }, true},
        {"rich text", [](Text& t) { t.setRichText(false); }, true},
        {"spacing", [](Text& t) { t.setLineSpacing(1.5f); }, true},
        {"best fit", [](Text& t) { t.setBestFit(true); }, true},
        {"smallest size", [](Text& t) { t.setMinFontSize(12); }, true},
        {"colour",
         [](Text& t) {
             t.setColor({1, 0, 0, 1});
         },
         false},
        {"tint",
         [](Text& t) {
             t.setTint({0.5f, 0.5f, 0.5f, 1});
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new text for each row, so that changes do not pile up.
        Text* t = textIn(row.what, {540, 960}, {400, 100}, "Label");
        int told = 0;
        t->onTextChanged().addListener([&] { ++told; });
        row.change(*t);
        // Exactly one call, so a setter that tells twice fails as well.
        EXPECT_EQ(told, row.announced ? 1 : 0);
    }
}

TEST_F(TextTest, TextIsRenderedAtThePixelSizeItIsDrawnAtAndOnWholePixels) {
    Text* t = textIn("Box", {540, 960}, {600, 200}, "Vòng tròn 21");
    frame();
    const int atOne = t->lastLayout()->fontHeight;
    // Half the screen, half the canvas scale: the font is rasterised at half the size, not
    // shrunk from the large picture.
    renderer.setScreenSize({540, 960});
    world.tick();
    frame();
    // Integer division and rounding of the font size can differ by one: a height of 47 halves to
    // 23.
    EXPECT_NEAR(t->lastLayout()->fontHeight, atOne / 2, 1);
    EXPECT_EQ(t->lastLayout()->regular.height(), t->lastLayout()->fontHeight);
    // Moved by a fraction of a pixel, the text lands on the same pixels.
    const eng::Image before = frame();
    RectTransform* box = RectTransform::of(*t->object().parent());
    // At half scale this is 0.2 and 0.15 of a pixel, too little to reach the next whole one.
    box->setAnchoredPosition(box->anchoredPosition() + eng::Vec2{0.4f, 0.3f});
    const eng::Image after = frame();
    int inked = 0, differ = 0;
    // The 600x200 box is 300x100 pixels around (270, 480), so this window covers it with a margin.
    // Counting the ink keeps two pictures without any text from passing as equal.
    for (int y = 400; y < 560; ++y)
        for (int x = 100; x < 440; ++x) {
            inked += before.at(x, y).r < 128 ? 1 : 0;
            differ += before.at(x, y) == after.at(x, y) ? 0 : 1;
        }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(differ, 0);
}

TEST_F(TextTest, CaretPositionsAndHitsFollowTheCharacters) {
    Text* t = textIn("Box", {540, 960}, {600, 100}, "Ánh sáng");
    t->setRichText(false);
    frame();
    const TextLayout* layout = t->lastLayout();
    ASSERT_NE(layout, nullptr);
    // Below any caret position, so the first one may be 0.
    float last = -1;
    for (std::size_t at = 0; at <= layout->plain.size(); ++at) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are no place for a caret. An Á
        // stored as C3 81 is visited at byte 0 and skipped at byte 1. The loop includes
        // plain.size(), the caret after the last character.
        if (at < layout->plain.size() && (static_cast<unsigned char>(layout->plain[at]) & 0xC0) == 0x80)
            continue;
        const float x = layout->caretPosition(at).x;
        EXPECT_GT(x, last) << at;
        // A point just right of a caret is still nearest to it, so the hit must lead back to the
        // same byte.
        EXPECT_EQ(layout->byteAt({x + 0.4f, 5}), at);
        last = x;
    }
}

}  // namespace
