// Shows and hides every screen, HUD, popup, notice and overlap. Elements are named by their
// class's simple name; the first show of a name builds the element from its template
// ("Prefabs/UI/<Layer>/" + name) under the layer's container, files it in the layer's registry
// and reuses it afterwards. Showing a screen hides everything on every layer; showing a popup
// hides the other popups; notices stack (the newest in front). Elements on a layer's release
// list are destroyed each time they are hidden and built afresh on their next show.
//
// The canvas and its five containers are placed in the boot scene; a manager made without
// them (tests) builds the same tree on itself.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "game/core/SSingleton.h"
#include "game/ui/framework/BackKey.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/framework/MissingUIElementError.h"
#include "game/ui/framework/UIClassName.h"

namespace decider {

class UIManager : public SSingleton<UIManager> {
public:
    // Class name -> element, in the order the elements were made.
    using ElementRegistry = std::vector<std::pair<std::string, eng::Handle<BaseUIElement>>>;

    const char* typeName() const override { return "UIManager"; }
    ~UIManager() override;

    // Editor-set: the layer containers, the UI canvas (whose scaler and size full-screen
    // backgrounds read) and the canvas's root object (whose position they copy).
    eng::Handle<eng::Object> gScreenContainer, gHudContainer, gPopupContainer, gNotifyContainer,
        gOverlapContainer;
    eng::Handle<eng::ui::Canvas> uiCanvas;
    // Reference units at the bottom and the top of the screen that an overlay outside the
    // layers covers (the ad banner strip); the arena's camera keeps its picture clear of them.
    // Set them through SetReserved, which tells OnReservedChanged.
    float ReservedBottom = 0, ReservedTop = 0;
    void SetReserved(float bottom, float top);
    // Raised after SetReserved changed either strip, and when the manager goes while one is
    // reserved (then none is).
    eng::ui::Event<>& OnReservedChanged() { return onReservedChanged_; }
    eng::Handle<eng::Object> gWrapper;

    void OnInited() override;

    // Show: builds the element on first use (raising MissingUIElementError when its template is
    // missing). Not forced, a visible element is left exactly as it is (data is not passed); a
    // hidden one is cleared first. Forced, it is shown as it is. Returns the element, or none
    // when the registered element is not a T.
    template <class T>
    T* ShowScreen(const BusValue& data = {}, bool forceShow = false) {
        return dynamic_cast<T*>(ShowOn(UIType::Screen, UIClassName<T>(), data, forceShow));
    }
    template <class T>
    T* ShowHud(const BusValue& data = {}, bool forceShow = false) {
        return dynamic_cast<T*>(ShowOn(UIType::Hud, UIClassName<T>(), data, forceShow));
    }
    template <class T>
    T* ShowPopup(const BusValue& data = {}, bool forceShow = false) {
        return dynamic_cast<T*>(ShowOn(UIType::Popup, UIClassName<T>(), data, forceShow));
    }
    template <class T>
    T* ShowNotify(const BusValue& data = {}, bool forceShow = false) {
        return dynamic_cast<T*>(ShowOn(UIType::Notify, UIClassName<T>(), data, forceShow));
    }
    // The same by class name, on any layer (the developer console shows elements by name).
    BaseUIElement* ShowNamed(UIType type, const std::string& name, const BusValue& data = {},
                             bool forceShow = false) {
        return type == UIType::Overlap ? ShowOverlapNamed(name, data, forceShow)
                                       : ShowOn(type, name, data, forceShow);
    }
    // Hides nothing else; a visible overlap is shown again only when forced (cleared even then).
    template <class T>
    T* ShowOverlap(const BusValue& data = {}, bool force = false) {
        return dynamic_cast<T*>(ShowOverlapNamed(UIClassName<T>(), data, force));
    }

    // The registered element, visible or hidden; none if never shown, released or not a T.
    template <class T>
    T* GetExistScreen() const {
        return dynamic_cast<T*>(Existing(UIType::Screen, UIClassName<T>()));
    }
    template <class T>
    T* GetExistHud() const {
        return dynamic_cast<T*>(Existing(UIType::Hud, UIClassName<T>()));
    }
    template <class T>
    T* GetExistPopup() const {
        return dynamic_cast<T*>(Existing(UIType::Popup, UIClassName<T>()));
    }
    template <class T>
    T* GetExistNotify() const {
        return dynamic_cast<T*>(Existing(UIType::Notify, UIClassName<T>()));
    }
    template <class T>
    T* GetExistOverlap() const {
        return dynamic_cast<T*>(Existing(UIType::Overlap, UIClassName<T>()));
    }

    // Hides the T element if it is visible (or whenever forced).
    template <class T>
    void HideHud(bool force = false) {
        HideOne<T>(UIType::Hud, force);
    }
    template <class T>
    void HidePopup(bool force = false) {
        HideOne<T>(UIType::Popup, force);
    }
    template <class T>
    void HideNotify(bool force = false) {
        HideOne<T>(UIType::Notify, force);
    }
    template <class T>
    void HideOverlap(bool force = false) {
        HideOne<T>(UIType::Overlap, force);
    }

    void HideAllScreens() { HideAll(UIType::Screen); }
    void HideAllHuds() { HideAll(UIType::Hud); }
    void HideAllPopups() { HideAll(UIType::Popup); }
    void HideAllNotifys() { HideAll(UIType::Notify); }
    void HideAllOverlaps() { HideAll(UIType::Overlap); }
    // Screens, HUDs, popups, notices, overlaps, in that order.
    void HideAllUI();

    // Shows the toast notice (not forced) and runs `msg` through it: 2 s down by 150 units,
    // then a fade.
    void ShowToastMessage(const std::string& msg);

    void OnHideUIElement(BaseUIElement* v) { RemoveUIElement(v); }

    // Back: offered to the shown elements front to back (overlaps, notices, popups, HUDs,
    // screens; in a layer the frontmost first) until one takes it. True when one did.
    bool OnBackPressed();

    // Empties the layer's registry and destroys everything in its container.
    void ReleaseScreen() { ReleaseLayer(UIType::Screen); }
    void ReleaseHud() { ReleaseLayer(UIType::Hud); }
    void ReleasePopup() { ReleaseLayer(UIType::Popup); }
    void ReleaseNotify() { ReleaseLayer(UIType::Notify); }
    void ReleaseOverlap() { ReleaseLayer(UIType::Overlap); }
    void Release();

    BaseUIElement* CurScreen() const { return current(UIType::Screen); }
    BaseUIElement* CurHud() const { return current(UIType::Hud); }
    BaseUIElement* CurPopup() const { return current(UIType::Popup); }
    BaseUIElement* CurNotify() const { return current(UIType::Notify); }
    BaseUIElement* CurOverlap() const { return current(UIType::Overlap); }

    const ElementRegistry& Screens() const { return layer(UIType::Screen).registry; }
    const ElementRegistry& Huds() const { return layer(UIType::Hud).registry; }
    const ElementRegistry& Popups() const { return layer(UIType::Popup).registry; }
    const ElementRegistry& Notifies() const { return layer(UIType::Notify).registry; }
    const ElementRegistry& Overlaps() const { return layer(UIType::Overlap).registry; }
    // The class names destroyed when hidden.
    const std::vector<std::string>& ReleaseList(UIType type) const { return layer(type).releaseList; }

    // What element templates are built with: the app's (Platform) or, without one, the
    // manager's own over the installed resources.
    eng::ComponentRegistry& Registry();
    eng::Resources& Resources();

    // The template path of an element ("Prefabs/UI/Popup/PopupMusic").
    static std::string TemplatePath(UIType type, const std::string& name);

private:
    friend class BaseUIElement;

    struct Layer {
        eng::Handle<eng::Object> container;
        eng::Handle<BaseUIElement> current;
        ElementRegistry registry;
        std::vector<std::string> releaseList;
    };

    template <class T>
    void HideOne(UIType type, bool force) {
        if (T* e = dynamic_cast<T*>(Existing(type, UIClassName<T>())); e && (force || !e->IsHided()))
            e->Hide();
    }

    BaseUIElement* ShowOn(UIType type, const std::string& name, const BusValue& data, bool forceShow);
    BaseUIElement* ShowOverlapNamed(const std::string& name, const BusValue& data, bool force);
    // The current element if it is a `name`, else the registered one, made when there is none.
    BaseUIElement* Take(UIType type, const std::string& name);
    BaseUIElement* Existing(UIType type, const std::string& name) const;
    BaseUIElement* GetNew(UIType type, const std::string& name);
    void RemoveUIElement(BaseUIElement* v);
    void Remove(UIType type, const std::string& name);
    void HideAll(UIType type);
    void ReleaseLayer(UIType type);
    void SetRemoveElements();
    void EnsureCanvas();
    BaseUIElement* current(UIType type) const;
    Layer& layer(UIType type);
    const Layer& layer(UIType type) const;

    void onDestroy() override;

    Layer layers_[5];
    std::unique_ptr<BackKey> backKey_;
    eng::ui::Event<> onReservedChanged_;
};

}  // namespace decider
