/*
 * Builds the whole countdown as one tween sequence up front, kept in mySeq so that it can be
 * paused or dropped. Each number's growing, fading copy runs as a separate sequence filed under
 * the effect text's object, which lets killEffect end it without touching the count.
 */
#include "game/scenes/CommonCounterStart.h"

#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/audio/AudioManager.h"

namespace decider {
namespace {

void playSound(SoundGame sound) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(sound);
}

}  // namespace

void CommonCounterStart::setText(const eng::Handle<eng::WorldText>& text, const std::string& value) {
    if (eng::WorldText* t = text.get()) t->setText(value);
}

void CommonCounterStart::killEffect() {
    if (eng::WorldText* e = tmpEffect.get())
        world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(e->object()));
}

void CommonCounterStart::StartCount(int v, std::function<void()> OnComplete) {
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    // Ends a count still running under this object's id, so a second StartCount replaces the first
    // instead of running beside it.
    tweens.killById(eng::tweenIdOf(object()));
    // Owned by this countdown: destroyed with its scene, the sequence ends untouched.
    mySeq = tweens.sequence(eng::tweenIdOf(object())).setOwner(this);
    object().setActive(true);
    setText(tmpCount, std::to_string(v));
    setText(tmpEffect, std::to_string(v));
    constexpr float dt = 1.0f;
    for (int i = 0; i < v; ++i) {
        // With v = 3, k is 2, 1, 0: the effect shows k + 1 (3, 2, 1) as a step opens, and the main
        // text drops to k when its second is over. The final 0 is replaced by "Start" at once, as
        // no interval lies between the two callbacks.
        const int k = v - 1 - i;
        mySeq
            .appendCallback([this, k, dt] {
                playSound(SoundGame::Sound_Count);
                eng::WorldText* effect = tmpEffect.get();
                if (!effect) return;
                eng::Object& o = effect->object();
                o.setLocalScale({1, 1, 1});
                effect->setAlpha(1);
                effect->setText(std::to_string(k + 1));
                killEffect();
                auto& t = world().systemOrAdd<eng::TweenManager>();
                t.sequence(eng::tweenIdOf(o))
                    .setOwner(effect)
                    .append(t.scale(&o, 2.5f, 0.9f * dt))
                    .join(t.fade(effect, 0, 0.9f * dt))
                    .onComplete([effect] {
                        effect->object().setLocalScale({1, 1, 1});
                        effect->setAlpha(1);
                    });
            })
            .appendInterval(dt)
            .appendCallback([this, k] { setText(tmpCount, std::to_string(k)); });
    }
    mySeq
        .appendCallback([this] {
            playSound(SoundGame::Sound_Go);
            killEffect();
            setText(tmpEffect, "");
            setText(tmpCount, "Start");
        })
        .appendInterval(0.2f)
        .onComplete([this, done = std::move(OnComplete)] {
            // The texts are emptied before done() runs, because the scene may not outlive that
            // call; hiding the object comes last for the same reason.
            killEffect();
            setText(tmpEffect, "");
            setText(tmpCount, "");
            if (done) done();
            if (!alive()) return;  // the match start may have thrown the scene away
            object().setActive(false);
            mySeq = {};
        });
}

void CommonCounterStart::PauseMatch(bool pause) {
    if (!mySeq.isActive()) return;
    if (pause)
        mySeq.pause();
    else
        mySeq.play();
}

void CommonCounterStart::Clear() {
    // The tweens are found by the object's id, so dropping the handle first loses nothing.
    mySeq = {};
    world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(object()));
}

}  // namespace decider
