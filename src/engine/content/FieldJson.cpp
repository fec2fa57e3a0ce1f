/*
 * Converts one component field between JSON and memory, driven by the kind in its FieldInfo. Read
 * and Write pass Custom fields to the field's own load and save functions; other kinds go to
 * ReadValue and WriteValue, which work on a type-erased address and call themselves for list
 * elements. The casts there are unchecked, so the address must hold exactly the type that the kind
 * stands for. References take two stages on reading: a path is queued in `refs`, and the caller
 * sets the Ref once the objects exist.
 */
#include "engine/content/FieldJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/content/ContentPath.h"
#include "engine/content/KindName.h"
#include "engine/core/JsonLimits.h"

namespace eng::FieldJson {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// Built with append: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
std::string Quoted(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.append(1, '"').append(s).append(1, '"');
    return out;
}
std::string TypeOf(const json& v) { return v.type_name(); }
// The type name is added for plain values only; an array or object is shown by its preview alone.
std::string Expected(const char* what, const json& v) { return std::string("expected ") + what + ", got " + (v.is_structured() ? "" : TypeOf(v) + " ") + JsonPreview(v);
}

// `out` must have room for maxN floats. Entries past the end of the array are not written, so the
// caller's initial values act as defaults. A failure can leave `out` partly filled; the callers
// pass a local array, so the field itself stays untouched.
bool Numbers(const json& v, size_t minN, size_t maxN, float* out) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// `where` is not put into the error text. It only travels into PendingRef and grows an index per
// list level, so the caller has to name the field when it reports a failure.
Status ReadValue(const FieldInfo& f, void* p, const json& v, std::vector<PendingRef>& refs, const std::string& where) {
    switch (f.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return Status::Fail(Expected("true or false", v));
            *static_cast<bool*>(p) = v.get<bool>();
            return Status::Ok();
        case FieldKind::Int:
            // A float without a fraction counts as whole: 3.0 is stored as 3, while 3.5 falls
            // through to the error below. The 2e9 bound keeps the cast within int, whose largest
            // value is 2147483647; casting a double beyond that is undefined behaviour.
            if (v.is_number_float() && v.get<double>() == std::floor(v.get<double>()) && std::fabs(v.get<double>()) < 2e9) {
                *static_cast<int*>(p) = static_cast<int>(v.get<double>());
                return Status::Ok();
            }
            if (!v.is_number_integer()) return Status::Fail(Expected("a whole number", v));
            if (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) return Status::Fail("the number " + JsonPreview(v) + " is out of range");
            *static_cast<int*>(p) = v.get<int>();
            return Status::Ok();
        case FieldKind::Float:
            if (!v.is_number()) return Status::Fail(Expected("a number", v));
            *static_cast<float*>(p) = v.get<float>();
            return Status::Ok();
        case FieldKind::Double:
            if (!v.is_number()) return Status::Fail(Expected("a number", v));
            *static_cast<double*>(p) = v.get<double>();
            return Status::Ok();
        case FieldKind::String:
            if (!v.is_string()) return Status::Fail(Expected("a string", v));
            *static_cast<std::string*>(p) = v.get<std::string>();
            return Status::Ok();
        case FieldKind::Resource: {
            if (v.is_null()) {
                static_cast<ResourcePath*>(p)->path.clear();
                return Status::Ok();
            }
            if (!v.is_string()) return Status::Fail(Expected("a resource path string", v));
            std::string s = v.get<std::string>();
            // Check refuses an empty path, but in a field an empty string is accepted and stored
            // just as null is: no resource.
            if (!s.empty())
                if (Status checked = ContentPath::Check(s); !checked) return checked;
            static_cast<ResourcePath*>(p)->path = std::move(s);
            return Status::Ok();
        }
        case FieldKind::Vector2: {
            float n[2];
            if (!Numbers(v, 2, 2, n)) return Status::Fail(Expected("[x, y]", v));
            *static_cast<Vector2*>(p) = {n[0], n[1]};
            return Status::Ok();
        }
        case FieldKind::Vector3: {
            // z stays 0 when only two numbers are given: [3, 4] becomes (3, 4, 0).
            float n[3] = {0, 0, 0};
            if (!Numbers(v, 2, 3, n)) return Status::Fail(Expected("[x, y] or [x, y, z]", v));
            *static_cast<Vector3*>(p) = {n[0], n[1], n[2]};
            return Status::Ok();
        }
        case FieldKind::Quaternion: {
            float n[4];
            // The count decides the meaning: three numbers are Euler degrees, four are x, y, z, w.
            // The four are normalized because typed components need not have unit length.
            if (!Numbers(v, 3, 4, n)) return Status::Fail(Expected("Euler degrees [x, y, z] or [x, y, z, w]", v));
            *static_cast<Quaternion*>(p) =
                v.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion(n[0], n[1], n[2], n[3]).Normalized();
            return Status::Ok();
        }
        case FieldKind::Color: {
            // Parsed into a local first, so a refused colour leaves the field as it was.
            Color c;
            if (v.is_string()) {
                if (!Color::TryParseHtml(v.get<std::string>(), c)) return Status::Fail(Quoted(v.get<std::string>()) + " is not a colour");
            } else {
                // Alpha starts at 1, so [1, 0, 0] gives (1, 0, 0, 1).
                float n[4] = {0, 0, 0, 1};
                if (!Numbers(v, 3, 4, n)) return Status::Fail(Expected("a colour (\"#RRGGBB\", a name or [r, g, b, a])", v));
                c = {n[0], n[1], n[2], n[3]};
            }
            *static_cast<Color*>(p) = c;
            return Status::Ok();
        }
        case FieldKind::Enum: {
            int value = 0;
            if (v.is_number_integer()) {
                value = v.get<int>();
            } else if (v.is_string()) {
                std::string name = v.get<std::string>();
                bool found = false;
                std::string names;
                // The loop runs on after a match. On a miss, `names` therefore holds the full list
                // for the message; if a name were listed twice, the last value would win.
                for (auto& [n, val] : f.enumNames) {
                    if (n == name) {
                        value = val;
                        found = true;
                    }
                    names += (names.empty() ? "" : ", ") + n;
                }
                if (!found) return Status::Fail(Quoted(name) + " is not one of: " + (names.empty() ? "(numbers only)" : names));
            } else {
                return Status::Fail(Expected("an enum name or number", v));
            }
            // The enum's C++ type is erased here, so its bytes are copied. This relies on Describe
            // refusing enums that are not int-sized: a smaller one would be overrun.
            std::memcpy(p, &value, sizeof(int));
            return Status::Ok();
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (v.is_null()) {
                f.assignRef(p, nullptr);
                return Status::Ok();
            }
            if (!v.is_string()) return Status::Fail(Expected("a path in the template (a string) or null", v));
            // Both pointers are kept until the caller resolves the reference. Until then the
            // component must stay alive, and a list that holds this Ref must not be resized.
            refs.push_back({&f, p, v.get<std::string>(), where});
            return Status::Ok();
        case FieldKind::List: {
            if (!v.is_array()) return Status::Fail(Expected("a list", v));
            // A bad element keeps its default; the others are still read.
            f.listResize(p, v.size());
            std::string errors;
            for (size_t i = 0; i < v.size(); ++i) {
                std::string at = where + "[" + std::to_string(i) + "]";
                // Errors are collected instead of ending the loop. For a list of ints, [1, "x", 3]
                // stores the 1 and the 3 and reports element 1, so a failed Status does not mean
                // that the list is unchanged.
                if (Status read = ReadValue(*f.element, f.listAt(p, i), v[i], refs, at); !read)
                    errors += (errors.empty() ? "" : "; ") + std::string("element ") + std::to_string(i) + ": " + read.error;
            }
            return errors.empty() ? Status::Ok() : Status::Fail(std::move(errors));
        }
        case FieldKind::Custom:
            // customLoad needs the whole component, and only the element's address is known here.
            // Describe gives no element this kind.
            return Status::Fail("a custom field cannot be a list element");
    }
    return Status::Fail("unsupported field kind");
}

ojson WriteValue(const FieldInfo& f, const void* p, const PathOf& pathOf) {
    switch (f.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(p);
        case FieldKind::Int: return *static_cast<const int*>(p);
        case FieldKind::Float: return Number(*static_cast<const float*>(p));
        case FieldKind::Double: return *static_cast<const double*>(p);
        case FieldKind::String: return *static_cast<const std::string*>(p);
        case FieldKind::Resource: return static_cast<const ResourcePath*>(p)->path;
        case FieldKind::Vector2: {
            auto v = *static_cast<const Vector2*>(p);
            return ojson::array({Number(v.x), Number(v.y)});
        }
        case FieldKind::Vector3: {
            auto v = *static_cast<const Vector3*>(p);
            return ojson::array({Number(v.x), Number(v.y), Number(v.z)});
        }
        case FieldKind::Quaternion: {
            auto q = *static_cast<const Quaternion*>(p);
            // All four components are written instead of Euler angles, so reading them back takes
            // the four-number branch and needs no angle conversion.
            return ojson::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)});
        }
        case FieldKind::Color: {
            auto c = *static_cast<const Color*>(p);
            return ojson::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)});
        }
        case FieldKind::Enum: {
            int value = 0;
            std::memcpy(&value, p, sizeof(int));
            // The first name listed for the value is used. A value without a name goes out as a
            // number, which ReadValue accepts too.
            for (auto& [n, val] : f.enumNames)
                if (val == value) return n;
            return value;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            const Object* target = f.getRef(p);
            if (!target) return nullptr;
            auto path = pathOf(target);
            return path ? ojson(*path) : ojson(nullptr);
        }
        case FieldKind::List: {
            ojson out = ojson::array();
            size_t n = f.listSize(p);
            // listAt takes a non-const pointer, hence the const_cast; the element is only read.
            for (size_t i = 0; i < n; ++i) out.push_back(WriteValue(*f.element, f.listAt(const_cast<void*>(p), i), pathOf));
            return out;
        }
        case FieldKind::Custom: return nullptr;
    }
    return nullptr;
}

}  // namespace

ojson Number(float v) {
    // JSON has no NaN or infinity, so these become 0. The test also has to come before the cast to
    // int64_t below.
    if (!std::isfinite(v)) return 0;
    char buf[32];
    // to_chars gives the shortest digits that still identify the float, and reading them back as a
    // double drops the widening noise: 0.1f becomes "0.1" and then the double 0.1. Casting the
    // float straight to double would print as 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    // Whole values are written as integers, 2 instead of 2.0. Below 1e15 a double holds whole
    // numbers exactly and they fit int64_t; larger ones stay doubles.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<int64_t>(d);
    return d;
}

Status Read(const FieldInfo& f, Component& comp, const json& value, std::vector<PendingRef>& refs,
            const std::string& where) {
    // customLoad takes JSON text, so the parsed value is turned back into text for it.
    if (f.kind == FieldKind::Custom) return f.customLoad(comp, value.dump());
    return ReadValue(f, f.address(comp), value, refs, where);
}

ojson Write(const FieldInfo& f, const Component& comp, const PathOf& pathOf) {
    if (f.kind == FieldKind::Custom) {
        std::string text = f.customSave(comp);
        // With exceptions off, text that does not parse gives a discarded value; the raw text is
        // then written as a JSON string.
        ojson j = ojson::parse(text, nullptr, false);
        return j.is_discarded() ? ojson(text) : j;
    }
    return WriteValue(f, f.address(const_cast<Component&>(comp)), pathOf);
}

}  // namespace eng::FieldJson
