// A level's recorded solution: any text parses or gives an error; a parsed solution written out
// parses back and writes the same text again.
#include "FuzzSupport.h"
#include "level/LevelSolution.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<SolutionDrag> drags;
    if (!LevelSolution::Parse(drags, fuzz::Text(data, size)).ok()) return 0;
    const std::string written = LevelSolution::Write(drags);
    std::vector<SolutionDrag> again;
    if (eng::Status s = LevelSolution::Parse(again, written); !s.ok()) {
        fuzz::Fail("a written solution does not parse", s.error);
    }
    if (LevelSolution::Write(again) != written) fuzz::Fail("a written solution reads back different", written);
    return 0;
}
