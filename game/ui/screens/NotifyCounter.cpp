/*
 * Runs the countdown before a match and starts the match when it ends. Show makes sure the art
 * exists and gives it a completion callback, which hides the notice and then calls the level
 * manager. The completing flag lets Hide tell this normal end from an interruption.
 */
#include "game/ui/screens/NotifyCounter.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "game/core/LevelManager.h"
#include "game/ui/framework/UIManager.h"

namespace decider {
namespace {

constexpr const char* kCounterArt = "Prefabs/Scene/Parts/CommonCounterStart";
constexpr int kSteps = 3;

}  // namespace

void NotifyCounter::Init() {
    BaseNotify::Init();
    ensureCounter();
}

void NotifyCounter::ensureCounter() {
    // Does nothing once a counter is set, so Show can call it again to retry a build that was not
    // possible in Init.
    if (counterStart || !UIManager::HasInstance()) return;
    UIManager* ui = UIManager::Instance();
    auto built = eng::instantiate(world(), ui->Registry(), ui->Resources(), kCounterArt, nullptr);
    if (!built) {
        eng::logError("ui: the countdown art did not build: ", built.error().message);
        return;
    }
    counterStart = built.value()->getComponent<CommonCounterStart>();
    if (!counterStart) {
        // Art without the counter component is of no use and would otherwise stay in the world.
        world().destroy(built.value());
        return;
    }
    ownsCounter = true;
    counterStart->object().setActive(false);
}

bool NotifyCounter::IsCounting() const {
    const CommonCounterStart* c = counterStart.get();
    return c && c->IsCounting();
}

void NotifyCounter::Show(const BusValue& data) {
    BaseNotify::Show(data);
    ensureCounter();
    const eng::Handle<NotifyCounter> self(this);
    auto done = [self] {
        if (NotifyCounter* n = self.get()) {
            // Makes Hide leave the counter alone while its own completion callback is running.
            n->completing = true;
            n->Hide();
            n->completing = false;
        }
        if (LevelManager* level = LevelManager::Instance()) level->StartMatch();
    };
    // With no counter available the callback runs at once, so the match starts without a
    // countdown.
    if (CommonCounterStart* c = counterStart.get())
        c->StartCount(kSteps, done);
    else
        done();
}

void NotifyCounter::Hide() {
    if (!completing)
        if (CommonCounterStart* c = counterStart.get(); c && c->IsCounting()) {
            c->Clear();
            c->object().setActive(false);
        }
    BaseNotify::Hide();
}

void NotifyCounter::onDestroy() {
    BaseNotify::onDestroy();
    // A counter placed by the template is not destroyed here, only one built by ensureCounter.
    if (ownsCounter)
        if (CommonCounterStart* c = counterStart.get()) world().destroy(&c->object());
}

}  // namespace decider
