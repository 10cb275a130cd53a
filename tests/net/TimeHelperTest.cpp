/*
 * Drives TimeHelper against an HTTPS loopback server whose /getTime route answers with the status
 * and body the test has put in the fixture. The handler records the request on a server thread,
 * and the helper's outcome comes back as work posted to a MainQueue, which the test thread drains,
 * so the test decides when an answer is seen. The fixture fields have to be set before the request
 * goes out, because the handler reads them while serving it. TearDown then searches the collected
 * log lines for the secret.
 */
#include "gamecore/timings/TimeHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/net/HttpClient.h"
#include "tests/net/Loopback.h"

namespace tt {
namespace {

using testing::Gate;
using testing::LoopbackServer;
using testing::MainQueue;
using testing::SelfSignedCertificate;

constexpr const char* kSecret = "s3cr3t-Access-Text!!";

// A time service speaking the callable-function protocol over HTTPS.
class TimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        logSink = log::AddSink([this](log::Level, std::string_view line) { logLines.emplace_back(line); });
        server.Routes().Post("/getTime", [this](const httplib::Request& req, httplib::Response& res) {
            requests.push_back(req.body);
            contentTypes.push_back(req.get_header_value("Content-Type"));
            // With isSlow set the handler parks here until TearDown opens the gate, so the 300 ms
            // in the settings run out first.
            if (isSlow) gate.Wait();
            res.status = answerStatus;
            res.set_content(answerBody, "application/json");
        });
        server.Start();
        // The address can be built only after Start, since the port is chosen when the server
        // binds.
        settings.url = server.Url("/getTime");
        settings.secret = kSecret;
        settings.timeoutMs = 300;
    }
    void TearDown() override {
        // The gate opens before Stop, because Stop joins the server thread and a handler still
        // waiting would keep it from ending.
        gate.Open();
        server.Stop();
        log::RemoveSink(logSink);
        // This also covers the table case whose error message echoes the secret back.
        for (const std::string& line : logLines) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    }

    // Asks once and runs the main queue until the helper reports either way.
    std::vector<std::string> Ask(TimeHelper& helper) {
        std::vector<std::string> events;
        const auto a = helper.OnTryGetTime().Subscribe([&] { events.push_back("try"); });
        const auto b = helper.OnCompleteGetTime().Subscribe([&] { events.push_back("complete"); });
        const auto c = helper.OnConnectionError().Subscribe([&] { events.push_back("error"); });
        helper.Refresh();
        // One "try" plus one outcome makes two events. RunUntil gives up when no work arrives for
        // 60 seconds, so a helper that never reports fails here and does not hang.
        EXPECT_TRUE(main.RunUntil([&] { return events.size() >= 2; }));
        return events;
    }

    // Declared before the server, which is constructed from its files.
    SelfSignedCertificate certificate;
    LoopbackServer server{&certificate};
    Gate gate;
    MainQueue main;
    TimeServiceSettings settings;
    // Written by the server thread while the main thread waits in RunUntil.
    std::vector<std::string> requests, contentTypes;
    int answerStatus = 200;
    std::string answerBody;
    bool isSlow = false;
    int logSink = 0;
    std::vector<std::string> logLines;
};

TEST_F(TimeHelperTest, RequestCarriesTheCallParametersAsTheDataText) {
    answerBody = R"({"result": 1700000000000})";
    TimeHelper helper(settings, main.Poster(), certificate.cert.string());
    Ask(helper);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(contentTypes[0], "application/json");
    const nlohmann::json body = nlohmann::json::parse(requests[0]);
    ASSERT_TRUE(body["data"].is_string());
    // "data" holds JSON text, not an object, so the body is parsed twice to reach the call
    // parameters.
    const nlohmann::json call = nlohmann::json::parse(body["data"].get<std::string>());
    EXPECT_EQ(call["secret"], kSecret);
    EXPECT_EQ(call["typeQuery"], 0);
}

TEST_F(TimeHelperTest, AnswersSetTheTimeOrReportAConnectionError) {
    const struct {
        const char* name;
        int status;
        const char* body;
        std::int64_t expected;  // 0: the answer is refused
    } cases[] = {
        {"number", 200, R"({"result": 1700000000123})", 1700000000123},
        {"numeric text", 200, R"({"result": "1700000000456"})", 1700000000456},
        {"wrapped 64-bit value", 200,
         R"({"result": {"@type": "type.googleapis.com/google.protobuf.Int64Value", "value": "1700000000789"}})",
         1700000000789},
        {"error answer", 500, R"({"error": {"status": "INTERNAL", "message": "no clock"}})", 0},
        {"error answer echoing the request", 400,
         R"({"error": {"status": "INVALID_ARGUMENT", "message": "bad secret s3cr3t-Access-Text!!"}})", 0},
        {"garbage", 200, "<html>gateway</html>", 0},
        {"text that is not a number", 200, R"({"result": "17x"})", 0},
        {"no result", 200, R"({"data": 5})", 0},
        {"null result", 200, R"({"result": null})", 0},
        {"out of range", 200, R"({"result": "99999999999999999999"})", 0},
        {"empty body", 200, "", 0},
        {"server failure without the protocol", 503, "busy", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerStatus = c.status;
        answerBody = c.body;
        // A fresh helper for every case keeps the time set by an earlier answer out of the next
        // one.
        TimeHelper helper(settings, main.Poster(), certificate.cert.string());
        const std::int64_t before = helper.GetCurrentUTCTimeMills();
        const std::vector<std::string> events = Ask(helper);
        if (c.expected != 0) {
            EXPECT_EQ(events, (std::vector<std::string>{"try", "complete"}));
            EXPECT_EQ(helper.GetCurrentUTCTimeMills(), c.expected);
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"try", "error"}));
            // Exact equality works because no frame is ticked between the two readings, so a
            // refused answer must leave the value as it was.
            EXPECT_EQ(helper.GetCurrentUTCTimeMills(), before);
            ASSERT_FALSE(logLines.empty());
            EXPECT_NE(logLines.back().find("the device clock is used until the service answers"),
                      std::string::npos)
                << logLines.back();
        }
    }
}

TEST_F(TimeHelperTest, NoAnswerWithinTheTimeOutIsAConnectionError) {
    isSlow = true;
    // The body has the shape of an accepted answer, so the delay is what makes this call fail.
    answerBody = R"({"result": 1})";
    TimeHelper helper(settings, main.Poster(), certificate.cert.string());
    const std::int64_t before = helper.GetCurrentUTCTimeMills();
    EXPECT_EQ(Ask(helper), (std::vector<std::string>{"try", "error"}));
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), before);
}

TEST_F(TimeHelperTest, TimeAdvancesFromTheAnswerByTheFollowingFrames) {
    answerBody = R"({"result": 1700000000000})";
    TimeHelper helper(settings, main.Poster(), certificate.cert.string());
    std::vector<std::string> events;
    ConnectionSet connections;
    connections.Add(helper.OnCompleteGetTime().Subscribe([&] { events.push_back("complete"); }));
    helper.TickFrame(0.016);  // the first frame sends the request
    ASSERT_TRUE(main.RunUntil([&] { return !events.empty(); }));
    // Eight frames of 0.0125 s add 100 ms to the answered 1700000000000. The 0.016 s of the first
    // frame passed before the answer and does not count.
    for (int i = 0; i < 8; ++i) helper.TickFrame(0.0125);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), 1700000000100);
}

TEST_F(TimeHelperTest, AnswerQueuedWhenTheHelperIsGoneIsDropped) {
    answerBody = R"({"result": 1700000000000})";
    {
        TimeHelper helper(settings, main.Poster(), certificate.cert.string());
        helper.Refresh();
        // WaitForWork leaves the answer queued, and the helper is then destroyed at the end of
        // this block with that work still pending.
        ASSERT_TRUE(main.WaitForWork());
    }
    // The answer is still in the main-thread queue; running it must not touch the helper.
    EXPECT_TRUE(main.RunOne());
}

}  // namespace
}  // namespace tt
