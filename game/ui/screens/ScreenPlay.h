// The screen over every match: a pause button and, for the circle arena, the light/dark
// switch. Both stay hidden from Show until the match starts (the options popup and the
// countdown are up) and again once it ends.
#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/ui/framework/BaseParameter.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/framework/SToggleButton.h"

namespace decider {

struct ParameterScreenPlay : BaseParameter {
    // The light/dark switch is offered (the circle arena only).
    bool IsTheme = false;
};

class ScreenPlay : public BaseScreen {
public:
    static constexpr const char* kClassName = "ScreenPlay";
    const char* ClassName() const override { return kClassName; }

    // Editor-set. The theme switch's on look stands for night; the pause button's state only
    // picks its look (on by day, off at night) and is never read.
    eng::Handle<SToggleButton> tgTheme;
    eng::Handle<SToggleButton> tgPause;
    eng::Handle<eng::ui::Button> btnTheme;
    eng::Handle<eng::ui::Button> btnPause;

    // The parameter of the last Show, or none.
    std::shared_ptr<ParameterScreenPlay> data;
    // The same with none read as "no theme switch", for readers that only want the flag.
    ParameterScreenPlay parameter;
    // Between StartMatch and EndMatch.
    bool started = false;

    void Init() override;
    void Show(const BusValue& v) override;

    void StartMatch();
    void EndMatch();

    void OnClickedPauseButton();
    void OnClickedThemeButton();
    // Back pauses a running match (opening the pause popup); otherwise it passes.
    bool OnBackPressed() override;

private:
    void ShowButtons(bool pause, bool theme);
    bool IsTheme() const { return data && data->IsTheme; }
};

}  // namespace decider
