/*
 * Turns pointer down and up events on a UI object into a uniform scale of its target. onCreate has
 * to run first: it caches the button, fills an empty target with the own object and applies the
 * resting scale; onStart then listens through an event trigger, adding one when the object has
 * none.
 */
#include "game/ui/framework/UIScaleButton.h"

#include "engine/ui/event_trigger.h"
#include "game/audio/AudioManager.h"

namespace decider {

void UIScaleButton::onCreate() {
    myBtn = object().getComponent<eng::ui::Button>();
    if (!tgTarget) tgTarget = &object();
    setScale(from);
    if (eng::ui::Button* b = myBtn.get(); b && !ignoreTransition) b->setTransition(eng::ui::Transition::None);
}

void UIScaleButton::onStart() {
    auto* trigger = object().getComponent<eng::ui::EventTrigger>();
    if (!trigger) trigger = object().addComponent<eng::ui::EventTrigger>();
    // The listeners hold a handle, so an event after the component is gone does nothing.
    const eng::Handle<UIScaleButton> self(this);
    trigger->addListener(eng::PointerEventType::Down, [self](const eng::ui::PointerEventData&) {
        if (UIScaleButton* s = self.get()) s->press();
    });
    trigger->addListener(eng::PointerEventType::Up, [self](const eng::ui::PointerEventData&) {
        if (UIScaleButton* s = self.get()) s->release();
    });
}

void UIScaleButton::setScale(float s) {
    if (eng::Object* target = tgTarget.get()) target->setLocalScale({s, s, s});
}

void UIScaleButton::press() {
    if (eng::ui::Button* b = myBtn.get(); b && !b->isInteractable()) return;
    if (ScrollFixer* f = scrollFixer.get(); f && f->IsDragging()) {
        setScale(from);
        return;
    }
    // With from at or above to the target keeps its size, but the click still sounds.
    if (from < to) setScale(to);
    if (!ignoreSound && AudioManager::HasInstance())
        AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
}

void UIScaleButton::release() {
    if (ScrollFixer* f = scrollFixer.get(); f && f->IsDragging()) {
        setScale(from);
        return;
    }
    if (from < to) setScale(from);
}

}  // namespace decider
