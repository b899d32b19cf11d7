// ComponentRegistry: the component types templates may name, each with the fields a template
// may set. The app builds one at start and hands it to whatever instantiates templates; tests
// build their own. Each type registers once:
//
//   registry.add<Mover>("Mover")
//       .field("speed", &Mover::speed)
//       .field("side", &Mover::side, {{"Left", Side::Left}, {"Right", Side::Right}})
//       .field("target", &Mover::target);   // Handle<Object>, filled from {"ref": "..."}
//
// Field types need a FieldValue reader (field_value.h). Registering a name again replaces the
// earlier entry (logged when the C++ type differs).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/resources/field_value.h"

namespace eng {

class ComponentTypeInfo {
public:
    // Reads the JSON value into the field of `component` (an instance of this type).
    using FieldReader = std::function<bool(Component&, const Json&, const JsonPointer&, TemplateBuild&)>;
    // Puts a value read ahead of the build into the field of `component`.
    using FieldSetter = std::function<void(Component& component)>;
    // Reads the JSON value once for any number of builds; an empty setter when the value is
    // refused (reported through the build like the reader would).
    using FieldPreparer = std::function<FieldSetter(const Json&, const JsonPointer&, TemplateBuild&)>;

    ComponentTypeInfo(std::string name, std::type_index type,
                      std::function<std::unique_ptr<Component>()> make)
        : name_(std::move(name)), type_(type), make_(std::move(make)) {}
    virtual ~ComponentTypeInfo() = default;

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> create() const { return make_(); }
    // nullptr for a field this type does not have.
    const FieldReader* field(std::string_view name) const;
    const std::map<std::string, FieldReader, std::less<>>& fields() const { return fields_; }
    // nullptr for a field whose value must be read on every build (see FixedFieldValue).
    const FieldPreparer* preparer(std::string_view name) const;

protected:
    void setField(std::string name, FieldReader reader, FieldPreparer prepare = {}) {
        if (prepare)
            preparers_[name] = std::move(prepare);
        else
            preparers_.erase(name);
        fields_[std::move(name)] = std::move(reader);
    }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> make_;
    std::map<std::string, FieldReader, std::less<>> fields_;
    std::map<std::string, FieldPreparer, std::less<>> preparers_;
};

template <class T>
class ComponentType : public ComponentTypeInfo {
public:
    explicit ComponentType(std::string name)
        : ComponentTypeInfo(std::move(name), typeid(T),
                            [] { return std::unique_ptr<Component>(std::make_unique<T>()); }) {}

    // A data member of T or of one of its bases.
    template <class C, class M>
    requires std::is_base_of_v<C, T> ComponentType& field(std::string name, M C::*member) {
        static_assert(TemplateField<M>, "no FieldValue reader for this field type");
        setField(
            std::move(name),
            [member](Component& c, const Json& j, const JsonPointer& at, TemplateBuild& b) {
                return FieldValue<M>::read(j, at, b, static_cast<T&>(c).*member);
            },
            prepareWith<M>(member, [](const Json& j, const JsonPointer& at, TemplateBuild& b, M& out) {
                return FieldValue<M>::read(j, at, b, out);
            }));
        return *this;
    }

    // An enum field (or a list of them) named by the table given here.
    template <class C, class E>
    requires(std::is_base_of_v<C, T>&& std::is_enum_v<E>) ComponentType& field(
        std::string name, E C::*member, std::initializer_list<std::pair<std::string_view, E>> names) {
        auto table = makeTable(names);
        setField(
            std::move(name),
            [member, table](Component& c, const Json& j, const JsonPointer& at, TemplateBuild& b) {
                return readEnum(j, at, b, table, static_cast<T&>(c).*member);
            },
            prepareWith<E, true>(member, [table](const Json& j, const JsonPointer& at, TemplateBuild& b,
                                                 E& out) { return readEnum(j, at, b, table, out); }));
        return *this;
    }
    template <class C, class E>
    requires(std::is_base_of_v<C, T>&& std::is_enum_v<E>)
        ComponentType& field(std::string name, std::vector<E> C::*member,
                             std::initializer_list<std::pair<std::string_view, E>> names) {
        auto read = [table = makeTable(names)](const Json& j, const JsonPointer& at, TemplateBuild& b,
                                               std::vector<E>& out) {
            if (!j.is_array()) return b.fail(at, "expected an array");
            out.assign(j.size(), E{});
            ElementPointer element(at);
            for (std::size_t i = 0; i < j.size(); ++i)
                if (!readEnum(j[i], element(i), b, table, out[i])) return false;
            return true;
        };
        setField(
            std::move(name),
            [member, read](Component& c, const Json& j, const JsonPointer& at, TemplateBuild& b) {
                return read(j, at, b, static_cast<T&>(c).*member);
            },
            prepareWith<std::vector<E>, true>(member, read));
        return *this;
    }

    // Takes over every field registered for the base type B (registered before T).
    template <class B>
    requires std::is_base_of_v<B, T> ComponentType& inherits(const ComponentType<B>& base) {
        for (const auto& [name, reader] : base.fields()) {
            // Through T so a base that is not the first one is found at its real offset.
            FieldPreparer prepare;
            if (const FieldPreparer* own = base.preparer(name))
                prepare = [own = *own](const Json& j, const JsonPointer& at,
                                       TemplateBuild& b) -> FieldSetter {
                    FieldSetter set = own(j, at, b);
                    if (!set) return {};
                    return [set = std::move(set)](Component& c) { set(static_cast<B&>(static_cast<T&>(c))); };
                };
            setField(
                name,
                [reader](Component& c, const Json& j, const JsonPointer& at, TemplateBuild& b) {
                    return reader(static_cast<B&>(static_cast<T&>(c)), j, at, b);
                },
                std::move(prepare));
        }
        return *this;
    }

private:
    // A preparer that reads the value once with `read` and copies it into each new component;
    // none when the value's meaning depends on the build.
    template <class V, bool Fixed = FixedFieldValue<V>::value, class C, class Read>
    static FieldPreparer prepareWith(V C::*member, Read read) {
        if constexpr (Fixed) {
            return [member, read](const Json& j, const JsonPointer& at, TemplateBuild& b) -> FieldSetter {
                V value{};
                if (!read(j, at, b, value)) return {};
                return
                    [member, value = std::move(value)](Component& c) { static_cast<T&>(c).*member = value; };
            };
        } else {
            (void)member;
            (void)read;
            return {};
        }
    }

    template <class E>
    struct OwnedName {
        std::string name;
        E value;
    };
    template <class E>
    static std::vector<OwnedName<E>> makeTable(std::initializer_list<std::pair<std::string_view, E>> names) {
        std::vector<OwnedName<E>> table;
        for (const auto& [n, v] : names) table.push_back({std::string(n), v});
        return table;
    }
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;
    ComponentRegistry(ComponentRegistry&&) = default;
    ComponentRegistry& operator=(ComponentRegistry&&) = default;

    template <class T>
    ComponentType<T>& add(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "template components derive from Component and have a default constructor");
        auto type = std::make_unique<ComponentType<T>>(name);
        ComponentType<T>& ref = *type;
        insert(std::move(type));
        return ref;
    }

    const ComponentTypeInfo* find(std::string_view name) const;
    const ComponentTypeInfo* find(std::type_index type) const;

    // Renewed whenever a type is registered: what was looked up in an earlier revision (a
    // template's build plan) may point at a type that has been replaced since.
    const std::shared_ptr<const int>& revision() const { return revision_; }

private:
    void insert(std::unique_ptr<ComponentTypeInfo> type);

    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName_;
    std::map<std::type_index, const ComponentTypeInfo*> byType_;
    std::shared_ptr<const int> revision_ = std::make_shared<const int>(0);
};

}  // namespace eng
