// springhand-content setup-bone FILE OBJECT: turns the skinned sprite OBJECT of the prefab FILE
// into a jointed soft body (each bone a body sprung to its neighbours) and writes FILE back.
#include <cstdio>
#include <string>

#include "ContentFile.h"
#include "level/gimmicks/LevelSetupBone.h"

int RunSetupBone(int argc, char** argv) {
    if (argc != 3) return Usage("setup-bone", "FILE OBJECT");
    ContentFile file;
    std::string error;
    eng::SceneObject* o = file.Open(argv[1], error) ? file.Find(argv[2], error) : nullptr;
    if (o) error = LevelSetupBone::SetupJoint(*o).error;
    if (!o || !error.empty() || !file.Save(error)) {
        std::fprintf(stderr, "setup-bone: %s\n", error.c_str());
        return 1;
    }
    std::printf("setup-bone: %s in %s is a soft body now\n", argv[2], argv[1]);
    return 0;
}
