/*
 * Runs the toast's one animation. ShowMesage calls Clear first, so a message that interrupts
 * another starts at the resting height with full opacity; it then builds a sequence that slides
 * the box, fades box and text together and ends in Hide.
 */
#include "game/ui/screens/NotifyToast.h"

#include "engine/tween/tween.h"
#include "game/ui/framework/ThemeStyle.h"

namespace decider {
namespace {

// Strips whitespace at both ends. Text of nothing but whitespace gives an empty string; without
// that check substr would get npos as its start and throw.
std::string trimmed(const std::string& s) {
    constexpr const char* kSpace = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void NotifyToast::Init() {
    BaseNotify::Init();
    // Read once the element fills its container: the resting height the box returns to.
    if (eng::Object* box = gMessage.get()) defaultPosY = box->localPosition().y;
}

// Finds the image to fade on first use and keeps it in imgMessageBg; the result is null when there
// is no box or it has no image.
eng::ui::Image* NotifyToast::background() {
    if (!imgMessageBg) {
        // A themed box draws its body in the "Fill" child the panel adds when it is created.
        if (eng::Object* box = gMessage.get()) {
            if (auto* panel = box->getComponent<ThemePanel>(); panel && panel->Fill())
                imgMessageBg = panel->Fill();
            else
                imgMessageBg = box->getComponent<eng::ui::Image>();
        }
    }
    return imgMessageBg.get();
}

void NotifyToast::Clear() {
    BaseNotify::Clear();
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    tweens.killById(eng::tweenIdOf(*this));
    mySeq.kill();
    mySeq = {};
    if (eng::ui::Text* t = tmpMsg.get()) t->setAlpha(1);
    if (eng::ui::Image* bg = background()) bg->setAlpha(1);
}

void NotifyToast::ShowMesage(const std::string& text, float dt, float dtUp) {
    Clear();
    eng::Object* box = gMessage.get();
    if (box) {
        box->setActive(true);
        const eng::Vec3 at = box->localPosition();
        box->setLocalPosition({at.x, defaultPosY, 0});
    }
    if (eng::ui::Text* t = tmpMsg.get()) t->setText(trimmed(text));

    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    mySeq = tweens.sequence(eng::tweenIdOf(*this)).setOwner(this);
    // Where the box or its image is absent, a pause of the same length takes the step's place, so
    // the toast stays up just as long.
    if (box)
        mySeq.append(tweens.moveLocalY(box, defaultPosY - dtUp, dt));
    else
        mySeq.appendInterval(dt);
    if (eng::ui::Image* bg = background())
        mySeq.append(tweens.fade(bg, 0, dt * 0.7f));
    else
        mySeq.appendInterval(dt * 0.7f);
    // Joined to the step before it, so the text starts fading with the box and, being shorter,
    // does not lengthen the sequence.
    if (eng::ui::Text* t = tmpMsg.get()) mySeq.join(tweens.fade(t, 0, dt * 0.6f));
    mySeq.onComplete([this] { Hide(); });
}

}  // namespace decider
