// sdk::CrashReportStandIn: the crash-report SDK as this desktop build has it: every recorded
// exception becomes one JSON line in "crash_reports.jsonl" with its kind, message and origin.
#pragma once
#include <string>

#include "sdk/CrashReportSdk.h"
#include "sdk/SdkJsonlLog.h"
#include "sdk/SdkTimeSource.h"

namespace sdk {

class CrashReportStandIn final : public CrashReportSdk {
public:
    CrashReportStandIn(std::string jsonlPath, SdkTimeSource now);

    void RecordException(const std::exception& e) override;
    void RecordException(std::string_view typeName, std::string_view message,
                         std::string_view stackTrace) override;

    int recordedCount() const { return _count; }

private:
    SdkJsonlLog _log;
    SdkTimeSource _now;
    int _count = 0;
};

}  // namespace sdk
