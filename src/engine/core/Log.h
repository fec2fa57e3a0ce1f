// The engine log: messages, warnings, errors and exceptions. Every logged message is written to
// stderr (and to a log file when one is set) and raised as `Log::messageReceived` with its text,
// stack text and kind, so services can report errors without knowing who logged them.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/core/Signal.h"

namespace eng {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType t);

struct LogMessage {
    std::string condition;   // the message text
    std::string stackTrace;  // where it came from; empty when unknown
    LogType type;
};

class Log {
public:
    static void Info(std::string_view msg);
    static void Warning(std::string_view msg);
    static void Error(std::string_view msg);
    // An exception caught by code that goes on. `where` names the catching code and becomes the
    // stack text; the condition is "<TypeName>: <what>" like the engine's exception lines.
    static void Exception(const std::exception& e, std::string_view where = {});
    static void Exception(std::string_view typeName, std::string_view what, std::string_view stack);
    static void Write(LogType type, std::string_view msg, std::string_view stack = {});

    // Raised for every message, after it was written.
    static Signal<const LogMessage&>& messageReceived();

    // Also append every line to this file (empty path: stop); it must be a regular file (a link or
    // a pipe at the path is refused). A line that would take the file past `maxBytes` first moves it
    // to "<path>.1" (replacing the older one), so a long run keeps the file and one old generation,
    // each under the cap. See RotatingFile.h.
    static constexpr uint64_t kDefaultFileMaxBytes = 8u << 20;
    static Status SetFile(const std::string& path, uint64_t maxBytes = kDefaultFileMaxBytes);
    // Lines below this level are not printed (they are still raised). Default: everything printed.
    static void SetQuiet(bool quiet);
    // Counts per kind since start (tests and the exit summary read them).
    static int Count(LogType t);
};

}  // namespace eng
