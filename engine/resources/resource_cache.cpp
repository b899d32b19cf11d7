/*
 * Keeps two caches: loaded resources by type and normalized path, and parsed JSON files with their
 * build plans by file path. A load goes from path check to loader to cache, and touches the
 * resource roots only on a miss. Lookups of JSON and plans both pass through freshEntry, which
 * compares the file's stamp with the one taken when the JSON was kept.
 */
#include "engine/resources/resource_cache.h"

#include <exception>
#include <iterator>
#include <system_error>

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
    // Normalizing first lets "a//b" and "./a/b" share one entry. The extension is not added to the
    // key, so "a" and "a.png" are cached apart even when both lead to the same file.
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
    // A count of 1 means the cache is the sole owner. It is a single pass: a resource held by
    // another cached one that is erased later in the pass stays until the next call.
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.use_count() == 1 ? cache_.erase(it) : std::next(it);
}

namespace {

// The file's modification time and size, or false when it cannot be looked at.
bool stampOf(const std::filesystem::path& file, std::filesystem::file_time_type& written,
             std::uintmax_t& size) {
    std::error_code ec;
    written = std::filesystem::last_write_time(file, ec);
    if (ec) return false;
    size = std::filesystem::file_size(file, ec);
    return !ec;
}

}  // namespace

const Resources::ParsedJson* Resources::freshEntry(const std::filesystem::path& file) const {
    const auto it = parsed_.find(file);
    if (it == parsed_.end()) return nullptr;
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    // A stale entry is only passed over here, and stays in the map until keepParsedJson replaces
    // or erases it.
    if (!stampOf(file, written, size) || written != it->second.written || size != it->second.size)
        return nullptr;
    return &it->second;
}

std::shared_ptr<const nlohmann::json> Resources::parsedJson(const std::filesystem::path& file) const {
    const ParsedJson* entry = freshEntry(file);
    return entry ? entry->document : nullptr;
}

std::shared_ptr<const TemplatePlan> Resources::templatePlan(const std::filesystem::path& file) const {
    const ParsedJson* entry = freshEntry(file);
    return entry ? entry->plan : nullptr;
}

void Resources::keepTemplatePlan(const std::filesystem::path& file,
                                 std::shared_ptr<const TemplatePlan> plan) {
    // Without an entry for the file the plan is simply not kept.
    if (auto it = parsed_.find(file); it != parsed_.end()) it->second.plan = std::move(plan);
}

void Resources::keepParsedJson(const std::filesystem::path& file,
                               std::shared_ptr<const nlohmann::json> document) {
    // Starting from a new entry leaves its plan null, so a plan built from the earlier document
    // goes away with it.
    ParsedJson entry;
    if (!stampOf(file, entry.written, entry.size)) {
        // With no stamp, later changes could not be noticed, so any older entry goes too.
        parsed_.erase(file);
        return;
    }
    entry.document = std::move(document);
    parsed_[file] = std::move(entry);
}

}  // namespace eng
