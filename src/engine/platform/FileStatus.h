// eng::FileStatus: the outcome of a file operation, the one status type of the engine (Result.h);
// a failure names the path and what went wrong.
#pragma once
#include "engine/core/Result.h"

namespace eng {
using FileStatus = Status;
}  // namespace eng
