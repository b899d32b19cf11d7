// Fans an element's life-cycle steps out to child components: every listener gets Init, Show,
// Hide, Remove and Clear in the order of the `listeners` list.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace decider {

class IUIListenerElement {
public:
    virtual ~IUIListenerElement() = default;
    virtual void Init() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Clear() = 0;
    virtual void Remove() = 0;
};

class UIListenerElement : public eng::Component, public IUIListenerElement {
public:
    const char* typeName() const override { return "UIListenerElement"; }

    // Editor-set: objects each carrying a component that implements IUIListenerElement (the
    // first such component of each object receives the steps).
    std::vector<eng::Handle<eng::Object>> listeners;

    const std::vector<eng::Handle<eng::Object>>& Listeners() const { return listeners; }
    // Entry `index` seen as a listener; none when out of range, gone, or not a listener.
    IUIListenerElement* GetListener(int index) const;

    void Init() override;
    void Hide() override;
    void Show() override;
    void Clear() override;
    void Remove() override;

private:
    template <class Step>
    void each(Step step) const;
};

}  // namespace decider
