/*
 * Registered component types are kept in registration order in a list that owns them, with a
 * second index by C++ type. Lookup by name scans the list and Create builds on it, while lookup by
 * type goes through the hash map.
 */
#include "engine/content/ComponentRegistry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentTypeInfo& ComponentRegistry::Add(std::unique_ptr<ComponentTypeInfo> info) {
    // Indexed before the move, which leaves info null. The entry itself stays put on the heap when
    // the list grows.
    _byType[std::type_index(*info->type)] = info.get();
    _types.push_back(std::move(info));
    return *_types.back();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
    for (auto& t : _types)
        if (t->name == name) return t.get();
    return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = _byType.find(std::type_index(type));
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& t : _types) out.push_back(t->name);
    return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentTypeInfo* t = Find(name);
    if (!t) return nullptr;
    auto c = t->create();
    c->SetRegistryName(t->name.c_str());
    return c;
}

}  // namespace eng
