// The tour's pictures of the developer console, booted as --dev boots it, worked through its
// floating button as a developer would.
#include <stdexcept>
#include <string>

#include "app/tour/tour.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/cheat/CheatInputParaItem.h"
#include "game/cheat/PopupCheatTool.h"
#include "game/cheat/SCheatTool.h"
#include "game/core/LevelManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"

namespace app::tour {
namespace {

using namespace decider;

// Builds the stages that show the developer console at work. Each step function first brings the
// app to the menu or into a match, then makes a Console that presses and types by object path, and
// leaves the app in the state to be pictured. A command has to be chosen before its inputs are
// filled or it is run, since the input paths lie in the detail part of the panel. A click or
// typing that fails throws and ends the stage. The finished list is marked as developer stages
// before it is returned.
const std::string kPanel = "CHEAT_BUTTON/PopupCheatTool/Column/Panel/";

// Wraps the path-driven UI driver and turns its error results into exceptions. It keeps a
// reference to the stage's context, so it has to stay within the step function that made it.
class Console {
public:
    explicit Console(Context& c) : c_(c), ui_(c.world()) {}

    // After a successful click two ticks pass, so the app can react before the next path is looked
    // up.
    void click(const std::string& path) {
        if (auto r = ui_.click(path); !r) throw std::runtime_error(r.error().message);
        c_.tick(2);
    }
    // Typing adds to what the field already holds, so a field with a default has to be emptied
    // first if the text must stand alone.
    void type(const std::string& path, const std::string& text) {
        if (auto r = ui_.type(path, text); !r) throw std::runtime_error(r.error().message);
        c_.tick(2);
    }
    // Presses the floating button only when the window is missing or hidden, so calling this
    // between commands leaves an open window as it is.
    void open() {
        eng::Object* window = ui_.find("CHEAT_BUTTON/PopupCheatTool");
        if (!window || !window->activeInHierarchy()) click("CHEAT_BUTTON/Button");
    }
    // The search box is cleared first, or the name would follow the previous command's. The list
    // entry is then found by its object name, so `name` must match it exactly.
    void choose(const std::string& name) {
        open();
        click(kPanel + "BtnClear");
        type(kPanel + "Search", name);
        click(kPanel + "List/Content/" + name);
    }
    // Runs the chosen command; inputs it could not read stop the stage.
    void run() {
        click(kPanel + "Detail/Inputs/BtnRun");
        eng::Object* error = ui_.find(kPanel + "Detail/Inputs/Error");
        // A visible error label counts as a refusal, and its text becomes the exception's message.
        if (expectRunnable && error && error->activeInHierarchy())
            throw std::runtime_error(error->getComponent<eng::ui::Text>()->text());
    }
    // Set to false before run() when the refusal itself is the picture; the error label then stays
    // on screen and nothing is thrown.
    bool expectRunnable = true;

private:
    Context& c_;
    eng::ui::UiDriver ui_;
};

void toMenu(Context& c) {
    // Half a second past the loading screen's longest stay.
    c.advance(ScreenLoading::kMaxDuration + 0.5);
}

// A circle match some seconds after kick-off, started from its options popup.
void midMatch(Context& c, double seconds) {
    toMenu(c);
    LevelManager::Instance()->MatchId = 1;
    LevelManager::Instance()->NewMatch();
    c.tick(2);
    // Play is pressed through the popup when it is up; otherwise the match is started directly, so
    // both paths reach the countdown.
    if (auto* options = UIManager::Instance()->GetExistPopup<PopupOption>())
        options->OnClickedPlayButton();
    else
        LevelManager::Instance()->ReadyMatch();
    // The 4.5 s covers the time up to kick-off: `seconds` of 3 advances 7.5 s in all.
    c.advance(4.5 + seconds);
}

}  // namespace

std::vector<Stage> consoleStages() {
    std::vector<Stage> stages = {
        {"console_list.png",
         "The developer console (--dev) over the menu: the search box, the last commands run and the "
         "command list",
         [](Context& c) {
             toMenu(c);
             Console console(c);
             // Running three commands fills the list of recent ones.
             for (const char* name : {"ShowCurrentFrameRate", "ShowLanguageSystem", "ShowConfiguration"}) {
                 console.choose(name);
                 console.run();
             }
             // The last choose() left its name in the search box, which would keep the command
             // list filtered.
             console.click(kPanel + "BtnClear");
         }},
        {"console_command.png",
         "A console command with typed parameters: SetNotify's title, content and minutes filled in",
         [](Context& c) {
             toMenu(c);
             Console console(c);
             console.choose("SetNotify");
             console.type(kPanel + "Detail/Inputs/Params/string", "Rematch?");
             // The second text field has the same name as the first: typed through its item.
             if (auto* window = c.world().findObjectOfType<PopupCheatTool>()) {
                 // Counts only active inputs named "string", because the increment comes last in
                 // the condition: the title makes it 1, the content makes it 2 and receives the
                 // text.
                 int strings = 0;
                 for (eng::Object* input : window->containerParas->children())
                     if (input->activeSelf() && input->name() == "string" && ++strings == 2)
                         input->getComponent<CheatInputParaItem>()->ifPara->setText(
                             "Brazil and Argentina again");
             }
             console.type(kPanel + "Detail/Inputs/Params/int", "15");
         }},
        {"console_command_choice.png",
         "A console command with a choice and a switch over a match: AddGoal for the away slot, an own goal",
         [](Context& c) {
             midMatch(c, 3);
             Console console(c);
             console.choose("AddGoal");
             console.click(kPanel + "Detail/Inputs/Params/CheatSlot");
             // The opened list is addressed from outside the console's panel, and only after the
             // click above has opened it.
             console.click("Dropdown List/Viewport/Content/Item 1");
             console.click(kPanel + "Detail/Inputs/Params/bool/Toggle");
         }},
        {"console_bad_number.png",
         "A parameter the console cannot read: a time scale of '-.' is named under the inputs and nothing "
         "runs",
         [](Context& c) {
             toMenu(c);
             Console console(c);
             console.choose("SetTimeScale");
             auto* window = c.world().findObjectOfType<PopupCheatTool>();
             // Clears the default so the typed text stands alone.
             if (eng::Object* field = window ? window->containerParas->findChild("float") : nullptr)
                 field->getComponent<CheatInputParaItem>()->ifPara->setText("");
             console.type(kPanel + "Detail/Inputs/Params/float", "-.");
             // Has to come before run(), which would otherwise throw on the very error this stage
             // shows.
             console.expectRunnable = false;
             console.run();
         }},
        {"console_message.png",
         "A console command's answer: ShowConfiguration lists the configuration in force",
         [](Context& c) {
             toMenu(c);
             Console console(c);
             console.choose("ShowConfiguration");
             console.run();
         }},
        {"console_overlays.png",
         "The console's overlays over a match: the log console with the in-house logger's last lines and the "
         "frame-rate overlay (here at a steady 60 fps)",
         [](Context& c) {
             midMatch(c, 6);
             Console console(c);
             // The inputs are filled again for each command, since choosing another one brings up
             // its own.
             for (const char* name : {"ExampleMethodB", "ExampleMethodC", "ExampleMethodD"}) {
                 console.choose(name);
                 console.type(kPanel + "Detail/Inputs/Params/string", "hello");
                 console.type(kPanel + "Detail/Inputs/Params/int", "7");
                 console.type(kPanel + "Detail/Inputs/Params/float", "0.5");
                 console.run();
             }
             for (const char* name : {"ShowAdsReward", "ShowDebugButton", "ShowLumenFPSDisplay"}) {
                 console.choose(name);
                 console.run();
             }
             // Looked up after the commands above have run; a missing tool, object or component
             // ends in the throw below.
             SCheatTool* tool = SCheatTool::Instance();
             auto* overlay = tool && tool->gLumenFPS
                                 ? tool->gLumenFPS->getComponent<eng::ui::FrameRateOverlay>()
                                 : nullptr;
             if (!overlay) throw std::runtime_error("no frame-rate overlay");
             // Each frame drawn a tick apart, as a window at 60 fps draws them.
             overlay->setClock([frames = 0]() mutable { return frames++ / 60.0; });
             auto& renderer = c.world().systemOrAdd<eng::Renderer>();
             // The images are thrown away: drawing is what gives the overlay frames to measure,
             // which ticks alone would not.
             for (int i = 0; i < 40; ++i) {
                 c.tick(1);
                 (void)renderer.renderToImage();
             }
         }},
    };
    // StageApp::boot reads this flag when it fills the command line, so it must be set before the
    // stage is booted.
    for (Stage& s : stages) s.dev = true;
    return stages;
}

}  // namespace app::tour
