#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>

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

class TreeBuilder {
public:
    TreeBuilder(World& world, TemplateBuild& build) : world_(world), build_(build) {}

    // `created` (null on entry) gets the new root as soon as it exists, so a failure, even a
    // thrown one, can still discard it.
    bool buildFile(std::string_view path, const JsonPointer& includedAt, Object* parent, Object*& created,
                   int depth) {
        const auto normal = normalizeResourcePath(path);
        std::string file = normal ? *normal : std::string(path);
        if (file.ends_with(".json")) file.resize(file.size() - 5);
        const std::string stem = lastSegment(file);
        if (!build_.enterTemplate(file + ".json", includedAt)) return false;
        if (!normal)
            return build_.fail(JsonPointer(),
                               "refused: a resource path must be relative and stay inside its root");
        if (!build_.resources().roots().locate(file, {".json"}))
            return build_.fail(JsonPointer(), "not found in the resources");
        auto text = build_.resources().readText(file, {".json"});
        if (!text) return build_.fail(JsonPointer(), "could not be read");
        const std::string key = file + ".json";
        std::shared_ptr<const Json> document = build_.resources().parsedJson(key, text.value());
        if (!document) {
            try {
                document = std::make_shared<const Json>(Json::parse(text.value()));
            } catch (const Json::exception& e) {
                return build_.fail(JsonPointer(), parseMessage(e));
            }
            build_.resources().keepParsedJson(key, std::move(text.value()), document);
        }
        // Held here: a nested build may replace the cached entry of this very file.
        if (!buildNode(*document, JsonPointer(), parent, stem, created, depth)) return false;
        build_.leaveTemplate();
        return true;
    }

    bool buildNode(const Json& node, const JsonPointer& at, Object* parent, const std::string& defaultName,
                   Object*& created, int depth) {
        if (depth > kMaxObjectDepth) return build_.fail(at, "objects nested too deep");
        if (!node.is_object()) return build_.fail(at, "expected an object");
        if (!checkKeys(node, at, build_, kObjectKeys)) return false;

        Object* object = nullptr;
        if (auto t = node.find("template"); t != node.end()) {
            if (!t->is_string()) return build_.fail(at / "template", "expected a template path");
            if (!buildFile(t->get_ref<const std::string&>(), at / "template", parent, created, depth + 1))
                return false;
            object = created;
        } else {
            std::string name = defaultName;
            if (auto n = node.find("name"); n != node.end() && !readString(*n, at / "name", build_, name))
                return false;
            object = world_.createBuildingObject(std::move(name), parent);
            created = object;
        }
        if (!build_.templateRoot()) build_.setTemplateRoot(object);
        return applyProperties(node, at, *object) && addComponents(node, at, *object) &&
               addChildren(node, at, *object, depth);
    }

private:
    bool applyProperties(const Json& node, const JsonPointer& at, Object& object) {
        if (auto v = node.find("name"); v != node.end()) {
            std::string name;
            if (!readString(*v, at / "name", build_, name)) return false;
            object.setName(std::move(name));
        }
        if (auto v = node.find("layer"); v != node.end()) {
            int layer = 0;
            if (!FieldValue<int>::read(*v, at / "layer", build_, layer)) return false;
            if (layer < 0 || layer > 31) return build_.fail(at / "layer", "expected a layer 0..31");
            object.setLayer(layer);
        }
        if (auto v = node.find("active"); v != node.end()) {
            bool active = true;
            if (!readBool(*v, at / "active", build_, active)) return false;
            object.setActive(active);
        }
        if (auto v = node.find("position"); v != node.end()) {
            Vec3 p;
            if (!readVec3(*v, at / "position", build_, p)) return false;
            object.setLocalPosition(p);
        }
        if (auto v = node.find("rotation"); v != node.end()) {
            if (v->is_number()) {
                float z = 0;
                if (!readFloat(*v, at / "rotation", build_, z)) return false;
                object.setLocalEulerAngles({0, 0, z});
            } else {
                Vec3 e;
                if (!v->is_array())
                    return build_.fail(at / "rotation", "expected degrees about z or [x, y, z]");
                if (!readVec3(*v, at / "rotation", build_, e)) return false;
                object.setLocalEulerAngles(e);
            }
        }
        if (auto v = node.find("scale"); v != node.end()) {
            Vec3 s;
            if (!readVec3(*v, at / "scale", build_, s, 1.0f)) return false;
            object.setLocalScale(s);
        }
        return true;
    }

    bool addComponents(const Json& node, const JsonPointer& at, Object& object) {
        auto list = node.find("components");
        if (list == node.end()) return true;
        const JsonPointer listAt = at / "components";
        if (!list->is_array()) return build_.fail(listAt, "expected an array of components");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const JsonPointer entryAt = listAt / i;
            if (!entry.is_object()) return build_.fail(entryAt, "expected a component {\"type\": ...}");
            if (!checkKeys(entry, entryAt, build_, kComponentKeys)) return false;
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string())
                return build_.fail(entryAt / "type", "expected a component type name");
            const ComponentTypeInfo* info = build_.registry().find(type->get_ref<const std::string&>());
            if (!info)
                return build_.fail(entryAt / "type",
                                   "unknown component type '" + type->get<std::string>() + "'");

            Component* component = object.attach(info->create());
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                bool on = true;
                if (!readBool(*enabled, entryAt / "enabled", build_, on)) return false;
                component->setEnabled(on);
            }
            auto fields = entry.find("fields");
            if (fields == entry.end()) continue;
            if (!fields->is_object())
                return build_.fail(entryAt / "fields", "expected an object of field values");
            for (const auto& [name, value] : fields->items()) {
                if (isComment(name)) continue;
                const JsonPointer fieldAt = entryAt / "fields" / name;
                const auto* reader = info->field(name);
                if (!reader) return build_.fail(fieldAt, "unknown field '" + name + "' of " + info->name());
                if (!(*reader)(*component, value, fieldAt, build_)) return false;
            }
        }
        return true;
    }

    bool addChildren(const Json& node, const JsonPointer& at, Object& object, int depth) {
        auto list = node.find("children");
        if (list == node.end()) return true;
        const JsonPointer listAt = at / "children";
        if (!list->is_array()) return build_.fail(listAt, "expected an array of objects");
        for (std::size_t i = 0; i < list->size(); ++i) {
            Object* child = nullptr;
            if (!buildNode((*list)[i], listAt / i, &object, "Object", child, depth + 1)) return false;
        }
        return true;
    }

    World& world_;
    TemplateBuild& build_;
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
    return instantiateWith(
        world, build, [&](Object*& root) { return builder.buildFile(path, JsonPointer(), parent, root, 0); });
}

Result<Object*> instantiateFromJson(World& world, const ComponentRegistry& registry, Resources& resources,
                                    const nlohmann::json& document, Object* parent,
                                    std::string_view sourceName) {
    TemplateBuild build(resources, registry);
    TreeBuilder builder(world, build);
    return instantiateWith(world, build, [&](Object*& root) {
        (void)build.enterTemplate(std::string(sourceName), JsonPointer());
        return builder.buildNode(document, JsonPointer(), parent, "Object", root, 0);
    });
}

}  // namespace eng
