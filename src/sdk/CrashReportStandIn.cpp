/*
 * Turns each recorded exception into one line of the log. Both overloads end in the text one,
 * which also keeps the count.
 */
#include "sdk/CrashReportStandIn.h"

#include "engine/core/TypeName.h"

#include <typeinfo>


#include "sdk/SdkRecord.h"

namespace sdk {


CrashReportStandIn::CrashReportStandIn(std::string jsonlPath, SdkTimeSource now)
    : _log(std::move(jsonlPath)), _now(std::move(now)) {}

void CrashReportStandIn::RecordException(const std::exception& e) {
    // typeid on the reference gives the dynamic type, so a derived exception is logged under its
    // own kind, with an empty stack trace.
    RecordException(eng::TypeName(typeid(e)), e.what(), {});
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
