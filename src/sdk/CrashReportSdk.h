// sdk::CrashReportSdk: the one operation the game uses of the crash-report SDK: record an exception
// that the game caught and went on from. The stand-in that implements it is CrashReportStandIn.
#pragma once
#include <exception>
#include <string_view>

namespace sdk {

class CrashReportSdk {
public:
    virtual ~CrashReportSdk() = default;
    virtual void RecordException(const std::exception& e) = 0;
    // For errors that are not C++ exceptions: the kind, the message and where it came from.
    virtual void RecordException(std::string_view typeName, std::string_view message,
                                 std::string_view stackTrace) = 0;
};

}  // namespace sdk
