/*
 * Turns JSON text into a private tree of prototype objects and clones that tree into live scenes.
 * LoadFile reads the whole file and hands it to Parse, which checks the nesting depth, builds the
 * JSON document and lets a PrefabReader fill the new prefab's scene and set its root. A failure at
 * one of these steps is logged and gives nullptr. So a prefab that leaves Parse has a root, and
 * Instantiate relies on that when it dereferences the root unchecked.
 */
#include "engine/content/Prefab.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectCloner.h"
#include "engine/content/PrefabReader.h"
#include "engine/content/Resources.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Only the last extension goes: "Levels/Level_001.json" gives "Level_001" and "a.b.json" gives
// "a.b". A name that starts with its only dot is kept whole, so the result is not emptied by the
// cut.
std::string StemOf(std::string_view file) {
    size_t slash = file.rfind('/');
    std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

// nlohmann reports a byte offset; authors want a line and a column.
std::string LineColumn(std::string_view text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The DOM builder with its failures kept instead of thrown: nlohmann reports a number that
// overflows a double (1e999) as out_of_range with no position, but hands the position to the SAX
// handler first.
struct PositionedDomParser : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using json_sax_dom_parser::json_sax_dom_parser;
    size_t errorByte = 0;
    std::string error;
    // Hides the base class handler of the same name; sax_parse calls it through the derived type.
    // Returning false stops the parse.
    template <class Exception>
    bool parse_error(size_t position, const std::string& /*token*/, const Exception& ex) {
        errorByte = position;
        error = ex.what();
        return false;
    }
};
}  // namespace

Prefab::Prefab() : _scene(std::make_unique<Scene>(nullptr)) {}
Prefab::~Prefab() = default;

std::shared_ptr<Prefab> Prefab::Parse(std::string_view text, std::string_view file, Resources* resources) {
    if (size_t at = JsonTooDeepAt(text); at != std::string_view::npos) {
        // The depth check yields an index from 0 while LineColumn counts from 1, hence the + 1.
        Log::Error("[Prefab.Load] " + std::string(file) + ": " + JsonTooDeepMessage() + " at " + LineColumn(text, at + 1));
        return nullptr;
    }
    nlohmann::json j;
    PositionedDomParser sax(j, false);
    // The last two flags demand that nothing follows the document and let the parser skip comments
    // in it.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true, true)) {
        std::string what = sax.error;
        // Keep nlohmann's own words but drop its "[json.exception.parse_error.101] parse error at ...:" lead.
        if (size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        else if (size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        Log::Error("[Prefab.Load] " + std::string(file) + ": JSON syntax error at " + LineColumn(text, sax.errorByte) + ": " + what);
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    PrefabReader reader(*prefab, std::string(file), resources);
    if (!reader.Read(j, StemOf(file))) return nullptr;
    return prefab;
}

std::shared_ptr<Prefab> Prefab::LoadFile(const ResourceFile& f) {
    // Binary mode keeps the bytes unchanged, so reported positions match the file.
    std::ifstream in(f.file, std::ios::binary);
    if (!in) {
        Log::Error("[Prefab.Load] cannot read " + f.file);
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), f.file, &f.resources);
}

size_t Prefab::objectCount() const { return _scene->objectCount(); }

SceneObject* Prefab::Instantiate(Scene& scene, SceneObject* parent) const {
    if (parent && parent->scene() != &scene) {
        Log::Error("[Prefab.Instantiate] the parent " + parent->Path() + " of a clone of " + path() +
                   " belongs to another scene");
        return nullptr;
    }
    return CloneObject(*_root, scene, parent, true);
}

}  // namespace eng
