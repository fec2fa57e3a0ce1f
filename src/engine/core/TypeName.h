// Readable C++ type names for messages ("eng::Rigidbody2D" rather than "N3eng11Rigidbody2DE").
#pragma once
#include <string>
#include <typeinfo>

namespace eng {

// The demangled name of `type`, or its raw name when it cannot be demangled.
std::string TypeName(const std::type_info& type);

}  // namespace eng
