// Text from outside (the command line, a stored record) is checked and repaired as UTF-8.
#include <gtest/gtest.h>

#include "engine/core/utf8.h"

namespace {

// Runs a table of byte strings through the UTF-8 check and the repair, then checks each repaired
// text again, so whatever the repair returns must itself be valid.
TEST(Utf8Text, ValidAndRepaired) {
    struct Case {
        const char* text;
        bool valid;
        const char* repaired;
    };
    // A broken run does not always become one replacement mark: the cut sequence and the
    // three-byte surrogate give one each, while the two-byte overlong form gives two.
    const Case cases[] = {
        {"", true, ""},
        {"plain", true, "plain"},
        {"Zo\xc3\xab \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8f\x86", true,
         "Zo\xc3\xab \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8f\x86"},
        {"\xef\xbf\xbd kept", true, "\xef\xbf\xbd kept"},
        {"tab\tand\nnewline", true, "tab\tand\nnewline"},
        {"\xff", false, "\xef\xbf\xbd"},
        {"cut \xc3", false, "cut \xef\xbf\xbd"},
        {"\xc0\xaf overlong", false, "\xef\xbf\xbd\xef\xbf\xbd overlong"},
        {"\xed\xa0\x80 surrogate", false, "\xef\xbf\xbd surrogate"},
        {"\xf4\x90\x80\x80 beyond", false, "\xef\xbf\xbd beyond"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::utf8::isValid(c.text), c.valid) << c.text;
        EXPECT_EQ(eng::utf8::repaired(c.text), c.repaired) << c.text;
        EXPECT_TRUE(eng::utf8::isValid(eng::utf8::repaired(c.text)));
    }
}

}  // namespace
