// eng::Prefab: an object template loaded from a JSON file under content/ and cloned any number of
// times. The file is parsed once into inert prototype objects (kept in a private scene with no
// engine; their callbacks never run); Instantiate clones the prototype, remaps references into the
// clone, and only then lets Awake/OnEnable run on the complete clone. Prototype components are
// constructed and destroyed but never awake, so component constructors and destructors must not
// rely on engine systems (do that work in Awake/OnDestroy).
//
// Format (every key is optional; a missing key keeps the default shown):
//
//   {
//     "name": "Level_001",                   // the file's name without extension
//     "active": true, "layer": 0, "tag": "Untagged",
//     "position": [0, 0, 0],                 // local to the parent; [x, y] means z = 0
//     "rotation": [0, 0, 0],                 // local Euler degrees (applied z, then x, then y)
//     "scale": [1, 1, 1],                    // a single number means uniform
//     "components": [
//       { "type": "SpriteRenderer",          // the registry name (ENG_COMPONENT)
//         "enabled": true,
//         "fields": { "color": "#FF8800", "sortingOrder": 2, "sprite": "Sprites/Candy",
//                     "target": "Player/Hand" } }
//     ],
//     "children": [
//       { "name": "Player", ... },                       // a plain child object, same format
//       { "prefab": "LevelItem/LevelWall",               // a nested instance of another template
//         "name": "Top", "active": true, "layer": 3, "tag": "Wall",  // overrides of its root
//         "position": [0, 5], "rotation": [0, 0, 90], "scale": [2, 1, 1],
//         "fields": { ":LevelWall": { "thickness": 0.5 },            // root component fields
//                     "Edge/Inner:BoxCollider2D": { "size": [1, 2] } } }
//     ]
//   }
//
// The root may itself be a nested instance ("prefab" at the top level: a variant of another
// template). Field values by kind (see ComponentRegistry.h): bool, integer, number, string;
// resource paths as strings (checked: they may not leave content/); Vector2/Vector3 as arrays;
// Quaternion as Euler degrees [x, y, z] or [x, y, z, w]; Color as "#RRGGBB[AA]", a colour name or
// [r, g, b(, a)]; enums by name or number; object and component references as paths relative to
// the template root ("" is the root itself, "Player/Hand" a descendant; a component reference picks
// that object's first component of the field's type) or null; lists as arrays; Custom fields take
// any JSON. Override references inside "fields" of a nested instance are relative to the root of
// the file being read. References in Custom fields are not remapped.
//
// A skinned sprite describes its bones with a "SpriteSkin" component on the sprite's object: "bones"
// lists the bone objects in bone order (bone 0 first) as references into the same template, and
// "rootBone" names the bone the chain hangs from (see engine/render/SpriteSkin.h):
//   { "type": "SpriteSkin", "fields": { "rootBone": "Bones/Bone0",
//                                       "bones": ["Bones/Bone0", "Bones/Bone1", "Bones/Bone2"] } }
//
// Errors name the file, the object path and the field. Only an unreadable file, a JSON syntax
// error (with line and column) or a root that is not an object fail the whole template (Load
// returns nullptr). Everything else skips just the bad part and loading goes on:
//   unknown component type       -> that component is left out
//   unknown field, wrong type    -> that field keeps its default
//   bad resource path            -> that field stays empty
//   unresolvable reference path  -> that reference stays null
//   bad name/layer/tag/transform -> that value keeps its default
//   missing or cyclic nested prefab, child that is not an object -> that child is left out
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Resource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace eng {

class Resources;
struct ResourceFile;

class Prefab final : public Resource {
public:
    Prefab();
    ~Prefab() override;

    // Parses a template from JSON text. `file` names it in messages; `resources` loads nested
    // prefabs (nullptr: nested instances are errors). nullptr when the whole template fails.
    static std::shared_ptr<Prefab> Parse(std::string_view json, std::string_view file, Resources* resources);
    // The loader Resources registers for ".json".
    static std::shared_ptr<Prefab> LoadFile(const ResourceFile& f);

    // The inert prototype root: for reading only (its components never awake). Never null.
    const SceneObject& root() const { return *_root; }
    size_t objectCount() const;

    // A clone in `scene` (under `parent`, which must belong to it, or as a root), local placement as
    // in the template. Awake/OnEnable run before it returns, with every reference in place.
    SceneObject* Instantiate(Scene& scene, SceneObject* parent = nullptr) const;
    // A clone under `parent`, in the parent's scene.
    SceneObject* Instantiate(SceneObject& parent) const { return Instantiate(*parent.scene(), &parent); }

    // The private scene that holds prototypes while a template is read (used by the reader).
    Scene& prototypeScene() { return *_scene; }
    void SetRoot(SceneObject* root) { _root = root; }

private:
    std::unique_ptr<Scene> _scene;
    SceneObject* _root = nullptr;
};

}  // namespace eng
