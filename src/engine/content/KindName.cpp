#include "engine/content/KindName.h"

#include <cstdlib>

#include <cxxabi.h>

#include "engine/content/ComponentRegistry.h"

namespace eng {

std::string KindName(const std::type_info& type) {
    if (const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type)) return info->name;
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : type.name();
    std::free(d);
    size_t colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace eng
