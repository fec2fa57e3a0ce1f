// Reading and writing one registered component field as JSON, by its FieldInfo (see
// ComponentRegistry.h); shared by the prefab reader and writer. A narrow header: only the content
// code that speaks the prefab format includes it (it brings nlohmann-json with it).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Result.h"

namespace eng::FieldJson {

// A reference read from JSON, resolved once the whole object tree exists.
struct PendingRef {
    const FieldInfo* field;  // the reference's own description (a list element's for lists)
    void* address;           // the Ref<...> to set
    std::string path;        // relative to the template root
    std::string where;       // "Comp.field" or "Comp.field[2]", for messages
};

// Reads `value` into the field `f` of `comp`. On failure, what is wrong: the field is then left as
// it was, except in a list, where only the bad elements keep their defaults. References are not set
// here but appended to `refs`.
Status Read(const FieldInfo& f, Component& comp, const nlohmann::json& value, std::vector<PendingRef>& refs,
            const std::string& where);

// The JSON of field `f` of `comp`. `pathOf` gives a referenced object's path relative to the
// template root, or nothing when it lies outside the tree (written as null).
using PathOf = std::function<std::optional<std::string>(const Object*)>;
nlohmann::ordered_json Write(const FieldInfo& f, const Component& comp, const PathOf& pathOf);

// Floats are written in their shortest form ("0.1", not "0.10000000149011612").
nlohmann::ordered_json Number(float v);

}  // namespace eng::FieldJson
