// The content name of a C++ type, for messages: the registry name of a registered component
// ("LevelWall"), else the type's own name without namespaces ("SceneObject", "Prefab").
#pragma once
#include <string>
#include <typeinfo>

namespace eng {

std::string KindName(const std::type_info& type);
template <class T>
std::string KindName() { return KindName(typeid(T)); }

}  // namespace eng
