// What a demanding player notices inside the popups: nothing overlaps, titles have room from
// the top edge, an icon sits next to its label as one centred group, one-line questions stay
// on one line and all track names share one size.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/ui.h"
#include "game/ui/framework/ThemeStyle.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/NotifyOptionTime.h"
#include "game/ui/screens/PopupMusic.h"
#include "game/ui/screens/PopupPause.h"
#include "game/ui/screens/PopupSetting.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using eng::ui::Rect;
using testing::ScreensTestApp;

// Reference units: the test screen is the 1080 x 1920 reference canvas.
constexpr float kTitleRoom = 40;  // at least this from a popup's top edge to its title's glyphs

// A path that finds nothing is recorded as a failure and gives a default Rect, so callers can go
// on calculating without a null check.
Rect RectAt(ScreensTestApp& t, const eng::Component& under, const std::string& path) {
    eng::Object* o = t.a.find(under, path);
    EXPECT_NE(o, nullptr) << path;
    auto* rt = o ? eng::ui::RectTransform::of(*o) : nullptr;
    return rt ? rt->worldRect() : Rect{};
}

// The comparisons are strict, so touching edges do not count: with a from 0 to 10 and b from 10 to
// 20, 10 < 10 is false and there is no overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The title's line: its box's middle plus and minus half a line.
struct Line {
    // y grows upwards, so top is the larger of the two.
    float top, bottom;
};
// The text's preferred height is used instead of its box, which may be taller than the glyphs.
// With the middle at 900 and a height of 60 the line runs from 930 down to 870. A missing title
// gives 1e9 for both ends, which makes the room above it hugely negative and fails
// ExpectTitleRoom.
Line TitleLine(ScreensTestApp& t, const eng::Component& popup) {
    eng::Object* o = t.a.find(popup, "Panel/Title");
    auto* text = o ? o->getComponent<eng::ui::Text>() : nullptr;
    if (!text) return {1e9f, 1e9f};
    const float mid = eng::ui::RectTransform::of(*o)->worldRect().center().y,
                half = text->preferredSize().y / 2;
    return {mid + half, mid - half};
}

// Room above the title, and the title clear of the first row under it.
void ExpectTitleRoom(ScreensTestApp& t, const eng::Component& popup, const std::string& firstRow) {
    const Line title = TitleLine(t, popup);
    // With the panel's top at 1000 and the title's at 930 the room is 70, which passes. The row's
    // top edge may reach the title's bottom but not go above it.
    EXPECT_GE(RectAt(t, popup, "Panel").max().y - title.top, kTitleRoom) << popup.typeName();
    EXPECT_LE(RectAt(t, popup, firstRow).max().y, title.bottom) << popup.typeName() << " " << firstRow;
}

TEST(PopupPolish, CloseButtonsClearTheFirstRowAndTitlesHaveRoom) {
    ScreensTestApp t("polish");
    t.ToMenu();
    auto* settings = t.a.ui().ShowPopup<PopupSetting>();
    // Each popup gets a tick before it is measured, so the rectangles come from a frame that has
    // run.
    t.a.tick();
    EXPECT_FALSE(Overlap(RectAt(t, *settings, "Panel/BtnClose"), RectAt(t, *settings, "Panel/BtnMusic")));
    ExpectTitleRoom(t, *settings, "Panel/BtnMusic");

    auto* music = t.a.ui().ShowPopup<PopupMusic>();
    t.a.tick();
    EXPECT_FALSE(Overlap(RectAt(t, *music, "Panel/BtnClose"), RectAt(t, *music, "Panel/Shuffle")));
    ExpectTitleRoom(t, *music, "Panel/Shuffle");

    auto* pause = t.a.ui().ShowPopup<PopupPause>();
    t.a.tick();
    ExpectTitleRoom(t, *pause, "Panel/Music");
}

TEST(PopupPolish, TrackNamesShareOneSizeAndFitTheirRows) {
    ScreensTestApp t("polish");
    t.ToMenu();
    // Set before the popup is shown, so its rows take these names. They have 8, 14 and 18
    // characters; a size picked per name would come out different here.
    AudioManager::Instance()->musics = {{"Kick-Off", eng::AudioClip::silent("a", 60), 1},
                                        {"Stadium Lights", eng::AudioClip::silent("b", 60), 1},
                                        {"Golden Goal Anthem", eng::AudioClip::silent("c", 60), 1}};
    auto* music = t.a.ui().ShowPopup<PopupMusic>();
    t.a.tick();
    // Equal sizes collapse into one entry, so a count of 1 means they all agree. It also fails if
    // there are no rows.
    std::set<int> sizes;
    for (const auto& row : music->AvaMusics()) {
        eng::ui::Text* name = row->tmpName.get();
        sizes.insert(name->fontSize());
        const Rect box = name->rectTransform()->worldRect();
        // On one line at its own size, so the best fit draws it at that size.
        name->setHorizontalOverflow(eng::ui::HorizontalOverflow::Overflow);
        EXPECT_LE(name->preferredSize().x, box.size.x) << name->text();
        // Wrapping is put back at once, so the measurement does not change how the row is drawn
        // afterwards.
        name->setHorizontalOverflow(eng::ui::HorizontalOverflow::Wrap);
        EXPECT_FALSE(Overlap(box, eng::ui::RectTransform::of(row->btnReset->object())->worldRect()))
            << name->text();
    }
    EXPECT_EQ(sizes.size(), 1u) << "one size for every name";
}

// The icon's right edge to the label's glyphs, and the group's middle to the button's.
struct Group {
    // gap turns negative when icon and label overlap; offCentre is positive when the pair sits
    // right of the button's middle.
    float gap, offCentre;
};
// Measures the glyphs' widths around each box's centre, since a box can be wider than its text. An
// icon 20 wide centred at 40 ends at 50, and a label 60 wide centred at 100 starts at 70, so the
// gap is 20. The pair runs from 30 to 130 with its middle at 80, so in a button centred at 80
// offCentre is 0. Both children must exist, as they are used without a check.
Group GroupOf(ScreensTestApp& t, const eng::Component& under, const std::string& button) {
    const Rect b = RectAt(t, under, button);
    eng::Object* icon = t.a.find(under, button + "/Icon");
    eng::Object* label = t.a.find(under, button + "/Label");
    const float iconW = icon->getComponent<eng::ui::Text>()->preferredSize().x;
    const float labelW = label->getComponent<eng::ui::Text>()->preferredSize().x;
    const float iconMid = eng::ui::RectTransform::of(*icon)->worldRect().center().x;
    const float labelMid = eng::ui::RectTransform::of(*label)->worldRect().center().x;
    const float left = iconMid - iconW / 2, right = labelMid + labelW / 2;
    return {(labelMid - labelW / 2) - (iconMid + iconW / 2), (left + right) / 2 - b.center().x};
}

TEST(PopupPolish, IconsSitNextToTheirLabelsCentredAsOne) {
    ScreensTestApp t("polish");
    t.ToMenu();
    ASSERT_TRUE(t.Tap(t.menu(), "Wrapper/Modes/Mode1"));
    auto* options = t.a.ui().GetExistPopup<PopupOption>();
    ASSERT_NE(options, nullptr);
    // The question is shown over the options popup, so buttons of both can be measured in one
    // pass.
    auto confirm = std::make_shared<ParameterNotifyCommon2Button>();
    confirm->Message = "Do you want to switch to Dark mode?";
    confirm->BtnOkeName = "Ok";
    confirm->BtnCancelName = "Cancel";
    auto* ask = t.a.ui().ShowNotify<NotifyCommon2Button>(confirm);
    t.a.tick(2);
    struct Case {
        const eng::Component* under;
        const char* button;
    };
    for (const Case c :
         {Case{options, "Panel/BtnPlay"}, Case{options, "Panel/BtnHome"},
          Case{options, "Panel/Teams/BtnEdit0"}, Case{ask, "Panel/BtnOke"}, Case{ask, "Panel/BtnCancel"}}) {
        eng::Object* button = t.a.find(*c.under, c.button);
        auto* group = button ? button->getComponent<ThemeIconLabel>() : nullptr;
        // ADD_FAILURE does not leave the test. The continue skips GroupOf, which needs the icon
        // and label, and lets the remaining buttons be checked.
        if (!group) {
            ADD_FAILURE() << c.button << " does not arrange its icon and label";
            continue;
        }
        const Group g = GroupOf(t, *c.under, c.button);
        // The expected gap is read from the component itself, so a new spacing in the theme needs
        // no change here. The tolerance is 4 units either way.
        const float wanted = group->gap;
        EXPECT_NEAR(g.gap, wanted, 4) << c.button;
        EXPECT_NEAR(g.offCentre, 0, 4) << c.button;
    }
}

TEST(PopupPolish, ThemeQuestionsStayOnOneLine) {
    ScreensTestApp t("polish");
    t.ToMenu();
    for (const char* message :
         {"Do you want to switch to Dark mode?", "Do you want to switch to Light mode?"}) {
        ParameterNotifyCommon2Button p;
        p.Message = message;
        auto* n = t.a.ui().ShowNotify<NotifyCommon2Button>(p);
        t.a.tick();
        eng::ui::Text* text = n->tmpMsg.get();
        // Without wrapping, the preferred width is that of the whole question on one line, which
        // can then be held against the box.
        text->setHorizontalOverflow(eng::ui::HorizontalOverflow::Overflow);
        EXPECT_LE(text->preferredSize().x, text->rectTransform()->size().x) << message;
        text->setHorizontalOverflow(eng::ui::HorizontalOverflow::Wrap);
        // Hidden before the next round, so the second question does not come up over the first.
        n->Hide();
    }
}

}  // namespace
}  // namespace decider
