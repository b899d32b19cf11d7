// The banner strip: a full-width house ad at the bottom or the top of the screen, plainly
// labelled. While it shows, the arena's camera keeps its picture clear of the strip.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/sdk/ui/SBaseElement.h"

namespace decider {

class AdBanner : public SBaseElement {
public:
    const char* typeName() const override { return "AdBanner"; }

    // The strip's height in reference units (the 1080 x 1920 canvas).
    static constexpr float kHeight = 96;

    // Editor-set.
    eng::Handle<eng::ui::Text> tmpNetwork;

    void Init() override;
    void Show(const BusValue& data) override;
    void Hide() override;
    void Clear() override {}
    // 0 bottom, 1 top (the configuration's BannerPosition).
    void Place(int position, const std::string& network);

    bool IsShown() const { return shown_; }
    int Position() const { return position_; }

private:
    eng::Handle<eng::ui::CanvasGroup> group_;
    bool shown_ = false;
    int position_ = 0;
};

}  // namespace decider
