#include "engine/resources/resource_cache.h"

#include <exception>
#include <iterator>

#include <nlohmann/json.hpp>

namespace eng {

Result<std::shared_ptr<void>> Resources::loadErased(std::type_index type, std::string_view path) {
    const auto normal = normalizeResourcePath(path);
    if (!normal)
        return Error{std::string(path) +
                     ": refused: a resource path must be relative and stay inside its root"};
    auto loader = loaders_.find(type);
    if (loader == loaders_.end())
        return Error{*normal + ": no loader is registered for this kind of resource"};
    const auto key = std::make_pair(type, *normal);
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;

    auto file = roots_.locate(*normal, loader->second.extensions);
    if (!file) return file.error();
    std::shared_ptr<void> made;
    try {
        made = loader->second.load(file.value());
    } catch (const std::exception& e) {
        return Error{*normal + ": could not be loaded: " + e.what()};
    }
    if (!made) return Error{*normal + ": could not be loaded from " + file.value().filename().string()};
    cache_.emplace(key, made);
    return made;
}

void Resources::releaseUnused() {
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.use_count() == 1 ? cache_.erase(it) : std::next(it);
}

std::shared_ptr<const nlohmann::json> Resources::parsedJson(const std::string& key,
                                                            const std::string& text) const {
    const auto it = parsed_.find(key);
    return it != parsed_.end() && it->second.text == text ? it->second.document : nullptr;
}

void Resources::keepParsedJson(const std::string& key, std::string text,
                               std::shared_ptr<const nlohmann::json> document) {
    parsed_[key] = ParsedJson{std::move(text), std::move(document)};
}

}  // namespace eng
