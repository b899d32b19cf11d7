#include "game/ui/framework/UIManager.h"

#include "engine/core/world.h"

namespace decider {
namespace {

constexpr UIType kLayers[] = {UIType::Screen, UIType::Hud, UIType::Popup, UIType::Notify, UIType::Overlap};

const char* containerName(UIType t) {
    switch (t) {
        case UIType::Screen: return "ScreenContainer";
        case UIType::Hud: return "HudContainer";
        case UIType::Popup: return "PopupContainer";
        case UIType::Notify: return "NotifyContainer";
        case UIType::Overlap: return "OverlapContainer";
        case UIType::Unknown: break;
    }
    return "Container";
}

}  // namespace

void BaseUIElement::Hide() {
    DisplayOnUI(false);
    if (UIManager::HasInstance()) UIManager::Instance()->RemoveUIElement(this);
}

UIManager::Layer& UIManager::layer(UIType type) { return layers_[type]; }

const UIManager::Layer* UIManager::findLayer(UIType type) const {
    auto it = layers_.find(type);
    return it == layers_.end() ? nullptr : &it->second;
}

void UIManager::OnInited() {
    SSingleton<UIManager>::OnInited();
    const eng::Handle<eng::Object> placed[] = {gScreenContainer, gHudContainer, gPopupContainer, gNotifyContainer,
                                               gOverlapContainer};
    for (std::size_t i = 0; i < std::size(kLayers); ++i) {
        Layer& l = layer(kLayers[i]);
        l.container = placed[i];
        if (!l.container) l.container = world().createObject(containerName(kLayers[i]), &object());
    }
    Release();
    layer(UIType::Screen).releaseList = {"ScreenLoading", "ScreenMenu"};
    layer(UIType::Popup).releaseList = {"PopupSetting", "PopupMusic"};
    layer(UIType::Notify).releaseList = {"NotifyParticipantAdd"};
}

BaseUIElement* UIManager::current(UIType type) const {
    const Layer* l = findLayer(type);
    return l ? l->current.get() : nullptr;
}

BaseUIElement* UIManager::Existing(UIType type, const std::string& name) const {
    const Layer* l = findLayer(type);
    if (!l) return nullptr;
    auto it = l->registry.find(name);
    return it == l->registry.end() ? nullptr : it->second.get();
}

BaseUIElement* UIManager::Create(UIType type, const std::string& name, const Factory& make) {
    Layer& l = layer(type);
    eng::Object* object = world().createObject(name, l.container.get());
    auto* element = static_cast<BaseUIElement*>(object->attach(make()));
    element->Init();
    return element;
}

BaseUIElement* UIManager::ShowOn(UIType type, const std::string& name, const BusValue& data, bool forceShow,
                                 const Factory& make) {
    Layer& l = layer(type);
    BaseUIElement* element = l.current.get();
    if (!element || name != element->ClassName()) {
        if (!Existing(type, name)) l.registry[name] = Create(type, name, make);
        element = Existing(type, name);
    }
    if (!element) return nullptr;
    if (!forceShow) {
        if (!element->IsHided()) return element;
        element->Clear();
    }
    l.current = element;
    if (type == UIType::Screen) HideAllUI();
    if (type == UIType::Popup) HideAllPopups();
    element->object().setAsLastSibling();
    element->Show(data);
    return element;
}

void UIManager::HideAll(UIType type) {
    const Layer* l = findLayer(type);
    if (!l) return;
    // A copy: hiding can release elements.
    std::vector<eng::Handle<BaseUIElement>> elements;
    for (const auto& [name, e] : l->registry) elements.push_back(e);
    for (auto& h : elements)
        if (BaseUIElement* e = h.get(); e && !e->IsHided()) e->Hide();
}

void UIManager::HideAllUI() {
    for (UIType t : kLayers) HideAll(t);
}

void UIManager::RemoveUIElement(BaseUIElement* v) {
    if (v && v->UIType() != UIType::Unknown) Remove(v->UIType(), v->ClassName());
}

void UIManager::Remove(UIType type, const std::string& name) {
    Layer& l = layer(type);
    bool released = false;
    for (const auto& r : l.releaseList) released = released || r == name;
    auto it = l.registry.find(name);
    if (!released || it == l.registry.end()) return;
    if (BaseUIElement* e = it->second.get()) {
        e->Clear();
        e->Remove();
        world().destroy(&e->object());
    }
    l.registry.erase(it);
}

void UIManager::Release() {
    for (UIType t : kLayers) {
        Layer& l = layer(t);
        l.registry.clear();
        if (eng::Object* c = l.container.get())
            for (eng::Object* child : std::vector<eng::Object*>(c->children())) world().destroy(child);
    }
}

}  // namespace decider
