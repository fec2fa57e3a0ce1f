#include "sdk/CrashReportStandIn.h"

#include <typeinfo>

#include <cxxabi.h>

#include "sdk/SdkRecord.h"

namespace sdk {

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    std::free(d);
    return out;
}
}  // namespace

CrashReportStandIn::CrashReportStandIn(std::string jsonlPath, SdkTimeSource now)
    : _log(std::move(jsonlPath)), _now(std::move(now)) {}

void CrashReportStandIn::RecordException(const std::exception& e) {
    RecordException(Demangle(typeid(e).name()), e.what(), {});
}

void CrashReportStandIn::RecordException(std::string_view typeName, std::string_view message,
                                         std::string_view stackTrace) {
    auto j = SdkRecord(_now, "RecordException");
    j["type"] = typeName;
    j["message"] = message;
    j["stackTrace"] = stackTrace;
    _log.WriteLine(SdkRecordText(j));
    ++_count;
}

}  // namespace sdk
