/*
 * Looks up component types by name or by C++ type, and keeps both indexes in step on registration.
 * The name map owns the entries; the type map only points at them.
 */
#include "engine/resources/component_registry.h"

#include "engine/core/log.h"

namespace eng {

const ComponentTypeInfo::FieldReader* ComponentTypeInfo::field(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

const ComponentTypeInfo::FieldPreparer* ComponentTypeInfo::preparer(std::string_view name) const {
    auto it = preparers_.find(name);
    return it == preparers_.end() ? nullptr : &it->second;
}

const ComponentTypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::insert(std::unique_ptr<ComponentTypeInfo> type) {
    // The value is the same each time; a new revision is told apart by its pointer.
    revision_ = std::make_shared<const int>(0);
    if (auto old = byName_.find(type->name()); old != byName_.end()) {
        if (old->second->type() != type->type())
            logError("component type '", type->name(),
                     "' registered again for another C++ type; the later one wins");
        // Drop the type pointer before its entry is destroyed, but only if it points there: the
        // same C++ type may since have been registered under another name.
        if (auto t = byType_.find(old->second->type()); t != byType_.end() && t->second == old->second.get())
            byType_.erase(t);
        byName_.erase(old);
    }
    byType_[type->type()] = type.get();
    // Copied because the call below moves `type` away.
    const std::string name = type->name();
    byName_.emplace(name, std::move(type));
}

}  // namespace eng
