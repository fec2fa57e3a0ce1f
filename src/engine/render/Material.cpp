/*
 * Looks up named material values and builds materials from JSON text. Parse checks each section's
 * type before reading it, then stores entries through the same setters other code uses. The first
 * bad entry ends parsing with a message that starts with the caller's `where`. Absent sections are
 * not errors: the material keeps its default shader and empty maps.
 */
#include "engine/render/Material.h"
#include "engine/core/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace eng {

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    // Null covers both an unknown name and a name stored with a null texture.
    return it == _textures.end() ? nullptr : it->second;
}

// The maps are copied, so setting a value on the clone leaves the source unchanged.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader);
    m->_colors = _colors;
    m->_floats = _floats;
    m->_textures = _textures;
    return m;
}

namespace {

// Text goes to the HTML colour parser; an array needs three or four numbers, so [1, 0.5, 0] gets
// alpha 1.
bool ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return Color::TryParseHtml(j.get<std::string>(), out);
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Checked up front because get<float>() throws on a non-number.
        for (auto& v : j)
            if (!v.is_number()) return false;
        out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
        return true;
    }
    return false;
}

}  // namespace

Result<std::shared_ptr<Material>> Material::Parse(const std::string& text, const std::string& where,
                                                  const TextureLoader& loadTexture) {
    // Nesting is checked on the raw text, before a JSON tree is built from it.
    if (JsonTooDeep(text)) 
        return Status::Fail(where + ": " + JsonTooDeepMessage());
    // The false argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) 
        return Status::Fail(where + ": not a JSON object");
    auto m = std::make_shared<Material>();
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) 
            return Status::Fail(where + ": \"shader\" must be a text");
        m->shader = j["shader"].get<std::string>();
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) 
            return Status::Fail(where + ": \"colors\" must be an object of colours");
        for (auto& [k, v] : j["colors"].items()) {
            Color c;
            if (!ParseColor(v, c)) 
                return Status::Fail(where + ": colour \"" + k + "\" is not \"#RRGGBB[AA]\", a colour name or [r, g, b, a]");
            m->SetColor(k, c);
        }
    }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) 
            return Status::Fail(where + ": \"floats\" must be an object of numbers");
        for (auto& [k, v] : j["floats"].items()) {
            if (!v.is_number()) 
                return Status::Fail(where + ": float \"" + k + "\" is not a number");
            m->SetFloat(k, v.get<float>());
        }
    }
    if (j.contains("textures")) {
        if (!j["textures"].is_object()) 
            return Status::Fail(where + ": \"textures\" must be an object of resource paths");
        for (auto& [k, v] : j["textures"].items()) {
            if (!v.is_string()) 
                return Status::Fail(where + ": texture \"" + k + "\" is not a resource path");
            // Without a loader, or when it returns null, the name is still stored: HasTexture is
            // then true while GetTexture gives null.
            m->SetTexture(k, loadTexture ? loadTexture(v.get<std::string>()) : nullptr);
        }
    }
    return m;
}

}  // namespace eng
