/*
 * Runs the HTTP client against a TLS server on the loopback interface that uses a self-signed
 * certificate. Requests leave through `Send`, and their answers are posted to a queue that the
 * test thread pumps, so a callback runs only when the test lets it. The routes supply the awkward
 * cases: an error status, an answer held back by a gate, and bodies of a chosen size. The last
 * tests destroy the client while an answer is still on its way or already queued, and expect the
 * callback to stay silent.
 */
#include "sdk/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "tests/net/Loopback.h"

namespace tt {
namespace {

using testing::Gate;
using testing::LoopbackServer;
using testing::MainQueue;
using testing::SelfSignedCertificate;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Seen-Token", req.get_header_value("X-Token"));
            res.set_content("got " + req.body, "text/plain");
        });
        server.Routes().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that the request has arrived while its
            // answer is still held back.
            ++slowArrived;
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        // Answers of `n` bytes, with their size announced or streamed in chunks without it.
        server.Routes().Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        server.Routes().Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            // Each call sends up to 16384 bytes, and `sent` lives in the lambda between calls.
            // 65536 bytes take four pieces; 5000000 take 305 full ones and a last one of 2880.
            res.set_chunked_content_provider(
                "text/plain", [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    const std::string piece(std::min<std::size_t>(16384, total - sent), 'x');
                    sent += piece.size();
                    sink.write(piece.data(), piece.size());
                    if (sent == total) sink.done();
                    return true;
                });
        });
        server.Start();
    }
    void TearDown() override {
        // The gate opens first, because a handler still waiting in /slow could otherwise hold up
        // the server's stop.
        gate.Open();
        server.Stop();
    }

    HttpRequest Request(const std::string& method, const std::string& path) {
        HttpRequest request;
        request.method = method;
        request.url = server.Url(path);
        // The certificate is self-signed, so verification succeeds only when the request names it
        // as its authority.
        request.caFile = certificate.cert.string();
        return request;
    }

    // Sends and waits for the answer on this (main) thread.
    HttpResponse Exchange(HttpClient& client, HttpRequest request) {
        std::optional<HttpResponse> answer;
        std::thread::id answeredOn;
        client.Send(std::move(request), [&](HttpResponse r) {
            answeredOn = std::this_thread::get_id();
            answer = std::move(r);
        });
        EXPECT_TRUE(main.RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        // A missing answer has already been recorded as a failure above; the empty response lets
        // the test go on without reading an empty optional.
        return answer.value_or(HttpResponse{});
    }

    // Declared before the server, which is given its address.
    SelfSignedCertificate certificate;
    LoopbackServer server{&certificate};
    Gate gate;
    std::atomic<int> slowArrived{0};
    MainQueue main;
};

TEST_F(HttpClientTest, PostOverVerifiedTlsDeliversStatusBodyAndHeadersOnTheMainThread) {
    HttpClient client(main.Poster());
    HttpRequest request = Request("POST", "/echo");
    request.headers = {{"X-Token", "abc"}, {"Content-Type", "application/json"}};
    request.body = R"({"data":"x"})";
    const HttpResponse r = Exchange(client, request);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"(got {"data":"x"})");
    bool sawHeader = false;
    // The server sent `X-Seen-Token`; the client hands header names over in lower case.
    for (const auto& [name, value] : r.headers) sawHeader |= name == "x-seen-token" && value == "abc";
    EXPECT_TRUE(sawHeader);
}

TEST_F(HttpClientTest, AnswerLargerThanItsLimitIsAbortedAndNamed) {
    HttpClient client(main.Poster());
    // With "sized" the length is announced up front; with "chunked" the client can only find out
    // by counting what arrives.
    for (const char* kind : {"sized", "chunked"}) {
        SCOPED_TRACE(kind);
        HttpRequest atLimit = Request("GET", std::string("/") + kind + "/65536");
        // The limit is inclusive: exactly 65536 bytes still pass.
        atLimit.maxAnswerBytes = 65536;
        const HttpResponse whole = Exchange(client, atLimit);
        EXPECT_TRUE(whole.Ok()) << whole.error;
        EXPECT_EQ(whole.body.size(), 65536u);

        HttpRequest over = Request("GET", std::string("/") + kind + "/5000000");
        over.maxAnswerBytes = 65536;
        const HttpResponse r = Exchange(client, over);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.error, "the answer is larger than 65536 bytes");
        // The part received before the abort is not handed over.
        EXPECT_EQ(r.body, "");
    }
}

TEST_F(HttpClientTest, ServerErrorIsAnAnswerNotATransportFailure) {
    HttpClient client(main.Poster());
    const HttpResponse r = Exchange(client, Request("GET", "/fail"));
    EXPECT_FALSE(r.Ok());
    // An empty `error` with a status of 500 is how a caller tells a refusal by the server from a
    // failed exchange.
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "broken");
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    HttpClient client(main.Poster());
    HttpRequest request = Request("POST", "/echo");
    request.caFile.clear();  // the system store does not know our certificate
    const HttpResponse r = Exchange(client, request);
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.body, "");
}

TEST_F(HttpClientTest, NoAnswerWithinTheTimeOutIsReportedAsTimedOut) {
    HttpClient client(main.Poster());
    HttpRequest request = Request("GET", "/slow");
    // The gate stays shut until `TearDown`, so the time-out is the only way this exchange can end.
    request.timeout = std::chrono::milliseconds(200);
    const HttpResponse r = Exchange(client, request);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.Ok());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    HttpClient client(main.Poster());
    HttpRequest request;
    request.url = "file:///etc/hostname";
    const HttpResponse r = Exchange(client, request);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.body, "");
}

TEST_F(HttpClientTest, FailureLogLineCarriesNoQueryText) {
    std::vector<std::string> lines;
    const int sink = log::AddSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    {
        HttpClient client(main.Poster());
        HttpRequest request = Request("GET", "/slow?auth=TOPSECRET");
        request.timeout = std::chrono::milliseconds(100);
        // The answer itself is ignored; the exchange is there to fail and be logged.
        Exchange(client, request);
    }
    log::RemoveSink(sink);
    // Without this check the loop below would pass even if nothing had been logged.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find("TOPSECRET"), std::string::npos) << line;
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsAnExchangeInFlightWithoutPostingIt) {
    bool called = false;
    {
        HttpClient client(main.Poster());
        HttpRequest request = Request("GET", "/slow");
        // Far longer than the test should take, so the exchange is ended by the client's
        // destruction and not by its time-out.
        request.timeout = std::chrono::minutes(5);
        client.Send(request, [&](HttpResponse) { called = true; });
        // Wait until the server holds the request, so the client really has it in flight.
        while (slowArrived == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(main.Pending(), 0u);
    EXPECT_FALSE(called);
}

// The answer is on the main thread's queue when its client (and the owner its callback holds) goes.
TEST_F(HttpClientTest, AnAnswerPostedBeforeTheClientWentDoesNotRunAfterIt) {
    bool called = false;
    {
        HttpClient client(main.Poster());
        client.Send(Request("GET", "/fail"), [&](HttpResponse) { called = true; });
        // Waits until the answer is queued but does not run it, so the client goes away with its
        // callback still pending.
        ASSERT_TRUE(main.WaitForWork());
    }
    // The posted entry outlives the client. Running it must be harmless and must not reach the
    // callback.
    ASSERT_EQ(main.Pending(), 1u);
    main.RunOne();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tt
