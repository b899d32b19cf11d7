#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/resources/templates.h"

namespace eng {

namespace {

// Deeper object trees than this are taken for a runaway file; it also bounds the recursion.
constexpr int kMaxObjectDepth = 64;

constexpr std::array<std::string_view, 9> kObjectKeys{
    "name", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};
constexpr std::array<std::string_view, 3> kComponentKeys{"type", "enabled", "fields"};

bool isComment(std::string_view key) {
    return key.starts_with("//");
}

template <std::size_t N>
bool checkKeys(const Json& node, const JsonPointer& at, TemplateBuild& build,
               const std::array<std::string_view, N>& keys) {
    for (const auto& [key, value] : node.items()) {
        (void)value;
        if (!isComment(key) && std::find(keys.begin(), keys.end(), key) == keys.end())
            return build.fail(at / key, "unknown key '" + key + "'");
    }
    return true;
}

// "[json.exception.parse_error.101] parse error at line 3, ..." -> "parse error at line 3, ..."
std::string parseMessage(const std::exception& e) {
    std::string what = e.what();
    if (what.starts_with("[json.exception.")) {
        const auto close = what.find("] ");
        if (close != std::string::npos) what.erase(0, close + 2);
    }
    return what;
}

std::string lastSegment(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The layout between tokens dropped, so the parser does not walk it a character at a time
// (templates are written indented: more than half of each file). One space stays where two
// words or numbers met, so text that was not valid JSON does not become so.
std::string withoutLayout(const std::string& text) {
    auto isLayout = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    auto isStructural = [](char c) {
        return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
    };
    std::string out(text.size(), '\0');
    const char* in = text.data();
    const char* const end = in + text.size();
    char* const first = out.data();
    char* w = first;
    while (in < end) {
        const char c = *in;
        if (c == '"') {
            // A string as it stands, escapes included; an unclosed one runs to the end.
            *w++ = *in++;
            while (in < end && *in != '"') {
                if (*in == '\\' && in + 1 < end) *w++ = *in++;
                *w++ = *in++;
            }
            if (in < end) *w++ = *in++;
        } else if (isLayout(c)) {
            while (in < end && isLayout(*in)) ++in;
            if (w != first && in < end && !isStructural(w[-1]) && !isStructural(*in)) *w++ = ' ';
        } else {
            *w++ = *in++;
        }
    }
    out.resize(static_cast<std::size_t>(w - first));
    return out;
}

Json parseTemplate(const std::string& text) {
    try {
        return Json::parse(withoutLayout(text));
    } catch (const Json::exception&) {
        // Parsed again as written, so the message gives the line and column in the file.
        return Json::parse(text);
    }
}

// One token deeper into the file while it lives: the builder keeps one pointer to the value it
// reads, rather than a new one for every value.
class Deeper {
public:
    Deeper(JsonPointer& at, const std::string& token) : at_(at) { at_.push_back(token); }
    Deeper(JsonPointer& at, std::size_t index) : at_(at) { at_.push_back(std::to_string(index)); }
    ~Deeper() { at_.pop_back(); }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

private:
    JsonPointer& at_;
};

// An included file's pointers start at its own root; the includer's come back after it.
class FileRoot {
public:
    explicit FileRoot(JsonPointer& at) : at_(at) { std::swap(outer_, at_); }
    ~FileRoot() { std::swap(outer_, at_); }
    FileRoot(const FileRoot&) = delete;
    FileRoot& operator=(const FileRoot&) = delete;

private:
    JsonPointer& at_;
    JsonPointer outer_;
};

}  // namespace

// A template file made ready to build: every check that does not depend on the values' readers
// done once, component types and field readers looked up, fixed object properties converted.
// Only a file that passes them all gets a plan; any other is built from its JSON, which finds
// and reports its fault exactly as before.
// A value fixed by its JSON is kept read, ready to copy in; any other is read on each build.
struct PlanField {
    ComponentTypeInfo::FieldSetter set;
    const ComponentTypeInfo::FieldReader* reader = nullptr;
    const Json* value = nullptr;
    JsonPointer at;
};

struct PlanComponent {
    const ComponentTypeInfo* info;
    std::optional<bool> enabled;
    std::vector<PlanField> fields;
};

struct PlanNode {
    const std::string* include = nullptr;  // the "template" path
    JsonPointer includeAt;
    std::optional<std::string> name;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;
    std::optional<Vec3> scale;
    std::vector<PlanComponent> components;
    std::vector<PlanNode> children;
};

class TemplatePlan {
public:
    std::shared_ptr<const Json> document;
    std::weak_ptr<const int> registryRevision;
    int depth = 0;  // of the deepest object below the root
    PlanNode root;

    bool fits(const ComponentRegistry& registry) const {
        return !registryRevision.expired() && registryRevision.lock() == registry.revision();
    }
};

namespace {

class PlanCompiler {
public:
    PlanCompiler(Resources& resources, const ComponentRegistry& registry)
        : scratch_(resources, registry), registry_(registry) {}

    std::shared_ptr<const TemplatePlan> compile(std::shared_ptr<const Json> document) {
        auto plan = std::make_shared<TemplatePlan>();
        plan->registryRevision = registry_.revision();
        if (!node(*document, plan->root, 0, plan->depth)) return nullptr;
        plan->document = std::move(document);
        return plan;
    }

private:
    // The readers report through a build of their own, whose message nobody reads.
    bool node(const Json& json, PlanNode& out, int depth, int& deepest) {
        if (depth > kMaxObjectDepth || !json.is_object() || !checkKeys(json, at_, scratch_, kObjectKeys))
            return false;
        deepest = std::max(deepest, depth);
        if (auto t = json.find("template"); t != json.end()) {
            if (!t->is_string()) return false;
            out.include = &t->get_ref<const std::string&>();
            out.includeAt = at_ / "template";
        }
        if (auto v = json.find("name"); v != json.end()) {
            std::string name;
            if (!readString(*v, at_, scratch_, name)) return false;
            out.name = std::move(name);
        }
        if (auto v = json.find("layer"); v != json.end()) {
            int layer = 0;
            if (!FieldValue<int>::read(*v, at_, scratch_, layer) || layer < 0 || layer > 31) return false;
            out.layer = layer;
        }
        if (auto v = json.find("active"); v != json.end()) {
            bool active = true;
            if (!readBool(*v, at_, scratch_, active)) return false;
            out.active = active;
        }
        if (auto v = json.find("position"); v != json.end()) {
            Vec3 p;
            if (!readVec3(*v, at_, scratch_, p)) return false;
            out.position = p;
        }
        if (auto v = json.find("rotation"); v != json.end()) {
            Vec3 e;
            if (v->is_number()) {
                if (!readFloat(*v, at_, scratch_, e.z)) return false;
            } else if (!v->is_array() || !readVec3(*v, at_, scratch_, e)) {
                return false;
            }
            out.rotation = e;
        }
        if (auto v = json.find("scale"); v != json.end()) {
            Vec3 sc;
            if (!readVec3(*v, at_, scratch_, sc, 1.0f)) return false;
            out.scale = sc;
        }
        return components(json, out) && children(json, out, depth, deepest);
    }

    bool components(const Json& json, PlanNode& out) {
        auto list = json.find("components");
        if (list == json.end()) return true;
        if (!list->is_array()) return false;
        const Deeper listAt(at_, "components");
        out.components.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const Deeper entryAt(at_, i);
            if (!entry.is_object() || !checkKeys(entry, at_, scratch_, kComponentKeys)) return false;
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) return false;
            PlanComponent& component = out.components.emplace_back();
            component.info = registry_.find(type->get_ref<const std::string&>());
            if (!component.info) return false;
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                bool on = true;
                if (!readBool(*enabled, at_, scratch_, on)) return false;
                component.enabled = on;
            }
            auto fields = entry.find("fields");
            if (fields == entry.end()) continue;
            if (!fields->is_object()) return false;
            const Deeper fieldsAt(at_, "fields");
            for (const auto& [name, value] : fields->items()) {
                if (isComment(name)) continue;
                const auto* reader = component.info->field(name);
                if (!reader) return false;
                if (const auto* prepare = component.info->preparer(name)) {
                    auto set = (*prepare)(value, at_, scratch_);
                    if (!set) return false;
                    component.fields.push_back({std::move(set), nullptr, nullptr, JsonPointer()});
                } else {
                    component.fields.push_back({{}, reader, &value, at_ / name});
                }
            }
        }
        return true;
    }

    bool children(const Json& json, PlanNode& out, int depth, int& deepest) {
        auto list = json.find("children");
        if (list == json.end()) return true;
        if (!list->is_array()) return false;
        const Deeper listAt(at_, "children");
        out.children.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Deeper childAt(at_, i);
            if (!node((*list)[i], out.children[i], depth + 1, deepest)) return false;
        }
        return true;
    }

    TemplateBuild scratch_;
    const ComponentRegistry& registry_;
    JsonPointer at_;
};

class TreeBuilder {
public:
    TreeBuilder(World& world, TemplateBuild& build) : world_(world), build_(build) {}

    // `created` (null on entry) gets the new root as soon as it exists, so a failure, even a
    // thrown one, can still discard it. The file is included at the present pointer.
    bool buildFile(std::string_view path, Object* parent, Object*& created, int depth) {
        const auto normal = normalizeResourcePath(path);
        std::string file = normal ? *normal : std::string(path);
        if (file.ends_with(".json")) file.resize(file.size() - 5);
        const std::string stem = lastSegment(file);
        if (!build_.enterTemplate(file + ".json", at_)) return false;
        if (!normal)
            return build_.fail(JsonPointer(),
                               "refused: a resource path must be relative and stay inside its root");
        const auto located = build_.resources().roots().locate(file, {".json"});
        if (!located) return build_.fail(JsonPointer(), "not found in the resources");
        // Held here: a nested build may replace the cached entry of this very file.
        std::shared_ptr<const TemplatePlan> plan = build_.resources().templatePlan(located.value());
        if (plan && !plan->fits(build_.registry())) plan = nullptr;
        // Read once, for a plan made now and for a build from the JSON; held here, as a nested
        // build may replace the cached entry of this very file.
        std::shared_ptr<const Json> document;
        if (!plan) plan = readPlan(file, located.value(), document);
        if (build_.failed()) return false;
        if (plan && depth + plan->depth <= kMaxObjectDepth) {
            {
                const FileRoot root(at_);
                if (!buildPlanned(plan->root, parent, stem, created, depth)) return false;
            }
            build_.leaveTemplate();
            return true;
        }
        if (!document) document = parsedFile(file, located.value());
        if (!document) return false;
        {
            const FileRoot root(at_);
            if (!buildNode(*document, parent, stem, created, depth)) return false;
        }
        build_.leaveTemplate();
        return true;
    }

    // The file's plan, made on its second build: most files are built once (the first match's
    // popups), and compiling costs about what one build saves. Null, with no error, for a file
    // built from its JSON this time; with the error when it cannot be read or parsed. The
    // parsed file is left in `document` either way.
    std::shared_ptr<const TemplatePlan> readPlan(const std::string& file,
                                                 const std::filesystem::path& located,
                                                 std::shared_ptr<const Json>& document) {
        bool parsedNow = false;
        document = parsedFile(file, located, &parsedNow);
        if (!document || parsedNow) return nullptr;
        auto plan = PlanCompiler(build_.resources(), build_.registry()).compile(document);
        if (plan) build_.resources().keepTemplatePlan(located, plan);
        return plan;
    }

    // The file's parsed JSON, read and parsed now (and kept) unless it is kept already. Null,
    // with the error, when it cannot be read or parsed.
    std::shared_ptr<const Json> parsedFile(const std::string& file, const std::filesystem::path& located,
                                           bool* parsedNow = nullptr) {
        if (auto kept = build_.resources().parsedJson(located)) return kept;
        auto text = build_.resources().readText(file, {".json"});
        if (!text) {
            build_.fail(JsonPointer(), "could not be read");
            return nullptr;
        }
        std::shared_ptr<const Json> document;
        try {
            document = std::make_shared<const Json>(parseTemplate(text.value()));
        } catch (const Json::exception& e) {
            build_.fail(JsonPointer(), parseMessage(e));
            return nullptr;
        }
        build_.resources().keepParsedJson(located, document);
        if (parsedNow) *parsedNow = true;
        return document;
    }

    // What buildNode does with a node, from its plan.
    bool buildPlanned(const PlanNode& node, Object* parent, const std::string& defaultName, Object*& created,
                      int depth) {
        Object* object = nullptr;
        if (node.include) {
            at_ = node.includeAt;
            if (!buildFile(*node.include, parent, created, depth + 1)) return false;
            object = created;
            if (node.name) object->setName(*node.name);
        } else {
            object = world_.createBuildingObject(node.name ? *node.name : defaultName, parent);
            created = object;
        }
        if (!build_.templateRoot()) build_.setTemplateRoot(object);
        if (node.layer) object->setLayer(*node.layer);
        if (node.active) object->setActive(*node.active);
        if (node.position) object->setLocalPosition(*node.position);
        if (node.rotation) object->setLocalEulerAngles(*node.rotation);
        if (node.scale) object->setLocalScale(*node.scale);
        for (const PlanComponent& planned : node.components) {
            Component* component = object->attach(planned.info->create());
            if (planned.enabled) component->setEnabled(*planned.enabled);
            for (const PlanField& field : planned.fields) {
                if (field.set)
                    field.set(*component);
                else if (!(*field.reader)(*component, *field.value, field.at, build_))
                    return false;
            }
        }
        static const std::string kUnnamed = "Object";  // one string for every unnamed child
        for (const PlanNode& child : node.children) {
            Object* made = nullptr;
            if (!buildPlanned(child, object, kUnnamed, made, depth + 1)) return false;
        }
        return true;
    }

    // The node at the present pointer.
    bool buildNode(const Json& node, Object* parent, const std::string& defaultName, Object*& created,
                   int depth) {
        if (depth > kMaxObjectDepth) return build_.fail(at_, "objects nested too deep");
        if (!node.is_object()) return build_.fail(at_, "expected an object");
        if (!checkKeys(node, at_, build_, kObjectKeys)) return false;

        Object* object = nullptr;
        if (auto t = node.find("template"); t != node.end()) {
            const Deeper here(at_, "template");
            if (!t->is_string()) return build_.fail(at_, "expected a template path");
            if (!buildFile(t->get_ref<const std::string&>(), parent, created, depth + 1)) return false;
            object = created;
        } else {
            std::string name = defaultName;
            if (auto n = node.find("name"); n != node.end()) {
                const Deeper here(at_, "name");
                if (!readString(*n, at_, build_, name)) return false;
            }
            object = world_.createBuildingObject(std::move(name), parent);
            created = object;
        }
        if (!build_.templateRoot()) build_.setTemplateRoot(object);
        return applyProperties(node, *object) && addComponents(node, *object) &&
               addChildren(node, *object, depth);
    }

private:
    bool applyProperties(const Json& node, Object& object) {
        if (auto v = node.find("name"); v != node.end()) {
            const Deeper here(at_, "name");
            std::string name;
            if (!readString(*v, at_, build_, name)) return false;
            object.setName(std::move(name));
        }
        if (auto v = node.find("layer"); v != node.end()) {
            const Deeper here(at_, "layer");
            int layer = 0;
            if (!FieldValue<int>::read(*v, at_, build_, layer)) return false;
            if (layer < 0 || layer > 31) return build_.fail(at_, "expected a layer 0..31");
            object.setLayer(layer);
        }
        if (auto v = node.find("active"); v != node.end()) {
            const Deeper here(at_, "active");
            bool active = true;
            if (!readBool(*v, at_, build_, active)) return false;
            object.setActive(active);
        }
        if (auto v = node.find("position"); v != node.end()) {
            const Deeper here(at_, "position");
            Vec3 p;
            if (!readVec3(*v, at_, build_, p)) return false;
            object.setLocalPosition(p);
        }
        if (auto v = node.find("rotation"); v != node.end()) {
            const Deeper here(at_, "rotation");
            if (v->is_number()) {
                float z = 0;
                if (!readFloat(*v, at_, build_, z)) return false;
                object.setLocalEulerAngles({0, 0, z});
            } else {
                Vec3 e;
                if (!v->is_array()) return build_.fail(at_, "expected degrees about z or [x, y, z]");
                if (!readVec3(*v, at_, build_, e)) return false;
                object.setLocalEulerAngles(e);
            }
        }
        if (auto v = node.find("scale"); v != node.end()) {
            const Deeper here(at_, "scale");
            Vec3 s;
            if (!readVec3(*v, at_, build_, s, 1.0f)) return false;
            object.setLocalScale(s);
        }
        return true;
    }

    bool addComponents(const Json& node, Object& object) {
        auto list = node.find("components");
        if (list == node.end()) return true;
        const Deeper listAt(at_, "components");
        if (!list->is_array()) return build_.fail(at_, "expected an array of components");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const Deeper entryAt(at_, i);
            if (!entry.is_object()) return build_.fail(at_, "expected a component {\"type\": ...}");
            if (!checkKeys(entry, at_, build_, kComponentKeys)) return false;
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string())
                return build_.fail(at_ / "type", "expected a component type name");
            const ComponentTypeInfo* info = build_.registry().find(type->get_ref<const std::string&>());
            if (!info)
                return build_.fail(at_ / "type", "unknown component type '" + type->get<std::string>() + "'");

            Component* component = object.attach(info->create());
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                const Deeper here(at_, "enabled");
                bool on = true;
                if (!readBool(*enabled, at_, build_, on)) return false;
                component->setEnabled(on);
            }
            auto fields = entry.find("fields");
            if (fields == entry.end()) continue;
            const Deeper fieldsAt(at_, "fields");
            if (!fields->is_object()) return build_.fail(at_, "expected an object of field values");
            for (const auto& [name, value] : fields->items()) {
                if (isComment(name)) continue;
                const Deeper fieldAt(at_, name);
                const auto* reader = info->field(name);
                if (!reader) return build_.fail(at_, "unknown field '" + name + "' of " + info->name());
                if (!(*reader)(*component, value, at_, build_)) return false;
            }
        }
        return true;
    }

    bool addChildren(const Json& node, Object& object, int depth) {
        auto list = node.find("children");
        if (list == node.end()) return true;
        const Deeper listAt(at_, "children");
        if (!list->is_array()) return build_.fail(at_, "expected an array of objects");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Deeper childAt(at_, i);
            Object* child = nullptr;
            if (!buildNode((*list)[i], &object, "Object", child, depth + 1)) return false;
        }
        return true;
    }

    World& world_;
    TemplateBuild& build_;
    JsonPointer at_;  // where in the file being built the value being read is
};

template <class Build>
Result<Object*> instantiateWith(World& world, TemplateBuild& build, Build&& buildTree) {
    Object* root = nullptr;
    bool ok = false;
    try {
        ok = buildTree(root) && build.resolveReferences();
    } catch (const std::exception& e) {
        // A component constructor or resource loader threw: report it like any other fault.
        build.fail(JsonPointer(), std::string("unexpected error: ") + e.what());
    }
    if (!ok) {
        if (root) world.discardBuilding(root);
        const std::string message = build.failed() ? build.error() : "template could not be built";
        logError("template: ", message);
        return Error{message};
    }
    world.finishBuilding(root);
    return root;
}

}  // namespace

Result<Object*> instantiate(World& world, const ComponentRegistry& registry, Resources& resources,
                            std::string_view path, Object* parent) {
    TemplateBuild build(resources, registry);
    TreeBuilder builder(world, build);
    return instantiateWith(world, build,
                           [&](Object*& root) { return builder.buildFile(path, parent, root, 0); });
}

Result<Object*> instantiateFromJson(World& world, const ComponentRegistry& registry, Resources& resources,
                                    const nlohmann::json& document, Object* parent,
                                    std::string_view sourceName) {
    TemplateBuild build(resources, registry);
    TreeBuilder builder(world, build);
    return instantiateWith(world, build, [&](Object*& root) {
        (void)build.enterTemplate(std::string(sourceName), JsonPointer());
        return builder.buildNode(document, parent, "Object", root, 0);
    });
}

}  // namespace eng
