// Switch for the rotation controllers' diagnostic log lines: they are written while D is 1.
#pragma once

namespace Zelto {

struct PidDebug {
    static inline int D = 0;
};

}  // namespace Zelto
