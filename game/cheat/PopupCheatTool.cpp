/*
 * Drives the console window from search to result. Typing filters the command buttons, a button
 * opens the detail panel with one input per parameter, and Run collects the inputs, calls RunCheat
 * and shows or hides panels by what came back. curMethod is the command now open and links
 * ShowDetail to OnRunButton; without it Run does nothing. Buttons and inputs are hidden and reused
 * instead of destroyed, so an inactive child means one that is free to take.
 */
#include "game/cheat/PopupCheatTool.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/cheat/CheatInputParaItem.h"
#include "game/cheat/CheatParse.h"
#include "game/cheat/SCheatTool.h"
#include "game/core/Platform.h"

namespace decider {
namespace {

// The label: the first child with a text (themed panels put their fill children first).
eng::ui::Text* FirstChildText(eng::Object* o) {
    if (!o) return nullptr;
    for (eng::Object* child : o->children())
        if (auto* t = child->getComponent<eng::ui::Text>()) return t;
    return nullptr;
}

// A handle that is not set or whose object is gone is passed over, so a template may leave panels
// out.
template <class T>
void SetShown(const eng::Handle<T>& h, bool shown) {
    if (eng::Object* o = h.get()) o->setActive(shown);
}

}  // namespace

// Hiding is what frees children for reuse: ShowMethods, ShowDetail and ShowRecent take only
// inactive ones, so this must run before they fill a container again.
void PopupCheatTool::HideChildren(eng::Object* container) {
    if (!container) return;
    for (eng::Object* child : container->children()) child->setActive(false);
}

// Returns null when the platform services, the parent or the template is not available, and
// callers must check for it. Scale and anchored position are reset so that the template's own
// placement does not carry into the list.
eng::Object* PopupCheatTool::Instantiate(const std::string& path, eng::Object* parent) {
    PlatformServices* p = Platform::Get();
    if (!p || !p->registry || !p->resources || !parent) return nullptr;
    auto built = eng::instantiate(world(), *p->registry, *p->resources, path, parent);
    if (!built) return nullptr;
    eng::Object* o = built.value();
    o->setLocalScale({1, 1, 1});
    if (auto* rt = o->getComponent<eng::ui::RectTransform>()) rt->setAnchoredPosition({0, 0});
    return o;
}

void PopupCheatTool::onStart() {
    object().setActive(true);
    // Listeners are added once even if this runs again; a second set would run each action twice
    // and overwrite the ids that onDestroy needs.
    if (!bound_) {
        bound_ = true;
        if (auto* b = buttonClear.get()) clearId_ = b->onClick().addListener([this] { OnClearButton(); });
        if (auto* b = buttonQuit.get()) quitId_ = b->onClick().addListener([this] { OnQuitButton(); });
        if (auto* b = buttonRun.get()) runId_ = b->onClick().addListener([this] { OnRunButton(); });
        if (auto* f = ifMethod.get())
            searchId_ = f->onValueChanged().addListener([this](const std::string& text) {
                // The old list has to be hidden first, because ShowMethods does not recognise a
                // button that is still active and would build a second one of the same name.
                HideChildren(containerMethods.get());
                ShowMethods(TrimCheatText(text));
            });
    }
    // The commands are copied, so the window keeps its list if the service goes away.
    if (SCheatTool* tool = SCheatTool::Instance()) myMethods = tool->GetMethods();
    HideChildren(containerMethods.get());
    ShowMethods(ifMethod ? TrimCheatText(ifMethod->text()) : std::string());
    SetShown(pDetail, false);
    SetShown(pShowMessage, false);
    SetShown(pInputMethod, true);
    SetError("");
    ShowRecent();
}

void PopupCheatTool::onEnable() {
    // Keys are listened for only while the window is enabled, so a hidden console does not take
    // the back key.
    world().systemOrAdd<eng::InputSystem>().addListener(*this, kInputPriority);
}

void PopupCheatTool::onDisable() {
    // Looked up without adding it, since there is nothing to remove from a system that does not
    // exist.
    if (auto* input = world().system<eng::InputSystem>()) input->removeListener(*this);
    // The detail panel closes with the window.
    SetShown(pDetail, false);
    SetShown(pShowMessage, false);
    SetShown(pInputMethod, true);
    // A command left open is forgotten, so after reopening one must be picked again before Run
    // works.
    curMethod.reset();
}

bool PopupCheatTool::onKeyEvent(const eng::KeyEvent& event) {
    if (!event.isBack()) return false;
    // Only the first press closes the window. Repeats and the release are still reported as
    // handled, so they do not go on to other listeners.
    if (event.down && !event.repeat) OnQuitButton();
    return true;
}

void PopupCheatTool::onDestroy() {
    // The listeners capture `this`, so they must be gone before the component is; the buttons may
    // outlive it.
    if (auto* b = buttonClear.get()) b->onClick().removeListener(clearId_);
    if (auto* b = buttonQuit.get()) b->onClick().removeListener(quitId_);
    if (auto* b = buttonRun.get()) b->onClick().removeListener(runId_);
    if (auto* f = ifMethod.get()) f->onValueChanged().removeListener(searchId_);
    myMethods.clear();
    recentMethods.clear();
    curMethod.reset();
}

void PopupCheatTool::onTick(float dt) {
    (void)dt;
    if (eng::ui::RectTransform* list = listView.get()) {
        // A negative value means not measured yet. The height is taken before the first resize, so
        // later ticks compute from the template's height and do not keep growing the list.
        if (listShort_ < 0) listShort_ = list->sizeDelta().y;
        eng::Object* detail = pDetail.get();
        const auto* detailRect = detail ? detail->getComponent<eng::ui::RectTransform>() : nullptr;
        // With the detail panel hidden the list takes over its room plus 20 units: a list of 300
        // and a panel of 200 give 520. When the panel is shown the list returns to 300.
        const float want = detail && !detail->activeSelf() && detailRect
                               ? listShort_ + detailRect->sizeDelta().y + 20
                               : listShort_;
        if (list->sizeDelta().y != want) list->setSizeDelta({list->sizeDelta().x, want});
    }
    // The returned text scrolls: its rectangle is as tall as the wrapped text.
    eng::ui::Text* message = lblMessage.get();
    if (!message || !pShowMessage || !pShowMessage->activeInHierarchy()) return;
    auto* rt = message->object().getComponent<eng::ui::RectTransform>();
    // With stretched vertical anchors the parent decides the height, so it is left alone.
    if (!rt || rt->anchorMin().y != rt->anchorMax().y) return;
    const float width = rt->size().x;
    // Measuring wrapped text is needed only when the text or the width it wraps at has changed.
    if (message->text() == measuredText_ && width == measuredWidth_) return;
    measuredText_ = message->text();
    measuredWidth_ = width;
    const float h = message->preferredSize().y + 24;
    // Differences of up to half a unit are ignored, so rounding does not cause a new layout.
    if (std::abs(rt->sizeDelta().y - h) > 0.5f) rt->setSizeWithCurrentAnchors(eng::ui::Axis::Vertical, h);
}

// Shows a button for each command that matches. A hidden button of the same name is used again; a
// new one is built only if there is none. Callers hide the container's children first.
void PopupCheatTool::ShowMethods(const std::string& search) {
    eng::Object* list = containerMethods.get();
    if (!list) return;
    for (const CheatMethod* m : MatchCheatMethods(myMethods, search)) {
        const std::string name = TrimCheatText(m->name);
        eng::Object* button = nullptr;
        for (eng::Object* child : list->children())
            if (!child->activeSelf() && child->name() == name) {
                button = child;
                break;
            }
        if (button) {
            button->setActive(true);
            // Listed in command order whatever order the buttons were made in.
            button->setAsLastSibling();
            continue;
        }
        button = Instantiate(btnMethodTemplate, list);
        // If one button cannot be built the rest are not tried, as they use the same template.
        if (!button) return;
        button->setName(name);
        if (eng::ui::Text* t = FirstChildText(button)) t->setText(name);
        button->setActive(true);
        // Added only when the button is built. Reuse goes by name, so the captured name stays
        // right and no second listener is needed.
        if (auto* b = button->getComponent<eng::ui::Button>())
            b->onClick().addListener([this, name] { ShowDetail(name); });
    }
}

std::vector<std::string> PopupCheatTool::ListedMethods() const {
    std::vector<std::string> names;
    if (eng::Object* list = containerMethods.get())
        for (eng::Object* child : list->children())
            if (child->activeSelf()) names.push_back(child->name());
    return names;
}

// Opens the panel for one command and fills its inputs. The name is looked up in myMethods; if it
// is not found, the title still changes but curMethod stays empty and Run does nothing.
void PopupCheatTool::ShowDetail(const std::string& name) {
    SetShown(pDetail, true);
    SetShown(pInputMethod, true);
    SetShown(pShowMessage, false);
    SetError("");
    curMethod.reset();
    for (const CheatMethod& m : myMethods)
        if (m.name == name) {
            // Held as a copy, so it does not depend on myMethods staying unchanged.
            curMethod = m;
            break;
        }
    if (auto* l = lblName.get()) l->setText(name);
    if (!curMethod) return;
    if (auto* l = lblDetail.get()) l->setText(CheatSignature(*curMethod));
    eng::Object* container = containerParas.get();
    HideChildren(container);
    if (!container) return;
    for (const CheatParam& p : curMethod->parameters) {
        eng::Object* input = nullptr;
        // Inputs are pooled by type name: a hidden "int" input can serve an int parameter of any
        // command.
        for (eng::Object* child : container->children())
            if (!child->activeSelf() && child->name() == p.typeName) {
                input = child;
                break;
            }
        if (!input) {
            input = Instantiate(paraTemplate, container);
            if (!input) return;
            input->setName(p.typeName);
        }
        if (auto* item = input->getComponent<CheatInputParaItem>()) item->Show(p);
    }
}

// An empty text hides the label as well as clearing it.
void PopupCheatTool::SetError(const std::string& text) {
    if (auto* e = lblError.get()) {
        e->setText(text);
        e->object().setActive(!text.empty());
    }
}

// The message takes the place of the inputs; ShowDetail brings the inputs back.
void PopupCheatTool::ShowMessageText(const std::string& text) {
    SetShown(pInputMethod, false);
    SetShown(pShowMessage, true);
    if (auto* m = lblMessage.get()) m->setText(text);
}

// Reads the active inputs, runs the open command and returns whether it was carried out. Input
// errors leave the panel and curMethod as they are, so the values can be corrected and run again.
bool PopupCheatTool::OnRunButton() {
    if (!curMethod) return false;
    // A copy, because curMethod is cleared when the window is disabled and again below, while the
    // return kind is still read at the end.
    const CheatMethod method = *curMethod;
    std::vector<CheatValue> values;
    std::string errors;
    if (eng::Object* container = containerParas.get())
        for (eng::Object* child : container->children()) {
            if (!child->activeSelf()) continue;
            const auto* item = child->getComponent<CheatInputParaItem>();
            if (!item) continue;
            eng::Result<CheatValue> v = item->GetParaValue();
            if (v)
                values.push_back(std::move(v.value()));
            else
                errors += (errors.empty() ? "" : "\n") + v.error().message;
        }
    if (!errors.empty()) {
        SetError(errors);
        return false;
    }
    // Catches an input that could not be built or has no CheatInputParaItem, before anything runs.
    if (values.size() != method.parameters.size()) {
        SetError(method.name + " takes " + std::to_string(method.parameters.size()) + " parameters, " +
                 std::to_string(values.size()) + " are shown");
        return false;
    }
    // Listed before the run, so a command that then fails can still be picked again; one with
    // input errors is not listed.
    AddRecent(method);
    SCheatTool* tool = SCheatTool::Instance();
    if (!tool) return false;
    eng::Result<CheatOutcome> ran = RunCheat(method, *tool, values);
    bool result = false;
    bool cleared = false;
    if (!ran) {
        ShowMessageText(ran.error().message);
    } else {
        const CheatOutcome& out = ran.value();
        // A void command and a successful reply close the window and clear the search. A bool
        // command closes it only on true and keeps the search. A string or a failed reply leaves
        // it open with the text shown.
        switch (method.returnKind) {
            case CheatReturnKind::Bool:
                result = out.value;
                break;
            case CheatReturnKind::String:
                ShowMessageText(out.text);
                break;
            case CheatReturnKind::Other:
                result = out.value;
                cleared = out.value;
                if (!out.value) ShowMessageText(out.text);
                break;
            case CheatReturnKind::Void:
                result = true;
                cleared = true;
                break;
        }
    }
    if (result) object().setActive(false);
    if (cleared) {
        if (auto* f = ifMethod.get()) f->setText("");
        SetShown(pDetail, false);
    }
    curMethod.reset();
    // A bool command that gave false still counts as carried out, and so does a string command; a
    // reply that failed does not.
    return ran.ok() && (result || method.returnKind == CheatReturnKind::String ||
                        method.returnKind == CheatReturnKind::Bool);
}

void PopupCheatTool::AddRecent(const CheatMethod& method) {
    const bool known = std::any_of(recentMethods.begin(), recentMethods.end(),
                                   [&](const CheatMethod& m) { return m.name == method.name; });
    // A command already listed keeps its place. A new one goes to the end, and the oldest is
    // dropped once the list is over kRecentCount.
    if (!known) {
        recentMethods.push_back(method);
        if (recentMethods.size() > kRecentCount) recentMethods.erase(recentMethods.begin());
    }
    ShowRecent();
}

void PopupCheatTool::ShowRecent() {
    SetShown(pRecentHint, recentMethods.empty());
    eng::Object* container = containerRecent.get();
    if (!container) return;
    HideChildren(container);
    for (std::size_t i = 0; i < recentMethods.size(); ++i) {
        // Recent commands use the container's existing children by position, and none are built
        // here; a command without a free child is not shown.
        eng::Object* button = container->child(static_cast<int>(i));
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        const std::string name = recentMethods[i].name;
        if (eng::ui::Text* t = FirstChildText(button)) t->setText(name);
        if (auto* b = button->getComponent<eng::ui::Button>()) {
            // A place changes its command when the oldest drops out and the rest move up one.
            // Without clearing, a click would also open the commands it stood for before.
            b->onClick().removeAllListeners();
            b->onClick().addListener([this, name] { ShowDetail(name); });
        }
    }
}

void PopupCheatTool::OnClearButton() {
    if (auto* f = ifMethod.get()) f->setText("");
    SetShown(pDetail, false);
}

void PopupCheatTool::OnQuitButton() {
    // Disabling the window is enough: onDisable resets the panels and forgets the open command.
    object().setActive(false);
}

}  // namespace decider
