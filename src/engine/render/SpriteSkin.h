// eng::SpriteSkin: the bones of a skinned sprite. A skinned sprite is an object whose picture is
// bent by a chain of bone objects; in a prefab it is the "SpriteSkin" component on the sprite's own
// object, listing its bones in bone order as references into the same template:
//
//   { "name": "Sausage",
//     "components": [ { "type": "SpriteSkin",
//                       "fields": { "rootBone": "Bones/Bone0",
//                                   "bones": ["Bones/Bone0", "Bones/Bone1", "Bones/Bone2"] } } ],
//     "children": [ { "name": "Bones", "children": [ { "name": "Bone0", "position": [-1, 0] }, ... ] } ] }
//
// Bone order is the order of `bones` (bone 0 first); each entry names a bone object by its path
// relative to the template root. The bones' own renderers draw the pieces of the picture; this
// component carries no look of its own. Content set-up commands (springhand-content setup-bone)
// read it to joint the bones into a soft body.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Transform;

class SpriteSkin final : public Component {
public:
    Ref<Transform> rootBone;        // the bone the chain hangs from; may be empty
    std::vector<Ref<Transform>> bones;  // in bone order
};

}  // namespace eng
