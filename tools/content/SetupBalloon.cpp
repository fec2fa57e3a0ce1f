// springhand-content setup-balloon FILE OBJECT: makes OBJECT of the prefab FILE the level's
// balloon object ("LevelBalloon" with its sprite and "Icon" child) and writes FILE back.
#include <cstdio>
#include <string>

#include "ContentFile.h"
#include "level/LevelBalloon.h"

int RunSetupBalloon(int argc, char** argv) {
    if (argc != 3) return Usage("setup-balloon", "FILE OBJECT");
    ContentFile file;
    std::string error;
    eng::SceneObject* o = file.Open(argv[1], error) ? file.Find(argv[2], error) : nullptr;
    if (o) LevelBalloon::Setup(*o);
    if (!o || !file.Save(error)) {
        std::fprintf(stderr, "setup-balloon: %s\n", error.c_str());
        return 1;
    }
    std::printf("setup-balloon: %s in %s is the balloon object now\n", argv[2], argv[1]);
    return 0;
}
