/*
 * Drives simulated typing and key presses through the input system and checks what a listener
 * receives. Long text must arrive in several short pieces that are each valid UTF-8 and join up to
 * the original. Key presses must arrive as down and up pairs, with Escape reported as back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"

namespace {

class KeyRecorder : public eng::InputListener {
public:
    bool onTextEvent(const eng::TextEvent& e) override {
        texts.push_back(e.text);
        return false;
    }
    bool onKeyEvent(const eng::KeyEvent& e) override {
        keys.push_back(e);
        return false;
    }
    std::vector<std::string> texts;
    std::vector<eng::KeyEvent> keys;
};

// Walks the string one code point at a time, checking lead bytes, continuation bytes and length.
// Overlong forms are not rejected; the aim is to detect letters cut in two.
bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xE1 >> 4 is 14, so three bytes. A stray
        // continuation byte matches none of the patterns and gives 0.
        const std::size_t len = c < 0x80         ? 1
                                : (c >> 5) == 6  ? 2
                                : (c >> 4) == 14 ? 3
                                : (c >> 3) == 30 ? 4
                                                 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

TEST(KeyboardTest, TypedTextArrivesWholeInValidPieces) {
    eng::World world;
    auto& input = world.systemOrAdd<eng::InputSystem>();
    KeyRecorder rec;
    input.addListener(rec);
    // Multi-byte letters so that 31-byte pieces would fall inside code points.
    const std::string typed = "Nguyễn Thị Ánh Tuyết — đội bóng Hà Nội 🙂 ⚽";
    eng::InputDriver(input).typeText(typed);
    std::string joined;
    // Guards against the text arriving as one event, which would leave the splitting untested.
    ASSERT_GT(rec.texts.size(), 1u);
    for (const auto& t : rec.texts) {
        EXPECT_LE(t.size(), 31u);
        EXPECT_TRUE(validUtf8(t)) << t;
        joined += t;
    }
    EXPECT_EQ(joined, typed);
}

TEST(KeyboardTest, EscapeIsBack) {
    eng::World world;
    auto& input = world.systemOrAdd<eng::InputSystem>();
    KeyRecorder rec;
    input.addListener(rec);
    eng::InputDriver driver(input);
    driver.pressBack();
    driver.pressKey(SDLK_BACKSPACE);
    // Two presses make four events, down then up for each; the indexing below relies on this
    // count.
    ASSERT_EQ(rec.keys.size(), 4u);
    EXPECT_TRUE(rec.keys[0].isBack() && rec.keys[0].down);
    EXPECT_TRUE(rec.keys[1].isBack() && !rec.keys[1].down);
    EXPECT_FALSE(rec.keys[2].isBack());
    EXPECT_EQ(rec.keys[2].key, SDLK_BACKSPACE);
}

}  // namespace
