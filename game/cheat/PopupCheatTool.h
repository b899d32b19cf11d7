// The console window: a search box over the command list, the last four commands as quick
// buttons, and the chosen command's signature, typed inputs and Run. Back closes it. A run's text, or why it
// could not run, shows in the message panel; a parameter that cannot be read is named under
// the inputs and nothing runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "game/cheat/CheatMethod.h"

namespace decider {

class CheatInputParaItem;

class PopupCheatTool : public eng::Component, public eng::InputListener {
public:
    static constexpr std::size_t kRecentCount = 4;
    // Back closes the open window before the in-house popups' guard and the game's UI see it.
    static constexpr int kInputPriority = 2;

    const char* typeName() const override { return "PopupCheatTool"; }

    // Set in the template. The command button and parameter input templates are resource
    // paths, instantiated into their containers.
    std::string btnMethodTemplate;
    eng::Handle<eng::Object> containerMethods;
    std::string paraTemplate;
    eng::Handle<eng::Object> containerParas;
    eng::Handle<eng::Object> containerRecent;  // holds at least four ready-made buttons
    eng::Handle<eng::Object> pDetail, pShowMessage, pInputMethod;
    eng::Handle<eng::ui::Text> lblName, lblDetail, lblMessage;
    eng::Handle<eng::ui::Text> lblError;  // under the inputs: why the last Run did not run
    eng::Handle<eng::ui::Button> buttonClear, buttonRun, buttonQuit;
    eng::Handle<eng::ui::TextInput> ifMethod;
    // The command list's scroll view: it reaches down over the detail panel's place while
    // that is hidden.
    eng::Handle<eng::ui::RectTransform> listView;
    eng::Handle<eng::Object> pRecentHint;  // shown while nothing has run yet

    std::vector<CheatMethod> myMethods;
    std::optional<CheatMethod> curMethod;
    std::vector<CheatMethod> recentMethods;  // oldest first

    void ShowMethods(const std::string& search);
    void ShowDetail(const std::string& name);
    // False when nothing ran (no command, an input missing or unreadable, the command failed).
    bool OnRunButton();
    void OnClearButton();
    void OnQuitButton();

    // The command buttons now listed, in order (tests and the tour).
    std::vector<std::string> ListedMethods() const;

    bool onKeyEvent(const eng::KeyEvent& event) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onTick(float dt) override;
    void onDestroy() override;

private:
    void AddRecent(const CheatMethod& method);
    void ShowRecent();
    void ShowMessageText(const std::string& text);
    void SetError(const std::string& text);
    eng::Object* Instantiate(const std::string& path, eng::Object* parent);
    static void HideChildren(eng::Object* container);

    int clearId_ = 0, runId_ = 0, quitId_ = 0, searchId_ = 0;
    float listShort_ = -1;
    std::string measuredText_;  // the message as last measured for its height
    float measuredWidth_ = -1;
    bool bound_ = false;
};

}  // namespace decider
