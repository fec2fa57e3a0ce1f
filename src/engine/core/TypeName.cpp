/*
 * Turns a mangled type name into readable text through the C++ ABI demangler.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>

#include <cxxabi.h>

namespace eng {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : type.name();
    // The demangler allocates with malloc; a null pointer is harmless here.
    std::free(d);
    return out;
}

}  // namespace eng
