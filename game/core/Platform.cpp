/*
 * Holds the one pointer to the services the app bound and answers lookups through it. Optional
 * preferences come back as null, while the registry and resources throw when absent.
 */
#include "game/core/Platform.h"

#include <atomic>
#include <stdexcept>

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
    // Loaded once into a local, so a Bind on another thread cannot change the pointer between
    // check and use.
    PlatformServices* p = bound.load();
    return p && p->store ? &p->store->preferences() : nullptr;
}

eng::ComponentRegistry& Platform::Registry() {
    PlatformServices* p = bound.load();
    if (!p || !p->registry) throw std::logic_error("no component registry bound to the platform");
    return *p->registry;
}

eng::Resources& Platform::Resources() {
    PlatformServices* p = bound.load();
    if (!p || !p->resources) throw std::logic_error("no resources bound to the platform");
    return *p->resources;
}

}  // namespace decider
