/*
 * Records each SDK call as a log line and imitates the delayed answers through the dispatcher.
 * Start and EndFirstSessionDelay may come in either order: whichever completes the conditions
 * calls ScheduleAttribution, which posts the report at most once. Tracked events and ad revenues
 * go to the log and also to bounded in-memory lists.
 */
#include "sdk/AttributionStandIn.h"

#include "engine/core/Log.h"
#include "sdk/SdkRecord.h"

namespace sdk {

namespace {
const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

nlohmann::ordered_json AttributionJson(const AttributionData& a) {
    nlohmann::ordered_json j;
    j["trackerToken"] = a.trackerToken;
    j["trackerName"] = a.trackerName;
    j["network"] = a.network;
    j["campaign"] = a.campaign;
    j["adgroup"] = a.adgroup;
    j["creative"] = a.creative;
    j["clickLabel"] = a.clickLabel;
    j["costType"] = a.costType;
    // A missing cost is written as JSON null, so the key is present in each record and differs
    // from a cost of 0.
    j["costAmount"] = a.costAmount ? nlohmann::ordered_json(*a.costAmount) : nlohmann::ordered_json();
    j["costCurrency"] = a.costCurrency;
    return j;
}
}  // namespace

AttributionStandIn::AttributionStandIn(AttributionSettings settings, SdkDispatcher& dispatcher,
                                       std::string jsonlPath, SdkTimeSource now)
    : _settings(std::move(settings)), _dispatcher(dispatcher), _log(std::move(jsonlPath)), _now(std::move(now)) {}

// The posted attribution callback captures this object, so its pending work must be withdrawn
// before the members go away.
AttributionStandIn::~AttributionStandIn() { _dispatcher.Forget(this); }

void AttributionStandIn::Start(AttributionConfig config) {
    auto j = SdkRecord(_now, "Start");
    if (_started) {
        // The real SDK ignores a second start; so do we, but say so.
        eng::Log::Warning("[Attribution] Start called again; ignored");
        j["ignored"] = "already started";
        _log.WriteLine(SdkRecordText(j));
        return;
    }
    _started = true;
    _config = std::move(config);
    // The app token is a secret: only whether there is one goes into the report.
    j["appTokenSet"] = !_config.appToken.empty();
    j["environment"] = EnvironmentName(_config.environment);
    j["costDataInAttribution"] = _config.costDataInAttribution;
    j["trackingAuthorizationWaitSeconds"] = _config.trackingAuthorizationWaitSeconds;
    j["firstSessionDelay"] = _config.firstSessionDelay;
    _log.WriteLine(SdkRecordText(j));
    // If the delay was already ended before Start, nothing else would trigger the report later, so
    // it is scheduled here.
    if (!_config.firstSessionDelay || _delayEnded) ScheduleAttribution();
}

void AttributionStandIn::ScheduleAttribution() {
    // A refused call leaves the flag unset; the flag is set only once a report is really posted.
    if (_attributionScheduled || !_settings.sendAttribution || _config.appToken.empty()) return;
    _attributionScheduled = true;
    _dispatcher.Post(this, _settings.attributionDelayFrames, [this] {
        // The settings are read when the callback runs, so a change made through settings() during
        // the wait shows up in the report.
        auto j = SdkRecord(_now, "AttributionChanged");
        j["attribution"] = AttributionJson(_settings.attribution);
        _log.WriteLine(SdkRecordText(j));
        if (_config.onAttributionChanged) _config.onAttributionChanged(_settings.attribution);
    });
}

void AttributionStandIn::EndFirstSessionDelay() {
    _log.WriteLine(SdkRecordText(SdkRecord(_now, "EndFirstSessionDelay")));
    if (_delayEnded) return;
    _delayEnded = true;
    // Before Start there is no configuration to report to; the remembered _delayEnded lets Start
    // schedule the report itself.
    if (_started && _config.firstSessionDelay) ScheduleAttribution();
}

void AttributionStandIn::TrackEvent(const AttributionEvent& event) {
    auto j = SdkRecord(_now, "TrackEvent");
    j["token"] = event.token();
    auto params = nlohmann::ordered_json::array();
    // Each parameter becomes a two-element array, which keeps the order and any repeated keys that
    // a JSON object would lose.
    for (auto& [key, value] : event.callbackParameters()) params.push_back({key, value});
    j["callbackParameters"] = params;
    _log.WriteLine(SdkRecordText(j));
    _events.push_back(event);
    // Trimming follows each append, so the list holds at most kKeptRecords entries and the oldest
    // goes first.
    if (_events.size() > kKeptRecords) _events.pop_front();
}

void AttributionStandIn::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    auto j = SdkRecord(_now, "TrackAdRevenue");
    j["source"] = revenue.source;
    j["revenue"] = revenue.revenue;
    j["currency"] = revenue.currency;
    j["network"] = revenue.network;
    j["adUnit"] = revenue.adUnit;
    j["placement"] = revenue.placement;
    _log.WriteLine(SdkRecordText(j));
    _revenues.push_back(revenue);
    if (_revenues.size() > kKeptRecords) _revenues.pop_front();
}

void AttributionStandIn::GetAdId(std::function<void(const std::string&)> done) {
    _log.WriteLine(SdkRecordText(SdkRecord(_now, "GetAdId")));
    // The callback owns copies of `done` and the id and uses nothing of this object, so it is
    // posted without an owner. The id is the one configured at the time of the request.
    _dispatcher.Post(_settings.latencyFrames, [done = std::move(done), id = _settings.adId] {
        if (done) done(id);
    });
}

}  // namespace sdk
