/*
 * Copies the console service's kept log lines into a scrolling text whenever the service's line
 * count changes. Each tick compares that count with the last one shown, so an idle log costs only
 * the comparison. Without a service or a text nothing is updated.
 */
#include "game/cheat/CheatLogConsole.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/cheat/SCheatTool.h"

namespace decider {

void CheatLogConsole::onCreate() {
    if (auto* b = btnClose.get())
        closeId_ = b->onClick().addListener([] {
            if (SCheatTool* tool = SCheatTool::Instance()) tool->HideDebugButton();
        });
}

void CheatLogConsole::onDestroy() {
    if (auto* b = btnClose.get()) b->onClick().removeListener(closeId_);
}

void CheatLogConsole::onTick(float dt) {
    (void)dt;
    SCheatTool* tool = SCheatTool::Instance();
    eng::ui::Text* text = lblLog.get();
    if (!tool || !text) return;
    const std::uint64_t count = tool->LogCount();
    // shownCount_ starts at the largest 64-bit value, so the first tick with a service differs
    // even at count 0 and writes the placeholder.
    if (count == shownCount_) return;
    shownCount_ = count;
    lines_ = tool->LogLines();
    std::string all;
    for (const std::string& line : lines_) all += (all.empty() ? "" : "\n") + line;
    text->setText(lines_.empty() ? "(nothing logged yet)" : all);
    auto* rt = text->object().getComponent<eng::ui::RectTransform>();
    eng::ui::ScrollView* view = scroll.get();
    // Following the end unless scrolled away from it.
    const bool atEnd = !view || view->normalizedPosition().y <= 0.02f;
    if (rt && rt->anchorMin().y == rt->anchorMax().y)
        rt->setSizeWithCurrentAnchors(eng::ui::Axis::Vertical, text->preferredSize().y + 24);
    if (view && atEnd) view->setNormalizedPosition({0, 0});
}

}  // namespace decider
