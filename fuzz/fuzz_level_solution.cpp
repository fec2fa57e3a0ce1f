// A level's recorded solution: any text parses or gives an error; a parsed solution written out
// parses back and writes the same text again.
#include "FuzzSupport.h"
#include "level/LevelSolution.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<SolutionDrag> drags;
    if (!LevelSolution::Parse(drags, fuzz::Text(data, size)).empty()) return 0;
    const std::string written = LevelSolution::Write(drags);
    std::vector<SolutionDrag> again;
    if (std::string e = LevelSolution::Parse(again, written); !e.empty()) fuzz::Fail("a written solution does not parse", e);
    if (LevelSolution::Write(again) != written) fuzz::Fail("a written solution reads back different", written);
    return 0;
}
