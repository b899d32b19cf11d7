// A button's icon and label kept centred as one group: arranged once, idle afterwards, and
// woken by every change that moves the letters, also one made while it was away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/font_cache.h"
#include "game/ui/framework/ThemeStyle.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiTestApp;

// A button built by hand with a star glyph and the word Play, its ThemeIconLabel pointed at both.
// It has no destructor: a test that wants the button gone destroys it through the world.
struct IconLabelButton {
    explicit IconLabelButton(UiTestApp& app) : a(app) {
        eng::World& w = a.world();
        button = &eng::ui::createElement(w, "Button", a.ui().gNotifyContainer.get(), {600, 132});
        icon = &eng::ui::createElement(w, "Icon", &button->object(), {60, 80});
        glyph = icon->object().addComponent<eng::ui::Text>();
        glyph->setText("\xE2\x98\x85");  // a star
        // Lets the glyphs run past the icon's width of 60 instead of wrapping, also when a row
        // sets two stars.
        glyph->setHorizontalOverflow(eng::ui::HorizontalOverflow::Overflow);
        auto& lrt = eng::ui::createElement(w, "Label", &button->object(), {400, 90});
        label = lrt.object().addComponent<eng::ui::Text>();
        label->setText("Play");
        group = button->object().addComponent<ThemeIconLabel>();
        group->icon = icon;
        group->label = label;
    }

    struct Placement {
        float iconX, labelX, labelW;
        // Exact float comparison: a row that moves nothing must leave the very same values.
        bool operator==(const Placement&) const = default;
    };
    Placement placement() const {
        return {icon->anchoredPosition().x, label->rectTransform()->anchoredPosition().x,
                label->rectTransform()->sizeDelta().x};
    }

    UiTestApp& a;
    eng::ui::RectTransform* button = nullptr;
    eng::ui::RectTransform* icon = nullptr;
    eng::ui::Text* glyph = nullptr;
    eng::ui::Text* label = nullptr;
    ThemeIconLabel* group = nullptr;
};

// Disabled switches off the ThemeIconLabel alone, Inactive the whole button object; either way it
// must not arrange.
enum class Away { No, Disabled, Inactive };

TEST(ThemeIconLabel, IdlesUntilAChangeMovesTheLettersThenArrangesOnce) {
    struct Row {
        const char* what;
        std::function<void(IconLabelButton&)> change;
        bool moves;
        Away away = Away::No;
    };
    // moves says whether the placement must shift. A repeated text and a new colour leave the
    // letters where they are, so there it must not. The last two rows change the label while the
    // group can't react, and test that it catches up on its return.
    const std::vector<Row> rows = {
        {"text set", [](IconLabelButton& b) { b.label->setText("Play again now"); }, true},
        {"same text", [](IconLabelButton& b) { b.label->setText("Play"); }, false},
        {"font", [](IconLabelButton& b) { b.label->setFontPath(eng::kDefaultBoldFontPath); }, true},
        {"size", [](IconLabelButton& b) { b.label->setFontSize(60); }, true},
        {"colour",
         [](IconLabelButton& b) {
             b.label->setColor({1, 0, 0, 1});
         },
         false},
        {"icon glyph", [](IconLabelButton& b) { b.glyph->setText("\xE2\x98\x85\xE2\x98\x85"); }, true},
        {"text set while disabled", [](IconLabelButton& b) { b.label->setText("Home"); }, true,
         Away::Disabled},
        {"size set while hidden", [](IconLabelButton& b) { b.label->setFontSize(30); }, true, Away::Inactive},
    };
    UiTestApp a(testing::freshFolder("data"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        IconLabelButton b(a);
        a.tick(2);
        EXPECT_FALSE(b.group->ticking()) << "idle once arranged";
        const IconLabelButton::Placement before = b.placement();
        if (row.away == Away::Disabled) b.group->setEnabled(false);
        if (row.away == Away::Inactive) b.button->object().setActive(false);
        row.change(b);
        if (row.away != Away::No) {
            a.tick(2);
            EXPECT_EQ(b.placement(), before) << "nothing is arranged while away";
            // Both are switched on whichever was off, so one path serves both kinds of absence.
            b.group->setEnabled(true);
            b.button->object().setActive(true);
        }
        // One tick must be enough to arrange and fall idle again.
        a.tick();
        const IconLabelButton::Placement after = b.placement();
        EXPECT_EQ(after != before, row.moves);
        EXPECT_FALSE(b.group->ticking()) << "idle again";
        // What a fresh arrangement makes of the changed label.
        b.group->Arrange();
        EXPECT_EQ(b.placement(), after);
        // All rows share one app, so the button goes before the next one is built.
        a.world().destroy(&b.button->object());
        a.tick();
    }
}

TEST(ThemeIconLabel, FollowsNoTextAfterItIsGone) {
    UiTestApp a(testing::freshFolder("data"));
    IconLabelButton b(a);
    a.tick();
    // Destroys the group alone; the two texts live on, so their listener counts can still be read.
    a.world().destroy(b.group);
    a.tick();
    EXPECT_EQ(b.label->onTextChanged().listenerCount(), 0);
    EXPECT_EQ(b.glyph->onTextChanged().listenerCount(), 0);
    // With a listener left behind, this would call into the destroyed group.
    b.label->setText("Still fine");
    a.tick();
}

}  // namespace
}  // namespace decider
