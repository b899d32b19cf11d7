// The log console overlay: the in-house logger's last lines as the console service keeps them
// (SCheatTool::LogLines), newest at the bottom, in a scrolling panel that follows new lines
// unless it was scrolled up. New lines show at the next tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace decider {

class CheatLogConsole : public eng::Component {
public:
    const char* typeName() const override { return "CheatLogConsole"; }

    // Set in the template: the text (the scroll view's content) and the close button.
    eng::Handle<eng::ui::Text> lblLog;
    eng::Handle<eng::ui::ScrollView> scroll;
    eng::Handle<eng::ui::Button> btnClose;

    // The lines shown, oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }

protected:
    void onCreate() override;
    void onTick(float dt) override;
    void onDestroy() override;

private:
    std::vector<std::string> lines_;
    std::uint64_t shownCount_ = ~std::uint64_t{0};
    int closeId_ = 0;
};

}  // namespace decider
