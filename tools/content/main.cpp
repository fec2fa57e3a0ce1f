// springhand-content: the content set-up commands, run from the command line on prefab files.
//   springhand-content COMMAND ARGS...      springhand-content --help
// Each command lives in its own file as `int Run<Command>(int argc, char** argv)`, where argv[0] is
// the command name; add a command with one line in the table below.
#include <cstdio>
#include <cstring>

int RunSetupBone(int argc, char** argv);
int RunSetupBalloon(int argc, char** argv);
int RunSetupRagdoll(int argc, char** argv);
int RunCheck(int argc, char** argv);

namespace {
struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* help;
};

const Command kCommands[] = {
    {"setup-bone", RunSetupBone, "FILE OBJECT   joint a skinned sprite's bones into a soft body"},
    {"setup-balloon", RunSetupBalloon, "FILE OBJECT   build the balloon object of a balloon-mode level"},
    {"setup-ragdoll", RunSetupRagdoll, "IN -o OUT ... build an active ragdoll's virtual body and joint followers"},
    {"check", RunCheck, "[LEVEL...]   play each level three ways; fail those that do not need their idea"},
};

int Help(FILE* out) {
    std::fprintf(out, "usage: springhand-content COMMAND ARGS...\ncommands:\n");
    for (const Command& c : kCommands) std::fprintf(out, "  %s %s\n", c.name, c.help);
    std::fprintf(out, "OBJECT is the path of an object in FILE: the root's name, or child names joined by '/'.\n");
    return out == stdout ? 0 : 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Help(stderr);
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) return Help(stdout);
    for (const Command& c : kCommands)
        if (!std::strcmp(argv[1], c.name)) return c.run(argc - 1, argv + 1);
    std::fprintf(stderr, "springhand-content: unknown command \"%s\"\n", argv[1]);
    return Help(stderr);
}
