/*
 * Plays a short message as one tween sequence: the panel rises, then background and text fade,
 * then Hide switches the panel off. ShowMesage begins with Clear, which stops a running sequence
 * and undoes its alpha and position changes, so a toast starts from the same state however the
 * last one ended. The panel's resting height is recorded once in onCreate and is the base of each
 * rise.
 */
#include "game/sdk/ui/ToastMessage.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/sdk/config/SConstant.h"
#include "game/sdk/config/SDataManager.h"
#include "game/ui/framework/ThemeStyle.h"

namespace decider {

eng::ui::Image* ToastMessage::Background() const {
    eng::Object* panel = pContainer.get();
    if (!panel) return nullptr;
    // A themed panel draws its body in the "Fill" child it adds when it is created.
    if (auto* themed = panel->getComponent<ThemePanel>(); themed && themed->Fill()) return themed->Fill();
    return panel->getComponent<eng::ui::Image>();
}

void ToastMessage::onCreate() {
    if (eng::ui::Image* bg = Background()) bg->setRaycastTarget(false);
    // Read before a toast has moved the panel; read later, it could pick up a height from the
    // middle of a rise.
    if (eng::Object* panel = pContainer.get()) defaultPosY = panel->localPosition().y;
}

void ToastMessage::ShowMesage(const std::string& text) {
    ShowMesage(text, SConstant::TIME_DELTA_TOAST, SConstant::MOVE_DELTA_TOAST);
}

void ToastMessage::ShowMesage(const std::string& text, float dt, float dtUp) {
    Clear();
    eng::Object* panel = pContainer.get();
    if (panel) {
        panel->setActive(true);
        const eng::Vec3 at = panel->localPosition();
        // Has to follow Clear, which puts the panel's anchored position at zero; this sets the
        // resting height again and keeps x.
        panel->setLocalPosition({at.x, defaultPosY, 0});
    }
    if (eng::ui::Text* t = tmpMessage.get()) t->setText(TrimSpace(text));

    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    // With dt = 1 the rise takes 0 to 1 s, the background fades from 1 to 1.7 s and the joined
    // text from 1 to 1.6 s, and Hide runs at 1.7 s. A missing panel or background is replaced by
    // an interval of equal length, so the timing holds.
    mySequence = tweens.sequence(eng::tweenIdOf(*this)).setOwner(this);
    // Up is +y in the UI's local space.
    if (panel)
        mySequence.append(tweens.moveLocalY(panel, defaultPosY + dtUp, dt));
    else
        mySequence.appendInterval(dt);
    if (eng::ui::Image* bg = Background())
        mySequence.append(tweens.fade(bg, 0, dt * 0.7f));
    else
        mySequence.appendInterval(dt * 0.7f);
    if (eng::ui::Text* t = tmpMessage.get()) mySequence.join(tweens.fade(t, 0, dt * 0.6f));
    mySequence.onComplete([this] { Hide(); });
}

void ToastMessage::Clear() {
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    // The tweens stop first; one still running could overwrite the values restored below.
    tweens.killById(eng::tweenIdOf(*this));
    mySequence.kill();
    mySequence = {};
    // A finished toast has faded to 0, so without this reset the next one would be invisible.
    if (eng::ui::Text* t = tmpMessage.get()) t->setAlpha(1);
    if (eng::ui::Image* bg = Background()) bg->setAlpha(1);
    object().setLocalScale({1, 1, 1});
    if (auto* rt = eng::ui::RectTransform::of(object())) {
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
    if (eng::Object* panel = pContainer.get())
        if (auto* prt = eng::ui::RectTransform::of(*panel)) prt->setAnchoredPosition({0, 0});
}

void ToastMessage::Hide() {
    Clear();
    // Clear alone leaves the panel active; this is the step that takes it off the screen.
    if (eng::Object* panel = pContainer.get()) panel->setActive(false);
}

}  // namespace decider
