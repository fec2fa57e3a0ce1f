/*
 * Registers the gradient component with the content system and converts its two record lists to
 * and from JSON text. LoadList and SaveList serve both record types: the caller passes key names
 * paired with member pointers, and the colour is handled the same way for each.
 */
#include "toolkit/GradationTexture.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Accepts an HTML colour string or an array of three or four numbers; [1, 0, 0] becomes opaque
// red, as a missing alpha counts as 1. The elements are checked first because get<float> throws on
// a value that is not a number.
bool ReadColor(const json& v, eng::Color& out) {
    if (v.is_string()) return eng::Color::TryParseHtml(v.get<std::string>(), out);
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& c : v)
            if (!c.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}

// A list of records with number fields and one colour, written as a JSON array of objects.
template <class R>
eng::Status LoadList(std::vector<R>& out, std::string_view text,
                     std::vector<std::pair<const char*, float R::*>> numbers) {
    // With exceptions turned off, bad JSON gives a discarded value, which is no array and so fails
    // the next check.
    json j = json::parse(text, nullptr, false);
    if (!j.is_array()) return eng::Status::Fail("expected a list of objects");
    // Records gather in a local list, so a failure at any entry leaves the caller's list as it
    // was.
    std::vector<R> list;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        const std::string at = "entry " + std::to_string(i);
        if (!e.is_object()) return eng::Status::Fail(at + " is not an object");
        R r;
        for (auto& [key, member] : numbers) {
            // A missing key keeps the record's default value; only a key that is present with the
            // wrong type is an error.
            if (!e.contains(key)) continue;
            if (!e[key].is_number()) return eng::Status::Fail(at + ": \"" + key + "\" must be a number");
            r.*member = e[key].template get<float>();
        }
        if (e.contains("color") && !ReadColor(e["color"], r.color)) {
            return eng::Status::Fail(at + ": \"color\" is not a colour");
        }
        list.push_back(r);
    }
    out = std::move(list);
    return eng::Status::Ok();
}

template <class R>
std::string SaveList(const std::vector<R>& list, std::vector<std::pair<const char*, float R::*>> numbers) {
    // Starting from an explicit array makes an empty list save as [], which LoadList accepts; a
    // default json value would save as null and be refused.
    json j = json::array();
    for (const R& r : list) {
        json e;
        for (auto& [key, member] : numbers) e[key] = r.*member;
        e["color"] = r.color.ToHtml();
        j.push_back(e);
    }
    return j.dump();
}

}  // namespace

// The load and save functions of a list must name the same keys, or a saved value is lost on the
// next load.
ENG_COMPONENT(GradationTexture, "GradationTexture") {
    r.Custom<std::vector<GradientKey>>(
         "gradient", &GradationTexture::gradient,
         [](std::vector<GradientKey>& v, std::string_view t) { return LoadList(v, t, {{"time", &GradientKey::time}}); },
         [](const std::vector<GradientKey>& v) { return SaveList(v, {{"time", &GradientKey::time}}); })
        .Custom<std::vector<ColorItem>>(
            "colors", &GradationTexture::colors,
            [](std::vector<ColorItem>& v, std::string_view t) {
                return LoadList(v, t, {{"ratio", &ColorItem::ratio}, {"flat", &ColorItem::flat}});
            },
            [](const std::vector<ColorItem>& v) {
                return SaveList(v, {{"ratio", &ColorItem::ratio}, {"flat", &ColorItem::flat}});
            })
        .Field("target", &GradationTexture::target)
        .Field("width", &GradationTexture::width);
}
