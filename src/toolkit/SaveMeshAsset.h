// SaveMeshAsset: authoring data for a content tool that saves a mesh under `_path`. MakeMesh does
// nothing while the game runs.
#pragma once
#include <string>

#include "engine/core/Component.h"

class SaveMeshAsset : public eng::Component {
public:
    std::string _path;  // the tool's own field name, kept as content writes it

    void MakeMesh() {}
};
