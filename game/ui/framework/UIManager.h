// Shows and hides every screen, popup and notice, one registry per layer, by class name.
// Showing a screen hides everything else; showing a popup hides the other popups; notices
// stack.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SSingleton.h"
#include "game/ui/framework/BaseUIElement.h"

namespace decider {

class UIManager : public SSingleton<UIManager> {
public:
    const char* typeName() const override { return "UIManager"; }

    void OnInited() override;

    // Editor-set: the layer containers (made under the manager when a template leaves one out).
    eng::Handle<eng::Object> gScreenContainer, gHudContainer, gPopupContainer, gNotifyContainer, gOverlapContainer;

    template <class T>
    T* ShowScreen(const BusValue& data = {}, bool forceShow = false) {
        return static_cast<T*>(ShowOn(UIType::Screen, T::kClassName, data, forceShow, [] { return std::make_unique<T>(); }));
    }
    template <class T>
    T* ShowPopup(const BusValue& data = {}, bool forceShow = false) {
        return static_cast<T*>(ShowOn(UIType::Popup, T::kClassName, data, forceShow, [] { return std::make_unique<T>(); }));
    }
    template <class T>
    T* ShowNotify(const BusValue& data = {}, bool forceShow = false) {
        return static_cast<T*>(ShowOn(UIType::Notify, T::kClassName, data, forceShow, [] { return std::make_unique<T>(); }));
    }
    template <class T>
    T* GetExistScreen() const {
        return dynamic_cast<T*>(Existing(UIType::Screen, T::kClassName));
    }
    template <class T>
    T* GetExistPopup() const {
        return dynamic_cast<T*>(Existing(UIType::Popup, T::kClassName));
    }
    template <class T>
    T* GetExistNotify() const {
        return dynamic_cast<T*>(Existing(UIType::Notify, T::kClassName));
    }

    void HideAllScreens() { HideAll(UIType::Screen); }
    void HideAllPopups() { HideAll(UIType::Popup); }
    void HideAllNotifys() { HideAll(UIType::Notify); }
    void HideAllUI();
    void RemoveUIElement(BaseUIElement* v);
    void OnHideUIElement(BaseUIElement* v) { RemoveUIElement(v); }
    void Release();

    BaseUIElement* CurScreen() const { return current(UIType::Screen); }
    BaseUIElement* CurPopup() const { return current(UIType::Popup); }
    BaseUIElement* CurNotify() const { return current(UIType::Notify); }

private:
    struct Layer {
        eng::Handle<eng::Object> container;
        eng::Handle<BaseUIElement> current;
        std::map<std::string, eng::Handle<BaseUIElement>> registry;
        std::vector<std::string> releaseList;
    };
    using Factory = std::function<std::unique_ptr<BaseUIElement>()>;

    BaseUIElement* ShowOn(UIType type, const std::string& name, const BusValue& data, bool forceShow,
                          const Factory& make);
    BaseUIElement* Existing(UIType type, const std::string& name) const;
    BaseUIElement* Create(UIType type, const std::string& name, const Factory& make);
    void Remove(UIType type, const std::string& name);
    void HideAll(UIType type);
    BaseUIElement* current(UIType type) const;
    Layer& layer(UIType type);
    const Layer* findLayer(UIType type) const;

    std::map<UIType, Layer> layers_;
};

}  // namespace decider
