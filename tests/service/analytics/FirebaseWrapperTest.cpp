#include "service/FirebaseWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "sdk/AnalyticsStandIn.h"
#include "sdk/AttributionStandIn.h"
#include "sdk/SdkTestSupport.h"

using Zelto::EventType;
using Zelto::FirebaseWrapper;
using Zelto::Param;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

struct LogCapture {
    std::vector<eng::LogMessage> messages;
    // The handler holds this, so a LogCapture has to stay where it was built. Members are
    // destroyed in reverse order, so the connection goes before the vector it fills.
    eng::Connection c = eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { messages.push_back(m); });
    bool Has(eng::LogType type, const std::string& text) const {
        for (auto& m : messages)
            if (m.type == type && m.condition.find(text) != std::string::npos) return true;
        return false;
    }
};

struct FirebaseWrapperTest : ::testing::Test {
    sdktest::TempFolder folder;
    sdk::SdkDispatcher dispatcher;
    sdk::AnalyticsStandIn analytics{{}, dispatcher, folder.File("analytics.jsonl"), [] { return 0.0; }};
    sdk::AttributionStandIn attribution{[] {
                                            sdk::AttributionSettings s;
                                            s.adId = "adid-1";
                                            return s;
                                        }(),
                                        dispatcher, "", [] { return 0.0; }};
    LogCapture log;

    // The wrapper gets plain pointers to the fixture's members. A wrapper held by a test's local
    // variable is destroyed before them, so the pointers stay valid for its whole life.
    std::unique_ptr<FirebaseWrapper> Make(std::string token = "abc123") {
        return std::make_unique<FirebaseWrapper>(std::move(token), &analytics, &attribution);
    }
    // Ten ticks by default leave room for the dependency answer and the ad id to arrive.
    void Ticks(int n = 10) {
        for (int i = 0; i < n; ++i) dispatcher.Tick();
    }
    std::vector<std::string> AnalyticsCalls() {
        std::vector<std::string> out;
        for (auto& j : sdktest::ReadJsonLines(folder.File("analytics.jsonl")))
            if (j["call"] != "CheckAndFixDependenciesAsync") out.push_back(j["call"].get<std::string>() + " " + j["name"].get<std::string>());
        return out;
    }
};

TEST_F(FirebaseWrapperTest, EventsWaitForTheCheckThenFollowTheUserPropertiesInOrder) {
    auto fw = Make();
    EXPECT_TRUE(log.Has(eng::LogType::Log, "FirebaseManager() time="));
    fw->AddEvent(EventType::AppOpen);
    fw->AddEvent("ze_first", {Param("n", 1)});
    fw->Initialize(false);
    fw->AddEvent(EventType::LevelStart, {Param("total_play_time", 12.5)});
    // Set after the three events on purpose: the expected order below shows that the properties
    // still go out ahead of them.
    fw->SetUserProperty({{"test_group_0", "on"}, {"test_group_1", "b"}});
    EXPECT_TRUE(fw->AnalyticsInitializing());
    // Two events from before Initialize and one from after it. The user property set is held apart
    // and does not count.
    EXPECT_EQ(fw->QueuedEventCount(), 3u);
    EXPECT_TRUE(AnalyticsCalls().empty());

    Ticks();
    EXPECT_FALSE(fw->AnalyticsInitializing());
    EXPECT_TRUE(fw->AnalyticsReady());
    EXPECT_EQ(fw->QueuedEventCount(), 0u);
    EXPECT_EQ(AnalyticsCalls(), (std::vector<std::string>{"SetUserProperty test_group_0", "SetUserProperty test_group_1",
                                                           "LogEvent app_open", "LogEvent ze_first", "LogEvent level_start"}));
    EXPECT_TRUE(log.Has(eng::LogType::Log, "FirebaseApp.CheckAndFixDependenciesAsync End: time="));
    EXPECT_TRUE(log.Has(eng::LogType::Log, " Status=Available"));
    EXPECT_TRUE(log.Has(eng::LogType::Log,
                        "[FirebaseManager.UserProperty.Send]\n\ttest_group_0 = on\n\ttest_group_1 = b\n"));

    // Once ready, events go at once.
    fw->AddEvent(EventType::LevelEnd);
    // No tick lies between the call and this check, so the event was sent inside AddEvent.
    EXPECT_EQ(AnalyticsCalls().back(), "LogEvent level_end");
}

TEST_F(FirebaseWrapperTest, InChinaNothingIsEverSent) {
    auto fw = Make();
    fw->AddEvent("ze_before");
    fw->Initialize(true);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "FirebaseManager() IsInChina() == true. skip all."));
    EXPECT_FALSE(fw->AnalyticsInitializing());
    // After the skip an event is dropped instead of queued, which is why the count below stays at
    // 1 and does not become 2.
    fw->AddEvent("ze_after");
    fw->SetUserProperty({{"test_group_0", "on"}});
    Ticks();
    EXPECT_EQ(fw->QueuedEventCount(), 1u);  // the one queued before stays unsent
    EXPECT_FALSE(fw->AnalyticsReady());
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_TRUE(analytics.userProperties().empty());
    EXPECT_TRUE(attribution.trackedEvents().empty());
}

TEST_F(FirebaseWrapperTest, AFailedCheckSwitchesAnalyticsOff) {
    // Set before Initialize, so that the check answers with this status.
    analytics.settings().dependencyStatus = sdk::DependencyStatus::UnavailableMissing;
    auto fw = Make();
    fw->AddEvent("ze_queued");
    fw->Initialize(false);
    Ticks();
    EXPECT_TRUE(log.Has(eng::LogType::Error, "Firebase Dependencies error: UnavailableMissing"));
    EXPECT_FALSE(fw->AnalyticsReady());
    fw->AddEvent("ze_dropped");
    // Only ze_queued is left: the failed check keeps what was waiting but refuses new events.
    EXPECT_EQ(fw->QueuedEventCount(), 1u);
    EXPECT_TRUE(analytics.events().empty());

    fw->StartAnalytics();  // the way back that nothing in the game takes
    // The one event sent is ze_queued, which outlived the failed check. ze_dropped never entered
    // the queue.
    EXPECT_EQ(analytics.events().size(), 1u);
}

TEST_F(FirebaseWrapperTest, TextsAreCutTo99Characters) {
    EXPECT_EQ(Param("message", std::string(120, 'm')).stringValue, std::string(99, 'm'));
    EXPECT_EQ(Param("message", std::string(99, 'm')).stringValue.size(), 99u);
    EXPECT_EQ(Param(Param::Type::LevelName, std::string(100, 'x')).stringValue.size(), 99u);
    // A null text has to be caught before a std::string is built from it, as that would be
    // undefined behaviour. It becomes an empty text.
    EXPECT_EQ(Param("message", static_cast<const char*>(nullptr)).stringValue, "");
    // 98 letters and an emoji (2 units): the emoji would straddle the cut, so it goes whole.
    EXPECT_EQ(Param("m", std::string(98, 'a') + "\xF0\x9F\x98\x80").stringValue, std::string(98, 'a'));

    auto fw = Make();
    fw->StartAnalytics();
    fw->AddEvent("ze_exception", {Param("message", std::string(120, 'm'))});
    auto& sent = std::get<std::string>(analytics.events().at(0).parameters.at(0).value);
    EXPECT_EQ(sent, std::string(99, 'm'));
    EXPECT_EQ(analytics.violationCount(), 0);
}

TEST_F(FirebaseWrapperTest, MirrorCarriesNameAdIdAndTextValues) {
    auto fw = Make("abc123");
    fw->StartAnalytics();
    // One parameter of each kind: text, floating point, 64-bit integer, names from the Type enum,
    // and at the end one with an empty name, which the mirror leaves out.
    fw->AddEvent("ze_revenue", {Param("placement", "inter"), Param("revenue", 0.25), Param("count", int64_t{-7}),
                                Param("big", 1.5), Param(Param::Type::LevelName, "L1"), Param(Param::Type::Index, 3),
                                Param(std::string(), 1)});
    fw->AddEvent(EventType::LevelStart);
    EXPECT_TRUE(attribution.trackedEvents().empty());  // waits for the ad id
    Ticks();
    ASSERT_EQ(attribution.trackedEvents().size(), 2u);
    auto& e = attribution.trackedEvents()[0];
    EXPECT_EQ(e.token(), "abc123");
    // The event name and the ad id come first, then the parameters in the order given. Floating
    // values are written with 18 decimals, so 0.25 becomes 0.250000000000000000, while integers
    // stay plain.
    EXPECT_EQ(e.callbackParameters(), (Pairs{{"event_name", "ze_revenue"}, {"adid", "adid-1"}, {"placement", "inter"},
                                             {"revenue", "0.250000000000000000"}, {"count", "-7"},
                                             {"big", "1.500000000000000000"}, {"level_name", "L1"}, {"index", "3"}}));
    EXPECT_EQ(attribution.trackedEvents()[1].callbackParameters(), (Pairs{{"event_name", "level_start"}, {"adid", "adid-1"}}));
    EXPECT_TRUE(analytics.events()[1].parameters.empty());
}

TEST_F(FirebaseWrapperTest, EmptyTokenMirrorsOnlyTheUserProperties) {
    auto fw = Make("");
    fw->SetUserProperty({{"test_group_0", "off"}});
    fw->AddEvent("ze_store_review");
    fw->StartAnalytics();
    Ticks();
    // Analytics still gets the event; only its mirror is missing, so the single tracked event
    // below is the property set.
    EXPECT_EQ(analytics.events().size(), 1u);
    ASSERT_EQ(attribution.trackedEvents().size(), 1u);
    auto& e = attribution.trackedEvents()[0];
    EXPECT_EQ(e.token(), "");
    // The whole property set is mirrored as one event named user_properties, with each property as
    // a callback parameter.
    EXPECT_EQ(e.callbackParameters(),
              (Pairs{{"event_name", "user_properties"}, {"adid", "adid-1"}, {"test_group_0", "off"}}));
}

TEST_F(FirebaseWrapperTest, ErrorEventAndAReplacedUserPropertySet) {
    auto fw = Make("");
    fw->StartAnalytics();
    fw->AddErrorEvent("AddService.InterstitialDisplayFailed");
    auto& e = analytics.events().at(0);
    EXPECT_EQ(e.name, "ze_error");
    // The error text travels as the parameter "arg" of a fixed event name, not as an event name of
    // its own.
    EXPECT_EQ(e.parameters.at(0).name, "arg");
    fw->SetUserProperty({{"test_group_0", "a"}});
    fw->SetUserProperty({{"test_group_0", "b"}});
    EXPECT_EQ(analytics.userProperties().at("test_group_0"), "b");
    EXPECT_TRUE(fw->userProperty->Sent);
}

TEST_F(FirebaseWrapperTest, AnEmptyCustomNameReachesTheSdkWhichRefusesIt) {
    auto fw = Make("");
    fw->StartAnalytics();
    fw->AddEvent(std::string());
    EXPECT_TRUE(analytics.events().empty());
    // The wrapper passes the empty name through; the refusal, its count and its log line come from
    // the SDK side.
    EXPECT_EQ(analytics.violationCount(), 1);
    EXPECT_TRUE(log.Has(eng::LogType::Error, "[Analytics] event \"\" dropped"));
}

TEST_F(FirebaseWrapperTest, AnswersAfterTheWrapperIsGoneDoNothing) {
    auto fw = Make();
    fw->Initialize(false);
    // Destroyed while the answer to the check is still waiting in the dispatcher. The ticks below
    // deliver it, and it must not touch the wrapper any more.
    fw.reset();
    Ticks();
    EXPECT_FALSE(log.Has(eng::LogType::Log, "CheckAndFixDependenciesAsync End"));
}

// An analytics SDK whose sends fail, to see failures logged and the queue go on.
struct FailingAnalytics : sdk::AnalyticsSdk {
    std::vector<std::string> sent;
    bool failAll = false;
    // Throws inside the call and drops the callback, so the wrapper gets no answer later and has
    // to leave its initializing state by itself.
    void CheckAndFixDependenciesAsync(std::function<void(sdk::DependencyStatus)>) override {
        throw std::runtime_error("check cannot start");
    }
    void LogEvent(std::string_view name) override { LogEvent(name, {}); }
    void LogEvent(std::string_view name, std::span<const sdk::AnalyticsParameter>) override {
        // Throws before the name is recorded, so sent lists successful sends only.
        if (failAll || name == "ze_bad") throw std::runtime_error("send failed: " + std::string(name));
        sent.emplace_back(name);
    }
    void SetUserProperty(std::string_view, std::string_view) override { throw std::runtime_error("property failed"); }
};

TEST_F(FirebaseWrapperTest, SendFailuresAreLoggedAsExceptionsAndTheRestGoOn) {
    FailingAnalytics failing;
    FirebaseWrapper fw("", &failing, &attribution);
    fw.Initialize(false);
    EXPECT_TRUE(log.Has(eng::LogType::Exception, "check cannot start"));
    EXPECT_FALSE(fw.AnalyticsInitializing());
    fw.AddEvent("ze_dropped");  // analytics is off now
    // A check that cannot start switches analytics off just as a failed one does: the event is
    // dropped, not queued.
    EXPECT_EQ(fw.QueuedEventCount(), 0u);

    fw.StartAnalytics();
    fw.SetUserProperty({{"test_group_0", "on"}});
    fw.AddEvent("ze_bad");
    fw.AddEvent("ze_good");
    EXPECT_TRUE(log.Has(eng::LogType::Exception, "property failed"));
    EXPECT_TRUE(log.Has(eng::LogType::Exception, "send failed: ze_bad"));
    EXPECT_EQ(failing.sent, (std::vector<std::string>{"ze_good"}));
    fw.AddEvent("ze_later");
    EXPECT_EQ(failing.sent, (std::vector<std::string>{"ze_good", "ze_later"}));  // ze_bad is not retried
}

TEST_F(FirebaseWrapperTest, ExceptionReportsOfFailingSendsCannotLoopForEver) {
    FailingAnalytics failing;
    failing.failAll = true;
    FirebaseWrapper fw("", &failing, nullptr);
    // As the service hub does: every exception in the log becomes an event.
    int reports = 0;
    // The handler runs inside the wrapper's own handling of a failed send, so this AddEvent call
    // is nested in the outer one.
    auto hub = eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) {
        if (m.type != eng::LogType::Exception) return;
        ++reports;
        fw.AddEvent("ze_exception", {Param("message", m.condition)});
    });
    fw.StartAnalytics();
    fw.AddEvent("ze_one");
    // ze_one fails and is logged, and the handler adds ze_exception. Sending that from the nested
    // call would fail, log and report again without end. It is queued instead, so the count stops
    // at 1.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(fw.QueuedEventCount(), 1u);  // the report waits for the next try
    failing.failAll = false;
    fw.AddEvent("ze_two");
    // The next AddEvent empties the queue in order, so the waiting report goes before ze_two.
    // ze_one is lost, as a failed send is not repeated.
    EXPECT_EQ(failing.sent, (std::vector<std::string>{"ze_exception", "ze_two"}));
}

}  // namespace
