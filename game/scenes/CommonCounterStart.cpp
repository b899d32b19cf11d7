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
    tweens.killById(eng::tweenIdOf(object()));
    mySeq = tweens.sequence(eng::tweenIdOf(object()));
    object().setActive(true);
    setText(tmpCount, std::to_string(v));
    setText(tmpEffect, std::to_string(v));
    constexpr float dt = 1.0f;
    const eng::Handle<CommonCounterStart> self(this);
    for (int i = 0; i < v; ++i) {
        const int k = v - 1 - i;
        mySeq
            .appendCallback([self, k, dt] {
                CommonCounterStart* c = self.get();
                eng::WorldText* effect = c ? c->tmpEffect.get() : nullptr;
                playSound(SoundGame::Sound_Count);
                if (!effect) return;
                eng::Object& o = effect->object();
                o.setLocalScale({1, 1, 1});
                effect->setAlpha(1);
                effect->setText(std::to_string(k + 1));
                c->killEffect();
                auto& t = c->world().systemOrAdd<eng::TweenManager>();
                const eng::Handle<eng::WorldText> held(effect);
                t.sequence(eng::tweenIdOf(o))
                    .append(t.scale(&o, 2.5f, 0.9f * dt))
                    .join(t.fade(effect, 0, 0.9f * dt))
                    .onComplete([held] {
                        if (eng::WorldText* e = held.get()) {
                            e->object().setLocalScale({1, 1, 1});
                            e->setAlpha(1);
                        }
                    });
            })
            .appendInterval(dt)
            .appendCallback([self, k] {
                if (CommonCounterStart* c = self.get()) c->setText(c->tmpCount, std::to_string(k));
            });
    }
    mySeq
        .appendCallback([self] {
            playSound(SoundGame::Sound_Go);
            CommonCounterStart* c = self.get();
            if (!c) return;
            c->killEffect();
            c->setText(c->tmpEffect, "");
            c->setText(c->tmpCount, "Start");
        })
        .appendInterval(0.2f)
        .onComplete([self, done = std::move(OnComplete)] {
            if (CommonCounterStart* c = self.get()) {
                c->killEffect();
                c->setText(c->tmpEffect, "");
                c->setText(c->tmpCount, "");
            }
            if (done) done();
            if (CommonCounterStart* c = self.get()) {
                c->object().setActive(false);
                c->mySeq = {};
            }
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
    mySeq = {};
    world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(object()));
}

}  // namespace decider
