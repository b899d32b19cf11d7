/*
 * Runs the five UI layers from one table, kLayers, whose order fixes the index into layers_, the
 * order of hiding and releasing and, read backwards, the order in which back is offered. A show
 * goes through Take, which finds the element by name or has GetNew build it; then the elements
 * that must give way are hidden and the element's own Show is called. OnInited has to run before
 * the first show, because EnsureCanvas sets the containers that new elements are built under.
 * Element code may destroy elements in the middle of a call, so they are held by handle and
 * resolved again afterwards.
 */
#include "game/ui/framework/UIManager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"
#include "game/core/Platform.h"
#include "game/data/PackagedData.h"
#include "game/ui/framework/Theme.h"
#include "game/ui/screens/NotifyToast.h"

namespace decider {
namespace {

// The prefix and errorWord go around an element's name: for "PopupMusic" the path is
// "Prefabs/UI/Popup/PopupMusic" and the error text "Cant found PopupMusic popup. !!!".
struct LayerInfo {
    UIType type;
    const char* prefix;
    const char* errorWord;
    const char* containerName;
};

// The rows must stay as many as layers_ has entries and in the same order as `placed` in
// EnsureCanvas, since one index serves all three.
constexpr LayerInfo kLayers[] = {
    {UIType::Screen, "Prefabs/UI/Screen/", " screen. !!!", "Screens"},
    {UIType::Hud, "Prefabs/UI/Hud/", " hud. !!!", "Huds"},
    {UIType::Popup, "Prefabs/UI/Popup/", " popup. !!!", "Popups"},
    {UIType::Notify, "Prefabs/UI/Notify/", " notify. !!!", "Notifies"},
    {UIType::Overlap, "Prefabs/UI/Overlap/", " overlap. !!!", "Overlaps"},
};

// A type without a row, such as UIType::Unknown, falls back to 0, the Screen layer, so a caller
// that may hold one must sort it out first, as RemoveUIElement does.
std::size_t indexOf(UIType type) {
    for (std::size_t i = 0; i < std::size(kLayers); ++i)
        if (kLayers[i].type == type) return i;
    return 0;
}

// The layer base a template's root must carry.
BaseUIElement* layerBaseOn(UIType type, const eng::Object& o) {
    switch (type) {
        case UIType::Screen:
            return o.getComponent<BaseScreen>();
        case UIType::Hud:
            return o.getComponent<BaseHud>();
        case UIType::Popup:
            return o.getComponent<BasePopup>();
        case UIType::Notify:
            return o.getComponent<BaseNotify>();
        case UIType::Overlap:
            return o.getComponent<BaseOverlap>();
        case UIType::Unknown:
            break;
    }
    return nullptr;
}

}  // namespace

UIManager::~UIManager() = default;

std::string UIManager::TemplatePath(UIType type, const std::string& name) {
    return kLayers[indexOf(type)].prefix + name;
}

UIManager::Layer& UIManager::layer(UIType type) {
    return layers_[indexOf(type)];
}
const UIManager::Layer& UIManager::layer(UIType type) const {
    return layers_[indexOf(type)];
}

eng::ComponentRegistry& UIManager::Registry() {
    return Platform::Registry();
}

eng::Resources& UIManager::Resources() {
    return Platform::Resources();
}

void UIManager::OnInited() {
    SSingleton<UIManager>::OnInited();
    // The containers must be known before Release can empty them. Whatever the scene left inside
    // them is destroyed there, so the layers start with no elements.
    EnsureCanvas();
    Release();
    SetRemoveElements();
    // Text fields copy and paste through the device's clipboard.
    if (auto* p = Platform::Get(); p && p->device && p->device->clipboard)
        world().systemOrAdd<eng::ui::UiSystem>().setClipboard(p->device->clipboard.get());
    backKey_ = std::make_unique<BackKey>(*this, world().systemOrAdd<eng::InputSystem>());
}

void UIManager::onDestroy() {
    // The input system outlives the scene's components; stop listening before it goes.
    backKey_.reset();
    if (ReservedBottom != 0 || ReservedTop != 0) onReservedChanged_.invoke();
    SSingleton<UIManager>::onDestroy();
}

void UIManager::SetReserved(float bottom, float top) {
    // Setting the same pair again raises no event; otherwise both fields are written first, so a
    // listener reads the new values.
    if (bottom == ReservedBottom && top == ReservedTop) return;
    ReservedBottom = bottom;
    ReservedTop = top;
    onReservedChanged_.invoke();
}

bool UIManager::OnBackPressed() {
    for (auto info = std::rbegin(kLayers); info != std::rend(kLayers); ++info) {
        eng::Object* container = layer(info->type).container.get();
        if (!container) continue;
        // A copy: the way out may hide, release or show elements.
        std::vector<eng::Handle<BaseUIElement>> front;
        // Showing an element makes it the last sibling, so walking the children from the end meets
        // the frontmost first.
        for (auto it = container->children().rbegin(); it != container->children().rend(); ++it)
            if (BaseUIElement* e = layerBaseOn(info->type, **it)) front.emplace_back(e);
        for (const auto& h : front) {
            BaseUIElement* e = h.get();
            // Tested at each element's turn and not while copying, because an earlier element's
            // OnBackPressed may have hidden or destroyed this one.
            if (!e || e->IsHided() || !e->object().activeInHierarchy()) continue;
            // IgnoreBack swallows the press: the element is not asked, yet nothing behind it gets
            // the press either. Without it, an element that returns false lets the press through
            // to the next one.
            if (e->IgnoreBack || e->OnBackPressed()) return true;
        }
    }
    return false;
}

void UIManager::EnsureCanvas() {
    eng::Handle<eng::Object>* placed[] = {&gScreenContainer, &gHudContainer, &gPopupContainer,
                                          &gNotifyContainer, &gOverlapContainer};
    // Must be worked out before the loop below fills the gaps, as it decides whether an extra
    // wrapper is needed.
    const bool complete = std::all_of(std::begin(placed), std::end(placed), [](auto* h) { return bool(*h); });
    if (!uiCanvas) uiCanvas = object().getComponentInChildren<eng::ui::Canvas>(true);
    if (!uiCanvas) uiCanvas = object().getComponentInParent<eng::ui::Canvas>();
    if (!uiCanvas) {
        // Containers placed without a canvas (or nothing placed): the canvas goes on the
        // manager's own object, laid out for the reference portrait screen.
        auto* scaler = object().getComponent<eng::ui::CanvasScaler>();
        if (!scaler) scaler = object().addComponent<eng::ui::CanvasScaler>();
        scaler->setReferenceResolution(theme::kReferenceResolution);
        scaler->setMatchWidthOrHeight(theme::kMatchWidthOrHeight);
        scaler->setScreenMatchMode(theme::kScreenMatchMode);
        uiCanvas = object().addComponent<eng::ui::Canvas>();
    }
    eng::Object* canvasObject = &uiCanvas->object();
    if (!gWrapper) {
        // With all five containers placed, the canvas's object serves as the wrapper. If even one
        // is missing, a stretched "Wrapper" is made to hold the new ones, while the placed ones
        // stay where they are.
        if (complete) {
            gWrapper = canvasObject;
        } else {
            eng::ui::RectTransform& wrapper = eng::ui::createElement(world(), "Wrapper", canvasObject);
            eng::ui::stretchToParent(wrapper);
            gWrapper = &wrapper.object();
        }
    }
    for (std::size_t i = 0; i < std::size(kLayers); ++i) {
        if (!*placed[i]) {
            eng::ui::RectTransform& c =
                eng::ui::createElement(world(), kLayers[i].containerName, gWrapper.get());
            eng::ui::stretchToParent(c);
            *placed[i] = &c.object();
        }
        // A placed container (and what lies between it and the canvas) without a rectangle
        // would give its elements a size of zero: it fills its parent.
        for (eng::Object* o = placed[i]->get(); o && o != canvasObject; o = o->parent()) {
            if (eng::ui::RectTransform::of(*o)) continue;
            eng::ui::stretchToParent(*o->addComponent<eng::ui::RectTransform>());
        }
        if (auto* rt = eng::ui::RectTransform::of(*placed[i]->get())) rt->setMaxAspect(theme::kWidestLayout);
        layers_[i].container = *placed[i];
    }
}

// The names must match ClassName exactly, since Remove compares strings. An element not listed
// here stays built and filed when hidden.
void UIManager::SetRemoveElements() {
    auto& screens = layer(UIType::Screen).releaseList;
    screens.push_back("ScreenLoading");
    screens.push_back("ScreenMenu");
    auto& popups = layer(UIType::Popup).releaseList;
    popups.push_back("PopupSetting");
    popups.push_back("PopupMusic");
    layer(UIType::Notify).releaseList.push_back("NotifyParticipantAdd");
}

BaseUIElement* UIManager::current(UIType type) const {
    return layer(type).current.get();
}

BaseUIElement* UIManager::Existing(UIType type, const std::string& name) const {
    for (const auto& [n, e] : layer(type).registry)
        if (n == name) return e.get();
    return nullptr;
}

BaseUIElement* UIManager::GetNew(UIType type, const std::string& name) {
    const LayerInfo& info = kLayers[indexOf(type)];
    const std::string path = info.prefix + name;
    const std::string missing = "Cant found " + name + info.errorWord;
    // A template that cannot be located throws at once; one that is found but fails to build also
    // logs the loader's message, as the exception carries only the element's name.
    if (!Resources().roots().locate(path, {".json"})) throw MissingUIElementError(missing);
    auto built = eng::instantiate(world(), Registry(), Resources(), path, layer(type).container.get());
    if (!built) {
        eng::logError("ui: ", built.error().message);
        throw MissingUIElementError(missing);
    }
    eng::Object* o = built.value();
    BaseUIElement* element = layerBaseOn(type, *o);
    // The template was built but its root lacks the layer's base, so the object is destroyed
    // before the throw and does not stay behind in the container.
    if (!element) {
        world().destroy(o);
        throw MissingUIElementError(missing);
    }
    o->setLocalScale({1, 1, 1});
    o->setLocalPosition({0, 0, 0});
    // Runs once per built object and before Take files it, so a lookup by name from inside Init
    // does not find it yet.
    element->Init();
    return element;
}

BaseUIElement* UIManager::Take(UIType type, const std::string& name) {
    Layer& l = layer(type);
    // The current element may be hidden by now; Take does not look at visibility and leaves that
    // to its callers.
    if (BaseUIElement* c = l.current.get(); c && name == c->ClassName()) return c;
    // An entry whose object was destroyed behind the manager's back counts as none.
    std::erase_if(l.registry, [&](const auto& entry) { return entry.first == name && !entry.second; });
    if (!Existing(type, name)) {
        // GetNew throws when it fails, so no entry is filed for an element that was not built.
        BaseUIElement* made = GetNew(type, name);
        l.registry.emplace_back(name, made);
    }
    return Existing(type, name);
}

BaseUIElement* UIManager::ShowOn(UIType type, const std::string& name, const BusValue& data, bool forceShow) {
    BaseUIElement* element = Take(type, name);
    if (!element) return nullptr;
    if (!forceShow) {
        if (!element->IsHided()) return element;
        element->Clear();
    }
    Layer& l = layer(type);
    // Set before the others are hidden, so code that runs during their Hide already sees the new
    // element as current.
    l.current = element;
    const eng::Handle<BaseUIElement> held(element);
    // Both calls also cover the element being shown: a hidden one is skipped there, and a visible
    // one, possible only in a forced show, is hidden and then shown again.
    if (type == UIType::Screen) HideAllUI();
    if (type == UIType::Popup) HideAllPopups();
    // Hiding a visible released element (a forced show) destroys it: there is nothing to show.
    element = held.get();
    if (!element) return nullptr;
    element->object().setAsLastSibling();
    element->Show(data);
    return element;
}

BaseUIElement* UIManager::ShowOverlapNamed(const std::string& name, const BusValue& data, bool force) {
    BaseUIElement* element = Take(UIType::Overlap, name);
    if (!element || (!element->IsHided() && !force)) return element;
    element->Clear();
    layer(UIType::Overlap).current = element;
    element->object().setAsLastSibling();
    element->Show(data);
    return element;
}

void UIManager::HideAll(UIType type) {
    // A copy: hiding can release elements.
    std::vector<eng::Handle<BaseUIElement>> elements;
    for (const auto& [name, e] : layer(type).registry) elements.push_back(e);
    // Each handle is resolved when its turn comes, as hiding one element may hide or destroy
    // another.
    for (const auto& h : elements)
        if (BaseUIElement* e = h.get(); e && !e->IsHided()) e->Hide();
}

void UIManager::HideAllUI() {
    for (const LayerInfo& info : kLayers) HideAll(info.type);
}

void UIManager::ShowToastMessage(const std::string& msg) {
    // A toast that is still visible is left in place, so a second message goes to the same
    // NotifyToast.
    ShowNotify<NotifyToast>({}, false);
    if (NotifyToast* toast = GetExistNotify<NotifyToast>()) toast->ShowMesage(msg, 2, 150);
}

void UIManager::RemoveUIElement(BaseUIElement* v) {
    if (!v || v->UIType() == UIType::Unknown) return;
    Remove(v->UIType(), v->ClassName());
}

void UIManager::Remove(UIType type, const std::string& name) {
    Layer& l = layer(type);
    // This is where hiding and destroying part: a hidden "NotifyToast" is not listed and stays for
    // reuse, while a hidden "PopupMusic" goes on to be destroyed.
    if (std::find(l.releaseList.begin(), l.releaseList.end(), name) == l.releaseList.end()) return;
    auto it =
        std::find_if(l.registry.begin(), l.registry.end(), [&](const auto& e) { return e.first == name; });
    if (it == l.registry.end()) return;
    // The handle is copied because erasing destroys the entry. The entry goes before Clear and
    // Remove run, so if either leads back here for the same name, the search finds nothing and the
    // recursion ends.
    const eng::Handle<BaseUIElement> held = it->second;
    l.registry.erase(it);
    if (BaseUIElement* e = held.get()) {
        e->Clear();
        e->Remove();
        // Clear or Remove may already have destroyed the object, so the handle is asked once more.
        if (BaseUIElement* still = held.get()) world().destroy(&still->object());
    }
}

// Elements go without a call to their Hide, Clear or Remove from here. The children are copied
// because destroying them may change the container's list; the release list is kept.
void UIManager::ReleaseLayer(UIType type) {
    Layer& l = layer(type);
    l.registry.clear();
    if (eng::Object* c = l.container.get())
        for (eng::Object* child : std::vector<eng::Object*>(c->children())) world().destroy(child);
}

void UIManager::Release() {
    for (const LayerInfo& info : kLayers) ReleaseLayer(info.type);
}

}  // namespace decider
