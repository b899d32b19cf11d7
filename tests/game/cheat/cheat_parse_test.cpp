// Reading typed parameters and writing signatures: what the console does with the text in its
// fields before anything runs.
#include <gtest/gtest.h>

#include <limits>

#include "game/cheat/CheatParse.h"
#include "game/cheat/CheatToolButton.h"

namespace decider {
namespace {

CheatParam Param(CheatParamType type, const char* typeName) {
    CheatParam p;
    p.name = "p";
    p.type = type;
    p.typeName = typeName;
    return p;
}

TEST(CheatParse, TypedTextIsReadOrRefusedWithAReason) {
    const CheatParam i = Param(CheatParamType::Int, "int");
    const CheatParam f = Param(CheatParamType::Float, "float");
    const CheatParam s = Param(CheatParamType::String, "string");
    const std::string huge(60, '9');
    struct Case {
        const CheatParam* param;
        const char* text;
        std::optional<CheatValue> value;  // none: refused
        const char* reason = "";          // part of the message when refused
    };
    const Case cases[] = {
        {&i, "42", CheatValue(42)},
        {&i, "  -7 ", CheatValue(-7)},
        {&i, "+3", CheatValue(3)},
        {&i, "2147483647", CheatValue(std::numeric_limits<int>::max())},
        {&i, "-2147483648", CheatValue(std::numeric_limits<int>::min())},
        {&i, "2147483648", std::nullopt, "out of range"},
        {&i, "99999999999999999999", std::nullopt, "out of range"},
        {&i, "", std::nullopt, "needs a whole number"},
        {&i, "   ", std::nullopt, "needs a whole number"},
        {&i, "-", std::nullopt, "not a whole number"},
        {&i, "1.5", std::nullopt, "not a whole number"},
        {&i, "12abc", std::nullopt, "not a whole number"},
        {&i, "1 2", std::nullopt, "not a whole number"},
        {&i, "0x10", std::nullopt, "not a whole number"},
        {&f, "0.25", CheatValue(0.25f)},
        {&f, " -3 ", CheatValue(-3.0f)},
        {&f, ".5", CheatValue(0.5f)},
        {&f, "2.", CheatValue(2.0f)},
        {&f, "1,5", std::nullopt, "not a number"},
        {&f, "1.2.3", std::nullopt, "not a number"},
        {&f, ".", std::nullopt, "not a number"},
        {&f, "-", std::nullopt, "not a number"},
        {&f, "nan", std::nullopt, "not a number"},
        {&f, "inf", std::nullopt, "not a number"},
        {&f, "1e3", std::nullopt, "not a number"},
        {&f, "", std::nullopt, "needs a number"},
        {&f, huge.c_str(), std::nullopt, "out of range"},
        {&s, "two words ", CheatValue(std::string("two words "))},
        {&s, "", std::nullopt, "needs a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.param->typeName) + " '" + c.text + "'");
        eng::Result<CheatValue> got = ParseCheatText(*c.param, c.text);
        if (c.value) {
            ASSERT_TRUE(got.ok()) << got.error().message;
            EXPECT_EQ(got.value(), *c.value);
        } else {
            ASSERT_FALSE(got.ok());
            EXPECT_NE(got.error().message.find(c.reason), std::string::npos) << got.error().message;
            EXPECT_EQ(got.error().message.rfind("p: ", 0), 0u)
                << "names the parameter: " << got.error().message;
        }
    }
}

TEST(CheatParse, AChoiceOutsideItsValuesIsRefused) {
    CheatParam e = Param(CheatParamType::Enum, "CheatSlot");
    e.enumNames = {"Home", "Away"};
    EXPECT_EQ(CheatEnumAt(e, 1).value(), CheatValue(CheatEnumValue{1}));
    EXPECT_FALSE(CheatEnumAt(e, 2).ok());
    EXPECT_FALSE(CheatEnumAt(e, -1).ok());
}

// A value of the wrong type or count never reaches the method; what the method throws comes
// back as a message.
TEST(CheatParse, RunChecksValuesAndCatchesWhatTheCommandThrows) {
    struct Tool : eng::Component {
        int got = 0;
        void Take(int v) { got = v; }
        void Throw() { throw std::runtime_error("boom"); }
    } tool;
    const CheatMethod take = BindCheat("Take", &Tool::Take, {"v"});
    EXPECT_EQ(take.parameters.at(0).typeName, "int");
    EXPECT_FALSE(RunCheat(take, tool, {}).ok());
    EXPECT_FALSE(RunCheat(take, tool, {CheatValue(std::string("1"))}).ok());
    EXPECT_EQ(tool.got, 0);
    EXPECT_TRUE(RunCheat(take, tool, {CheatValue(5)}).ok());
    EXPECT_EQ(tool.got, 5);
    auto thrown = RunCheat(BindCheat("Throw", &Tool::Throw), tool, {});
    ASSERT_FALSE(thrown.ok());
    EXPECT_EQ(thrown.error().message, "Throw failed: boom");
}

// Dropped anywhere, the button comes to rest against the nearest edge, whole on the screen.
TEST(CheatToolButtonSnap, GoesToTheNearestEdgeAndStaysOnTheScreen) {
    const eng::Vec2 screen{540, 960}, half{40, 40};
    struct Case {
        eng::Vec2 at, to;
    };
    const Case cases[] = {
        {{30, 500}, {40, 500}},     // nearer the left edge than any other
        {{5, 950}, {40, 920}},      // the left edge nearer than the top: y held on the screen
        {{520, 300}, {500, 300}},   // right
        {{270, 20}, {270, 40}},     // bottom
        {{270, 950}, {270, 920}},   // top
        {{-50, 500}, {40, 500}},    // dragged past the edge
        {{600, 1000}, {500, 920}},  // past a corner: to the nearer top edge, x held on the screen
    };
    for (const Case& c : cases) {
        const eng::Vec2 got = CheatToolButton::SnapTarget(c.at, screen, half);
        EXPECT_EQ(got, c.to) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
}  // namespace decider
