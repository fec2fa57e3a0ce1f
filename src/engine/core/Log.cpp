#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <typeinfo>

#include "engine/core/RotatingFile.h"
#include "engine/core/TypeName.h"

namespace eng {

namespace {
struct LogState {
    Signal<const LogMessage&> signal;
    // Its problems are logged like any message; it reports a failed write once, so the warning
    // about the file does not recurse through the file.
    RotatingFile file{[](const std::string& problem) { Log::Warning("[Log] " + problem); }};
    bool quiet = false;
    std::array<int, 5> counts{};
    bool raising = false;
};
// Built on first use, so logging from another file's static initialiser still finds a constructed
// state.
LogState& State() {
    static LogState s;
    return s;
}

// "<kind>\t<message>[\t<stack>]\n", one write so a rotation never splits it.
void WriteFileLine(LogState& s, LogType type, std::string_view msg, std::string_view stack) {
    std::string line = LogTypeName(type);
    line += '\t';
    line += msg;
    if (!stack.empty()) {
        line += '\t';
        line += stack;
    }
    line += '\n';
    (void)s.file.Append(line);  // problems went to the file's reporter
}

}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view msg) { Write(LogType::Log, msg); }
void Log::Warning(std::string_view msg) { Write(LogType::Warning, msg); }
void Log::Error(std::string_view msg) { Write(LogType::Error, msg); }

void Log::Exception(const std::exception& e, std::string_view where) {
    // typeid on the reference yields the dynamic type, so a std::runtime_error is named as such
    // and not as std::exception.
    Exception(TypeName(typeid(e)), e.what(), where);
}

void Log::Exception(std::string_view typeName, std::string_view what, std::string_view stack) {
    std::string text(typeName);
    text += ": ";
    text += what;
    Write(LogType::Exception, text, stack);
}

void Log::Write(LogType type, std::string_view msg, std::string_view stack) {
    auto& s = State();
    s.counts[static_cast<int>(type)]++;
    const char* tag = type == LogType::Log ? "" : LogTypeName(type);
    if (!s.quiet || type != LogType::Log) {
        if (*tag)
            std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(msg.size()), msg.data());
        else
            std::fprintf(stderr, "%.*s\n", static_cast<int>(msg.size()), msg.data());
    }
    if (s.file.isOpen()) WriteFileLine(s, type, msg, stack);
    // A handler that logs must not recurse forever; its own lines are written but not raised.
    if (s.raising) return;
    s.raising = true;
    LogMessage m{std::string(msg), std::string(stack), type};
    try {
        s.signal(m);
    } catch (...) {
        s.raising = false;
        throw;
    }
    s.raising = false;
}

Signal<const LogMessage&>& Log::messageReceived() { return State().signal; }

Status Log::SetFile(const std::string& path, uint64_t maxBytes) {
    auto& s = State();
    s.file.Close();
    if (path.empty()) return Status::Ok();
    return s.file.Open(path, maxBytes);
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
int Log::Count(LogType t) { return State().counts[static_cast<int>(t)]; }

}  // namespace eng
