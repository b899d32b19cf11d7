// Resources: the resource roots plus a typed cache of loaded resources.
//
// Each subsystem registers a loader per resource type once (sprites from ".png", sounds from
// ".ogg"/".wav"); load<T>(path) then finds the file over the roots, calls the loader the first
// time and hands out the same shared_ptr afterwards. A loader returns nullptr (or throws) when
// the file is not a valid resource of its type; failures are not cached, so a file that
// appears later (a generated resource) loads then. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "engine/resources/resource_roots.h"

namespace eng {

class TemplatePlan;

class Resources {
public:
    explicit Resources(ResourceRoots roots = ResourceRoots::installed()) : roots_(std::move(roots)) {}
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    ResourceRoots& roots() { return roots_; }
    const ResourceRoots& roots() const { return roots_; }

    Result<std::string> readText(std::string_view path,
                                 const std::vector<std::string>& extensions = {}) const {
        return roots_.readText(path, extensions);
    }
    Result<std::vector<std::uint8_t>> readBytes(std::string_view path,
                                                const std::vector<std::string>& extensions = {}) const {
        return roots_.readBytes(path, extensions);
    }

    // Replaces any loader registered for T before; cached T resources are kept.
    template <class T>
    void registerLoader(std::function<std::shared_ptr<T>(const std::filesystem::path&)> loader,
                        std::vector<std::string> extensions) {
        Loader erased;
        erased.extensions = std::move(extensions);
        erased.load = [loader =
                           std::move(loader)](const std::filesystem::path& file) -> std::shared_ptr<void> {
            return loader(file);
        };
        loaders_[std::type_index(typeid(T))] = std::move(erased);
    }
    template <class T>
    bool hasLoader() const {
        return loaders_.count(std::type_index(typeid(T))) != 0;
    }

    // The cached resource, or the one the loader makes now, or why there is none.
    template <class T>
    Result<std::shared_ptr<T>> load(std::string_view path) {
        auto loaded = loadErased(std::type_index(typeid(T)), path);
        if (!loaded) return loaded.error();
        return std::static_pointer_cast<T>(loaded.value());
    }

    // Drops cached resources nobody else holds any more.
    void releaseUnused();
    void clearCache() {
        cache_.clear();
        parsed_.clear();
    }

    // The JSON file parsed before from this very file, or null. Templates are built again for
    // every match; reading and parsing them is most of that cost. The file is trusted unchanged
    // while its modification time and size hold, so an edited file is read afresh.
    std::shared_ptr<const nlohmann::json> parsedJson(const std::filesystem::path& file) const;
    void keepParsedJson(const std::filesystem::path& file, std::shared_ptr<const nlohmann::json> document);
    // The build plan kept beside the parsed file (templates.h makes them), or null; it is
    // dropped with the parsed file when that is read again.
    std::shared_ptr<const TemplatePlan> templatePlan(const std::filesystem::path& file) const;
    // Kept beside the file's parsed JSON, which must be kept already.
    void keepTemplatePlan(const std::filesystem::path& file, std::shared_ptr<const TemplatePlan> plan);
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct Loader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
    };
    Result<std::shared_ptr<void>> loadErased(std::type_index type, std::string_view path);

    ResourceRoots roots_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    struct ParsedJson {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const nlohmann::json> document;
        std::shared_ptr<const TemplatePlan> plan;
    };
    std::map<std::filesystem::path, ParsedJson> parsed_;
    // The kept entry of the file while its modification time and size hold, or null.
    const ParsedJson* freshEntry(const std::filesystem::path& file) const;
};

}  // namespace eng
