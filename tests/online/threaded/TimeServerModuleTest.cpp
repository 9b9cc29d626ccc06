/*
 * Tests TimeServerModule with the real curl client against an HTTP server inside the test process.
 * Requests are answered on other threads, so results come back through the main-thread queue and
 * tests step engine frames until a callback fires. The fixture's routes serve good, malformed,
 * slow and oversized answers and count their hits. The client, the fixed clock, the time zone and
 * the developer log switch are process-wide, so whatever is changed has to be put back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "online/TimeServerModule.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "player/IJsonService.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

// The local test server is Debian's prebuilt cpp-httplib, which ThreadSanitizer cannot see into: its
// thread pool's hand-offs show up as races inside that library. Reports from it are silenced; the
// client under test is ours and stays fully checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\nrace:libcpp-httplib.so\n";
}

namespace {

using Orlix::TimeServerModule;

// Adds nothing to Behaviour; it only gives the module a component in the scene to run on.
class Host : public engine::Cloneable<Host, engine::Behaviour> {};

// Fixes the machine's time zone for one test (nine hours east, no daylight time).
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // Copied, because the setenv below may invalidate the pointer getenv returned.
            m_Old = old;
        }
        setenv("TZ", zone, 1);
        // The C library keeps the zone it parsed earlier until tzset reads TZ again.
        tzset();
    }
    ~ZoneScope() {
        // A variable that was not set has to be removed, since an empty TZ is not the same as
        // none.
        if (m_Old) {
            setenv("TZ", m_Old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_Old;
};

class TimeServerModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto route = [this](const char* path, std::string body) {
            // The handler runs long after this lambda has returned, so it holds its own copy of
            // the body.
            server.Routes().Get(path, [this, body](const httplib::Request&, httplib::Response& res) {
                ++hits;
                res.set_content(body, "text/plain");
            });
        };
        route("/time", "1700000000");
        route("/negative", "-86400");
        route("/plus", "+86400");
        route("/json", R"({"unixtime": "1700000000"})");
        route("/label", "time: 1700000000");
        route("/spaces", " 1700000000");
        // The largest signed 64-bit value: it is made of digits alone, yet must be refused as a
        // time.
        route("/huge", "9223372036854775807");
        // 70 KiB of digits, so the answer can be turned down only for its size.
        route("/big", std::string(70 * 1024, '1'));
        server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // More than twice the client's 300 ms limit set below, so the request times out even
            // on a busy machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            res.set_content("1700000000", "text/plain");
        });
        // All routes are registered before the server starts to listen, so no request can arrive
        // while the table is changing.
        ASSERT_TRUE(server.Start());
        platform::HttpLimits limits;
        limits.totalTimeoutMs = 300;
        http = std::make_unique<platform::CurlHttpClient>(platform::MainThread(), limits);
        platform::SetHttpClient(http.get());
        host = engine.scene().CreateObject("Host")->AddComponent<Host>();
        module = std::make_unique<TimeServerModule>(*host, json);
    }
    void TearDown() override {
        // The order matters: the module goes while its client still exists, the global pointer is
        // cleared before the client it points to is destroyed, and the queue is drained last so
        // nothing is left for the next test.
        module.reset();
        platform::SetHttpClient(nullptr);
        http.reset();
        platform::MainThread().Drain();
    }

    // Frames until `done` holds, with a deadline far past any timeout.
    bool RunUntil(const std::function<bool()>& done) {
        // 3000 rounds of 2 ms give at least six seconds. Sleeping lets the network threads work in
        // real time, which frames alone would outrun.
        for (int i = 0; i < 3000 && !done(); ++i) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, because the last frame may have been the one that met the condition.
        return done();
    }
    // One fetch in `type`; the callback's answer.
    std::optional<bool> Fetch(TimeCheckType type, const std::string& url) {
        module->SetCheckType(type);
        module->SetServerURL(url);
        std::optional<bool> result;
        module->RequestTimeNow([&](bool ok) { result = ok; });
        RunUntil([&] { return result.has_value(); });
        return result;
    }

    testing_support::LocalHttpServer server;
    // Atomic because the server's threads count here while the test thread reads.
    std::atomic<int> hits{0};
    std::unique_ptr<platform::CurlHttpClient> http;
    engine::Engine engine;
    Host* host = nullptr;
    NullJsonService json;
    std::unique_ptr<TimeServerModule> module;
};

TEST_F(TimeServerModuleTest, CheckTypesReportFetchResultsAsTheySay) {
    // Plain log lines reach the hooks only with the developer switch.
    const bool wasDeveloperLogging = platform::IsDeveloperLogging();
    platform::SetDeveloperLogging(true);
    testing_support::LogCapture log;
    // Nothing listens on the port of a stopped server.
    testing_support::LocalHttpServer stopped;
    // Starting and stopping a server yields an address whose port was free a moment ago, so the
    // connection is refused at once.
    ASSERT_TRUE(stopped.Start());
    const std::string unreachable = stopped.Url("/time");
    stopped.Stop();

    // The callback's answer and having a time are separate: AllOffline and Mix report true without
    // a server time, while AllOnline reports false whenever the fetch fails.
    struct Case {
        TimeCheckType type;
        std::string url;
        bool reported;
        bool hasTime;
        const char* logLine;  // a line that starts with this is logged; null: not checked
    };
    // A stored address may be anything; only http: and https: are ever fetched.
    std::string otherScheme = server.Url("/time");
    otherScheme.replace(0, otherScheme.find(':'), "ftp");
    // The module is shared by all cases, and the two that obtain a time come last. The earlier
    // rows therefore expect no time because none has been fetched yet.
    const Case cases[] = {
        {TimeCheckType::AllOffline, unreachable, true, false, nullptr},
        {TimeCheckType::AllOnline, otherScheme, false, false, "Error get time server: "},
        {TimeCheckType::AllOnline, "file:///etc/hostname", false, false, "Error get time server: "},
        {TimeCheckType::Mix, unreachable, true, false, "Error get time server: "},
        {TimeCheckType::AllOnline, unreachable, false, false, "Error get time server: "},
        {TimeCheckType::AllOnline, server.Url("/slow"), false, false, "Error get time server: "},
        {TimeCheckType::AllOnline, server.Url("/big"), false, false, "Error get time server: "},
        {TimeCheckType::AllOnline, server.Url("/json"), false, false, "error to long"},
        {TimeCheckType::AllOnline, server.Url("/label"), false, false, "error to long"},
        {TimeCheckType::AllOnline, server.Url("/spaces"), false, false, "error to long"},
        {TimeCheckType::AllOnline, server.Url("/huge"), false, false, "error to long"},
        {TimeCheckType::Mix, server.Url("/json"), true, false, "error to long"},
        {TimeCheckType::AllOnline, server.Url("/time"), true, true, "Time Server now:"},
        {TimeCheckType::Mix, server.Url("/plus"), true, true, "TimeServer: +86400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " type " + std::to_string(static_cast<int>(c.type)));
        // Lines from earlier cases stay in the capture, so the search starts after those already
        // there; otherwise an old line could satisfy a later case.
        const auto lines = log.Lines().size();
        EXPECT_EQ(Fetch(c.type, c.url), c.reported);
        EXPECT_EQ(module->IsHaveTimeNow(), c.hasTime);
        if (c.logLine != nullptr) {
            bool found = false;
            const auto all = log.Lines();
            for (std::size_t i = lines; i < all.size(); ++i) {
                found = found || all[i].text.starts_with(c.logLine);
            }
            EXPECT_TRUE(found) << c.logLine;
        }
    }
    platform::SetDeveloperLogging(wasDeveloperLogging);
}

TEST_F(TimeServerModuleTest, OfflineSendsNothingAndAnswersTheDeviceClock) {
    platform::SetFixedNow(platform::DateTime::FromCivil(2026, 12, 24, 10, 0, 0));
    EXPECT_EQ(Fetch(TimeCheckType::AllOffline, server.Url("/time")), true);
    // The URL works, so a count of zero shows that the mode, not a failed connection, kept the
    // request from going out.
    EXPECT_EQ(hits.load(), 0);
    EXPECT_EQ(module->GetTimeNow(), *platform::DateTime::FromCivil(2026, 12, 24, 10, 0, 0));
    // The local time equals the other one here: the device clock is already local and gets no
    // second shift.
    EXPECT_EQ(module->GetTimeNowToLocal(), *platform::DateTime::FromCivil(2026, 12, 24, 10, 0, 0));
    platform::SetFixedNow(std::nullopt);
}

TEST_F(TimeServerModuleTest, ServerSecondsGiveUniversalAndLocalTimeAlsoBefore1970) {
    // POSIX zone text counts hours west of Greenwich, so -9 means nine hours east.
    ZoneScope zone("JST-9");
    ASSERT_EQ(Fetch(TimeCheckType::AllOnline, server.Url("/negative")), true);
    // -86400 is one day before 1970 began, so midnight on 31 December 1969, or 09:00 in the test's
    // zone.
    EXPECT_EQ(module->GetTimeNow(), *platform::DateTime::FromCivil(1969, 12, 31, 0, 0, 0));
    EXPECT_EQ(module->GetTimeNowToLocal(), *platform::DateTime::FromCivil(1969, 12, 31, 9, 0, 0));
    ASSERT_EQ(Fetch(TimeCheckType::AllOnline, server.Url("/time")), true);
    // 1700000000 is 2023-11-14 22:13:20 UTC.
    EXPECT_EQ(module->GetTimeNow(), *platform::DateTime::FromCivil(2023, 11, 14, 22, 13, 20));
    // Nine hours after 22:13:20 is 07:13:20 on the next day.
    EXPECT_EQ(module->GetTimeNowToLocal(), *platform::DateTime::FromCivil(2023, 11, 15, 7, 13, 20));
}

TEST_F(TimeServerModuleTest, RequestWhileOneIsInFlightIsDroppedWithoutCallback) {
    module->SetCheckType(TimeCheckType::AllOnline);
    module->SetServerURL(server.Url("/time"));
    int first = 0;
    int second = 0;
    module->RequestTimeNow([&](bool) { ++first; });
    // No frame has run since the first request, so that one is still pending.
    module->RequestTimeNow([&](bool) { ++second; });
    ASSERT_TRUE(RunUntil([&] { return first == 1; }));
    // The extra frames give a late second callback the chance to show up before the counts are
    // checked.
    for (int i = 0; i < 10; ++i) {
        engine.Frame();
    }
    EXPECT_EQ(second, 0);
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(TimeServerModuleTest, AutomaticLoopChecksAtOnceThenEveryDelayOfRealTime) {
    // Offline answers need no network, so the number of calls depends on the engine's clock alone.
    module->SetCheckType(TimeCheckType::AllOffline);
    int calls = 0;
    module->RequestTimeAuto(60.0f, [&](bool ok) { calls += ok ? 1 : 0; });
    EXPECT_EQ(calls, 0) << "the loop starts on the next frame";
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(calls, 1);
    // The fixed-step clock advances real time by 1/60 s a frame.
    for (int i = 0; i < 60 * 59; ++i) {
        engine.Frame();
    }
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 60 * 2; ++i) {
        engine.Frame();
    }
    EXPECT_EQ(calls, 2);
}

}  // namespace
