// The component registry: maps each component type name used in content ("Rigidbody2D",
// "LevelManager") to its factory and its list of fields, so prefabs are loaded, cloned and saved with
// no hand-written code per component. Register a component next to its implementation:
//
//   ENG_COMPONENT(SpriteRenderer, "SpriteRenderer") {
//       r.Field("color", &SpriteRenderer::color)
//        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
//        .Field("sprite", &SpriteRenderer::sprite);   // eng::ResourcePath: a path under content/
//   }
//
// Supported field types: bool, int, float, double, std::string, eng::ResourcePath, Vector2, Vector3,
// Quaternion (written as Euler degrees [x, y, z] or [x, y, z, w]), Color ("#RRGGBB[AA]", a colour
// name or [r, g, b, a]), enums (by value or by the names given to EnumField), Ref<SceneObject> and
// Ref<T> for a component T (written as a path relative to the template root, "" for the root
// itself, remapped into every clone), std::vector of any of these, and Custom fields that parse their
// own JSON text (for nested records such as a level's solution).
//
// The libraries are linked as object libraries, so the static registrars always run.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

// A field that names another resource by its path under the content root ("Levels/Level_001").
struct ResourcePath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const ResourcePath&) const = default;
};

enum class FieldKind {
    Bool, Int, Float, Double, String, Resource, Vector2, Vector3, Quaternion, Color, Enum,
    ObjectRef,     // Ref<SceneObject>
    ComponentRef,  // Ref<T>, T a component
    List,          // std::vector<element>
    Custom,
};

struct FieldInfo;

// How to reach, copy and (for references) assign one field of a component, type-erased.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Address of the field inside a component of the registered type.
    std::function<void*(Component&)> address;
    // Enums: names by value (may be empty: then only numbers are accepted). Also enum size.
    std::vector<std::pair<std::string, int>> enumNames;
    size_t enumSize = sizeof(int);
    // References: read the target, and assign an object (false when the object has no such
    // component). For ObjectRef the object itself is assigned.
    std::function<Object*(const void*)> getRef;
    std::function<bool(void*, SceneObject*)> setRef;
    // References: assign exactly this object or component (the cloner's remap); false, leaving the
    // field untouched, when `target` is not of the referenced type. nullptr clears the field.
    std::function<bool(void*, Object*)> assignRef;
    std::string refTypeName;  // the referenced component's C++ type (for messages)
    const std::type_info* refType = nullptr;  // the same, as a type
    // Lists: the element's description (its `address` is unused), and size/resize/element access.
    std::shared_ptr<FieldInfo> element;
    std::function<size_t(const void*)> listSize;
    std::function<void(void*, size_t)> listResize;
    std::function<void*(void*, size_t)> listAt;
    // Custom: parse JSON text into the field (or say why not), write JSON text, and copy from
    // another component's field.
    std::function<Status(Component&, std::string_view json)> customLoad;
    std::function<std::string(const Component&)> customSave;
    // Copies the value from one component's field to another's (any kind; references are copied as
    // they are and remapped by the cloner afterwards).
    std::function<void(const Component& from, Component& to)> copy;
};

struct ComponentTypeInfo {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

template <class M>
void Describe(FieldInfo& f) {
    if constexpr (std::is_same_v<M, bool>) f.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>) f.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>) f.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<M, double>) f.kind = FieldKind::Double;
    else if constexpr (std::is_same_v<M, std::string>) f.kind = FieldKind::String;
    else if constexpr (std::is_same_v<M, ResourcePath>) f.kind = FieldKind::Resource;
    else if constexpr (std::is_same_v<M, Vector2>) f.kind = FieldKind::Vector2;
    else if constexpr (std::is_same_v<M, Vector3>) f.kind = FieldKind::Vector3;
    else if constexpr (std::is_same_v<M, Quaternion>) f.kind = FieldKind::Quaternion;
    else if constexpr (std::is_same_v<M, Color>) f.kind = FieldKind::Color;
    else if constexpr (std::is_enum_v<M>) {
        static_assert(sizeof(M) == sizeof(int), "enum fields must be int-sized");
        f.kind = FieldKind::Enum;
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        f.getRef = [](const void* p) -> Object* { return static_cast<const M*>(p)->get(); };
        f.refTypeName = typeid(Target).name();
        f.refType = &typeid(Target);
        if constexpr (std::is_same_v<Target, SceneObject>) {
            f.kind = FieldKind::ObjectRef;
            f.setRef = [](void* p, SceneObject* o) {
                *static_cast<M*>(p) = M(o);
                return true;
            };
            f.assignRef = [](void* p, Object* o) {
                auto* t = dynamic_cast<SceneObject*>(o);
                if (o && !t) return false;
                *static_cast<M*>(p) = M(t);
                return true;
            };
        } else {
            static_assert(std::is_base_of_v<Component, Target>, "Ref fields point at objects or components");
            f.kind = FieldKind::ComponentRef;
            f.setRef = [](void* p, SceneObject* o) {
                if (!o) {
                    *static_cast<M*>(p) = M();
                    return true;
                }
                Target* t = o->GetComponent<Target>();
                *static_cast<M*>(p) = M(t);
                return t != nullptr;
            };
            f.assignRef = [](void* p, Object* o) {
                auto* t = dynamic_cast<Target*>(o);
                if (o && !t) return false;
                *static_cast<M*>(p) = M(t);
                return true;
            };
        }
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        f.kind = FieldKind::List;
        f.element = std::make_shared<FieldInfo>();
        Describe<E>(*f.element);
        f.listSize = [](const void* p) { return static_cast<const M*>(p)->size(); };
        f.listResize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        f.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
    } else {
        static_assert(sizeof(M) == 0, "unsupported field type: use a Custom field");
    }
}
}  // namespace detail

template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : _info(info) {}

    template <class M>
    ComponentType& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        detail::Describe<M>(f);
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        _info.fields.push_back(std::move(f));
        return *this;
    }
    // An enum field written by name ("Dynamic") or by number.
    template <class M>
    ComponentType& EnumField(std::string name, M T::*member, std::vector<std::pair<std::string, int>> names) {
        Field(std::move(name), member);
        _info.fields.back().enumNames = std::move(names);
        return *this;
    }
    // A field stored in its own JSON form. load gets the field's JSON text and returns an eng::Status
    // that says why not when the text is refused; save returns JSON text.
    template <class M, class Load>
    ComponentType& Custom(std::string name, M T::*member, Load load, std::function<std::string(const M&)> save) {
        static_assert(std::is_same_v<std::invoke_result_t<Load&, M&, std::string_view>, Status>,
                      "a custom field's load returns eng::Status");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldKind::Custom;
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.customLoad = [member, load](Component& c, std::string_view json) {
            return load(static_cast<T&>(c).*member, json);
        };
        f.customSave = [member, save](const Component& c) { return save(static_cast<const T&>(c).*member); };
        _info.fields.push_back(std::move(f));
        return *this;
    }

private:
    ComponentTypeInfo& _info;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    ComponentType<T> Register(std::string name) {
        auto info = std::make_unique<ComponentTypeInfo>();
        info->name = std::move(name);
        info->type = &typeid(T);
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        ComponentTypeInfo& ref = Add(std::move(info));
        return ComponentType<T>(ref);
    }

    const ComponentTypeInfo* Find(std::string_view name) const;
    const ComponentTypeInfo* Find(const std::type_info& type) const;
    const ComponentTypeInfo* InfoOf(const Component& c) const { return Find(typeid(c)); }
    std::vector<std::string> Names() const;

    // A new component of the registered type, or nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;

private:
    ComponentTypeInfo& Add(std::unique_ptr<ComponentTypeInfo> info);
    std::vector<std::unique_ptr<ComponentTypeInfo>> _types;
    // Cloning looks a type up for every component it copies.
    std::unordered_map<std::type_index, const ComponentTypeInfo*> _byType;
};

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, void (*describe)(ComponentType<T>&)) {
        auto r = ComponentRegistry::Instance().Register<T>(name);
        describe(r);
    }
};

}  // namespace eng

#define ENG_CAT2(a, b) a##b
#define ENG_CAT(a, b) ENG_CAT2(a, b)
// Registers component type T under the content name NAME; the braces that follow list its fields
// on `r`. Use once per type, in the type's .cpp file, at namespace scope.
#define ENG_COMPONENT(T, NAME)                                                                   \
    static void ENG_CAT(eng_describe_, __LINE__)(::eng::ComponentType<T> & r);                  \
    static const ::eng::ComponentRegistrar<T> ENG_CAT(eng_registrar_, __LINE__)(NAME,          \
                                                                              &ENG_CAT(eng_describe_, __LINE__)); \
    static void ENG_CAT(eng_describe_, __LINE__)([[maybe_unused]] ::eng::ComponentType<T> & r)
