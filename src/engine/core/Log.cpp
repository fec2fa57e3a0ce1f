/*
 * Sends each message through one path: Write counts it, prints it to stderr, appends it to the log
 * file if one is open, then raises it to the handlers. The other logging calls only pick the kind
 * and build the text. SetFile opens the file with a size cap, which WriteFileLine keeps by
 * rotating. All of them share the one LogState behind State().
 */
#include "engine/core/Log.h"

#include "engine/core/TypeName.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <typeinfo>


namespace eng {

namespace {
struct LogState {
    Signal<const LogMessage&> signal;
    std::FILE* file = nullptr;
    std::string path;
    uint64_t fileBytes = 0;  // bytes in the file now
    uint64_t maxFileBytes = 0;
    bool quiet = false;
    // Indexed by the LogType value, so its size must grow with that enum.
    std::array<int, 5> counts{};
    bool raising = false;
};
// Built on first use, so logging from another file's static initialiser still finds a constructed
// state.
LogState& State() {
    static LogState s;
    return s;
}

// "<kind>\t<message>[\t<stack>]\n", after moving a full file aside as "<path>.1".
void WriteFileLine(LogState& s, LogType type, std::string_view msg, std::string_view stack) {
    const char* kind = LogTypeName(type);
    // Size of the line to come, separators and newline included: "Error" with a 10-byte message
    // and no stack makes 5 + 1 + 10 + 0 + 1 = 17.
    const uint64_t bytes = std::strlen(kind) + 1 + msg.size() + (stack.empty() ? 0 : 1 + stack.size()) + 1;
    // An empty file is not rotated, so a single line longer than the cap is still written whole.
    if (s.fileBytes > 0 && s.fileBytes + bytes > s.maxFileBytes) {
        std::fclose(s.file);
        // rename replaces the old generation in one step; if it fails, keep the lines rather than
        // truncate them, and stop rotating.
        const bool moved = std::rename(s.path.c_str(), (s.path + ".1").c_str()) == 0;
        s.file = std::fopen(s.path.c_str(), moved ? "w" : "a");
        if (!moved) s.maxFileBytes = UINT64_MAX;
        s.fileBytes = 0;
        // With the file left null, Write skips this step until SetFile opens a file again.
        if (!s.file) return;
    }
    std::fprintf(s.file, "%s\t%.*s", kind, static_cast<int>(msg.size()), msg.data());
    if (!stack.empty()) std::fprintf(s.file, "\t%.*s", static_cast<int>(stack.size()), stack.data());
    std::fputc('\n', s.file);
    std::fflush(s.file);
    s.fileBytes += bytes;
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
    // Quiet silences only plain Log lines on stderr; they still count and still reach the file and
    // the handlers.
    if (!s.quiet || type != LogType::Log) {
        if (*tag)
            std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(msg.size()), msg.data());
        else
            std::fprintf(stderr, "%.*s\n", static_cast<int>(msg.size()), msg.data());
    }
    if (s.file) WriteFileLine(s, type, msg, stack);
    // A handler that logs must not recurse forever; its own lines are written but not raised.
    if (s.raising) return;
    s.raising = true;
    LogMessage m{std::string(msg), std::string(stack), type};
    try {
        s.signal(m);
    } catch (...) {
        // Without this reset, one throwing handler would keep all later messages from being
        // raised.
        s.raising = false;
        throw;
    }
    s.raising = false;
}

Signal<const LogMessage&>& Log::messageReceived() { return State().signal; }

bool Log::SetFile(const std::string& path, uint64_t maxBytes) {
    auto& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.fileBytes = 0;
    s.maxFileBytes = maxBytes;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) return false;
    // Only a regular file is rotated (not a pipe or a terminal such as /dev/stderr).
    struct stat st {};
    if (::fstat(::fileno(s.file), &st) != 0 || !S_ISREG(st.st_mode)) s.maxFileBytes = UINT64_MAX;
    // The position after opening for append need not be the end, so seek there first; ftell then
    // gives the bytes already in the file, which count towards the cap.
    std::fseek(s.file, 0, SEEK_END);
    const long at = std::ftell(s.file);
    s.fileBytes = at > 0 ? static_cast<uint64_t>(at) : 0;
    return true;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
int Log::Count(LogType t) { return State().counts[static_cast<int>(t)]; }

}  // namespace eng
