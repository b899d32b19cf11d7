#include "game/core/Platform.h"

#include <atomic>

namespace decider {
namespace {
std::atomic<PlatformServices*> bound{nullptr};
}

PlatformServices* Platform::Get() {
    return bound.load();
}
void Platform::Bind(PlatformServices* services) {
    bound.store(services);
}

eng::Preferences* Platform::Prefs() {
    PlatformServices* p = bound.load();
    return p && p->store ? &p->store->preferences() : nullptr;
}

}  // namespace decider
