// ENG_EXPECT: the one form for programmer errors (a null that must not be, a call out of order). The
// condition is checked in every build; when it fails the call logs an error naming where and what,
// and returns (with the value given, if any). Tests that watch the log turn it into a failure; a
// release build goes on safely.
//
//   ENG_EXPECT(body != nullptr, "[Level.Grab]");            // in a void function
//   ENG_EXPECT(index < size(), "[LevelList.Get]", nullptr);  // returning a value
#pragma once
#include <string>

#include "engine/core/Log.h"

#define ENG_EXPECT(cond, where, ...)                                                   \
    do {                                                                               \
        if (!(cond)) {                                                                 \
            ::eng::Log::Error(std::string(where) + " expected " #cond);               \
            return __VA_ARGS__;                                                        \
        }                                                                              \
    } while (0)
