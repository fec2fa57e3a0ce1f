// The hub's level timing, level events and exception reports.
#include "ads/ScalabilityAdWrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "service/FirebaseWrapper.h"
#include "service/hub/SystemService.h"

namespace Zelto::HyperCasual {

// Without an engine the time and the frame count both read 0, so a level timed that way has no
// length and EndLevel treats it as unmeasured.
double SystemService::LocalNow() const { return hasEngine() ? engine().clock().LocalNow() : 0.0; }

int64_t SystemService::FrameNow() const { return hasEngine() ? engine().frameCount() : 0; }

// The two stamps are taken whatever the flag says, because EndLevel measures against them even
// when no start event was sent.
void SystemService::OnLevelStart(bool sendFirebaseEvent) {
    levelStartTime = LocalNow();
    levelStartFrame = FrameNow();
    if (sendFirebaseEvent && firebase)
        firebase->AddEvent(EventType::LevelStart, {Param("total_play_time", TotalPlayTime())});
}

// The null event name makes EndLevel send the built-in LevelEnd type; OnLevelFail passes a name
// and gets a custom event with the same parameters.
void SystemService::OnLevelEnd(bool sendFirebaseEvent) { EndLevel(sendFirebaseEvent, "LevelEnd", nullptr); }

void SystemService::OnLevelFail(bool sendFirebaseEvent) { EndLevel(sendFirebaseEvent, "LevelFail", "ze_level_fail"); }

// Shared end of a won or failed level. For 30 s over 1800 frames avgMs is 16.67, which the log and
// the resolution step use, while the event's avg_frame_time is the same figure in seconds, 0.0167.
void SystemService::EndLevel(bool sendFirebaseEvent, const char* logPrefix, const char* customEvent) {
    // Time spent suspended is already left out, since OnApplicationPause moves levelStartTime
    // forward on resume.
    const double t = LocalNow() - levelStartTime;
    const int64_t frames = FrameNow() - levelStartFrame;
    // With no frame between start and end there is no frame time to measure: it is reported as 0
    // and the resolution is left as it is, rather than dividing by zero.
    const bool measured = frames > 0;
    const double avgMs = measured ? t * 1000.0 / static_cast<double>(frames) : 0.0;
    eng::Log::Info(std::string(logPrefix) + ": t=" + eng::NumberText::Fixed(t, 3) + " avgFrameTime=" + eng::NumberText::Fixed(avgMs, 2));
    if (sendFirebaseEvent && firebase) {
        std::vector<Param> params{Param("level_time", t),
                                  Param("avg_frame_time", measured ? t / static_cast<double>(frames) : 0.0),
                                  Param("total_play_time", TotalPlayTime())};
        if (customEvent) firebase->AddEvent(std::string(customEvent), std::move(params));
        else firebase->AddEvent(EventType::LevelEnd, std::move(params));
    }
    // The step comes last, so the log and the event above describe the level at the resolution it
    // was played at.
    if (measured && AdaptsResolution()) TryChangeResolution(avgMs);
}

// Takes a suspension out of the level time by shifting the start. A level begun at 100 s, paused
// at 110 and resumed at 170 gets a start of 160, so ending it at 180 reports 20 s. The inSuspend
// flag ignores a repeated pause, which would otherwise overwrite suspendStartTime, and a resume
// with no pause before it.
void SystemService::OnApplicationPause(bool pause) {
    if (pause && !inSuspend) {
        inSuspend = true;
        suspendStartTime = LocalNow();
    } else if (!pause && inSuspend) {
        inSuspend = false;
        levelStartTime += LocalNow() - suspendStartTime;
    }
}

void SystemService::OnLogReceived(const eng::LogMessage& message) {
    if (message.type == eng::LogType::Exception) OnException(message.condition, message.stackTrace);
}

// Cuts the trace at line breaks, dropping empty lines. When only one piece is left to fill, it
// takes all the remaining text, line breaks included: "a\n\nb\nc\n" with maxPieces 2 gives "a" and
// "b\nc\n".
std::vector<std::string> SystemService::SplitStackTrace(std::string_view stackTrace, size_t maxPieces) {
    std::vector<std::string> pieces;
    // The limit test below compares size() + 1 with maxPieces and could never match 0, so without
    // this return the split would be unlimited.
    if (maxPieces == 0) return pieces;
    size_t pos = 0;
    while (pos < stackTrace.size()) {
        if (stackTrace[pos] == '\n') {
            ++pos;
            continue;
        }
        if (pieces.size() + 1 == maxPieces) {
            pieces.emplace_back(stackTrace.substr(pos));
            break;
        }
        size_t end = stackTrace.find('\n', pos);
        if (end == std::string_view::npos) end = stackTrace.size();
        pieces.emplace_back(stackTrace.substr(pos, end - pos));
        // This leaves pos on the line break, which the next pass skips.
        pos = end;
    }
    return pieces;
}

// The log text and the event are built together, so trace1, trace2 and so on name the same pieces
// in both.
void SystemService::OnException(const std::string& logString, const std::string& stackTrace) {
    std::vector<std::string> pieces = SplitStackTrace(stackTrace);
    std::vector<Param> params{Param("message", logString)};
    std::string text = "Send Error to Firebase: " + logString + "\n";
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string name = "trace" + std::to_string(i + 1);
        text += "\t" + name + ": " + pieces[i] + "\n";
        // The name is moved only here, after the log text has used it.
        params.emplace_back(std::move(name), pieces[i]);
    }
    // An error, not an exception: this line must not come back here as another report.
    eng::Log::Error(text);
    if (firebase) firebase->AddEvent(std::string("ze_exception"), std::move(params));
}

void SystemService::RequestAttributionEvents(Zelto::ScalabilityAdWrapper* scalabilityAdWrapper) {
    scalabilityAdWrapperForAttribution = scalabilityAdWrapper;
}

// Does nothing until the wrapper has an attribution, so it can be called repeatedly while one is
// awaited. The request is cleared even without firebase; the attribution then reaches only the
// log.
void SystemService::CheckAttribution() {
    if (!scalabilityAdWrapperForAttribution) return;
    const std::optional<Zelto::AttributionInfo>& a = scalabilityAdWrapperForAttribution->Attribution();
    if (!a) return;
    // Copied because the reference points into the wrapper, which is let go on the next line.
    Zelto::AttributionInfo info = *a;
    scalabilityAdWrapperForAttribution = nullptr;  // reported once
    if (firebase)
        firebase->AddEvent("ze_attribution",
                           {Param("attr_ad_id", info.AdId), Param("attr_network", info.Network),
                            Param("attr_ad_group", info.AdGroup), Param("attr_campaign", info.Campaign),
                            Param("attr_creative", info.Creative), Param("attr_click_label", info.ClickLabel),
                            Param("attr_tracker_name", info.TrackerName), Param("attr_tracker_token", info.TrackerToken),
                            Param("attr_cost_type", info.CostType), Param("attr_cost_amount", info.CostAmount.value_or(0.0)),
                            Param("attr_cost_currency", info.CostCurrency)});
    eng::Log::Info(info.ToString());
}

}  // namespace Zelto::HyperCasual
