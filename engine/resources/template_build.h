// TemplateBuild: the state of one template instantiation, as field readers see it. Readers
// report errors through fail() (which places them in the current file at a JSON pointer) and
// ask for references to be resolved once the whole tree exists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class ComponentRegistry;
class Object;
class Resources;

using JsonPointer = nlohmann::json::json_pointer;

class TemplateBuild {
public:
    TemplateBuild(Resources& resources, const ComponentRegistry& registry)
        : resources_(&resources), registry_(&registry) {}

    Resources& resources() const { return *resources_; }
    const ComponentRegistry& registry() const { return *registry_; }

    // Records an error at `at` in the current template file (the first error is kept) and
    // returns false, so readers can `return build.fail(at, "expected a number");`.
    bool fail(const JsonPointer& at, const std::string& message);
    bool failed() const { return error_.has_value(); }
    // "file: /json/pointer: message (included from ...)"
    const std::string& error() const { return *error_; }

    // Returns an empty string when `target` fits, else what is wrong with it.
    using Resolver = std::function<std::string(Object& target)>;
    // `path` names an object relative to the current template's root ("" or "." is the root);
    // `resolve` runs once the whole tree exists, before any creation hook.
    void deferReference(const JsonPointer& at, std::string path, Resolver resolve);

    // The name `type` was registered under, or a generic word when it was not.
    std::string componentName(std::type_index type) const;

    // --- driven by the instantiator ---
    // Enters a template file; `includedAt` is where the current file includes it. Fails on a
    // template that includes itself or nests too deep.
    bool enterTemplate(std::string file, const JsonPointer& includedAt);
    void leaveTemplate() { open_.pop_back(); }
    void setTemplateRoot(Object* root) { frames_[open_.back()].root = root; }
    Object* templateRoot() const { return frames_[open_.back()].root; }
    bool resolveReferences();

private:
    struct Frame {
        std::string file;
        std::string includedFrom;  // " (included from A.json: /children/0/template)", nested
        Object* root = nullptr;
    };
    struct Deferred {
        std::size_t frame;  // in frames_
        JsonPointer at;
        std::string path;
        Resolver resolve;
    };
    bool failIn(const Frame& frame, const JsonPointer& at, const std::string& message);

    Resources* resources_;
    const ComponentRegistry* registry_;
    // Every file entered, kept to the end so deferred references name theirs by index;
    // open_ is the chain of files being built, innermost last.
    std::vector<Frame> frames_;
    std::vector<std::size_t> open_;
    std::vector<Deferred> deferred_;
    std::optional<std::string> error_;
};

}  // namespace eng
