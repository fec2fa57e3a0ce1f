// springhand-content: the content tool. Each subcommand is a set-up command run on content files.
#include <cstdio>
#include <cstring>

int RunSetupRagdoll(int argc, char** argv);

namespace {

struct Command {
    const char* name;
    int (*run)(int, char**);
    const char* help;
};

const Command kCommands[] = {
    {"setup-ragdoll", RunSetupRagdoll, "build an active ragdoll's virtual body and joint followers in a prefab"},
};

int Usage(FILE* to) {
    std::fprintf(to, "usage: springhand-content COMMAND [ARGS...]\ncommands:\n");
    for (const Command& c : kCommands) std::fprintf(to, "  %-16s %s\n", c.name, c.help);
    return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(stderr);
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) return Usage(stdout);
    for (const Command& c : kCommands)
        if (!std::strcmp(argv[1], c.name)) return c.run(argc - 1, argv + 1);
    std::fprintf(stderr, "springhand-content: unknown command \"%s\"\n", argv[1]);
    return Usage(stderr);
}
