/*
 * The registry is asked first; otherwise the type name is cut after its last "::", turning
 * "eng::Prefab" into "Prefab".
 */
#include "engine/content/KindName.h"

#include "engine/core/TypeName.h"

#include <cstdlib>


#include "engine/content/ComponentRegistry.h"

namespace eng {

std::string KindName(const std::type_info& type) {
    if (const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type)) return info->name;
    std::string out = TypeName(type);
    size_t colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace eng
