#pragma once
// Asynchronous HTTP(S) requests on worker threads (libcurl). The answer is handed to the poster,
// which is expected to run it on the main thread (the engine's main-thread dispatcher), so callers
// see their callbacks on the main thread. TLS certificates and host names are always verified.
//
// Nothing secret reaches the log: addresses are logged without their query text or user part,
// headers and bodies never.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tt {

// The most an answer of each service may weigh. A larger answer is aborted while it arrives (an
// error naming the limit), so a hostile or broken server cannot eat the memory.
struct HttpAnswerLimit {
    static constexpr std::size_t Texts = 4u << 20;            // the whole text table of every language
    static constexpr std::size_t Picture = 1u << 20;          // one preloaded picture
    static constexpr std::size_t Configuration = 256u << 10;  // the remote configuration's values
    static constexpr std::size_t Time = 4u << 10;             // one time answer
    static constexpr std::size_t Default = 64u << 10;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;  // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout{10000};  // the whole exchange, connection included
    std::string caFile;                        // extra trusted certificates (tests); empty = system store
    std::size_t maxAnswerBytes = HttpAnswerLimit::Default;  // the body, after decompression
};

struct HttpResponse {
    int status = 0;     // 0 when no answer arrived
    std::string error;  // empty when the exchange completed (whatever the status)
    bool timedOut = false;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;
    // Runs a piece of work on the main thread (MainThreadDispatcher::Post).
    using Poster = std::function<void(std::function<void()>)>;

    explicit HttpClient(Poster poster, int workerCount = 2);
    // Aborts the exchanges in flight and drops the queued ones; their callbacks are not posted, and
    // those already posted and not yet run do not run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Turns an answer into the work to post to the main thread. It runs on the worker thread that
    // received the answer (in the browser, which has none, in the answer's own callback), so a
    // large answer is parsed and checked there rather than in a frame.
    using Reader = std::function<std::function<void()>(HttpResponse)>;

    // Queues the request; `onDone` is posted exactly once unless the client is destroyed first.
    void Send(HttpRequest request, Callback onDone);
    // Queues the request; `read` runs exactly once and its work is posted, unless the client is
    // destroyed first. A reader that throws is logged and posts nothing.
    void SendAndRead(HttpRequest request, Reader read);

    // Blocks until every request sent so far has had its answer posted, or `limit` has passed; true
    // when none is left. For a quit that lets an exchange on its way finish. The browser's fetches
    // go on by themselves, so there it returns at once.
    bool WaitIdle(std::chrono::milliseconds limit);

    // The address as it may be logged: no user part, no query text, no fragment.
    static std::string LoggableUrl(const std::string& url);

private:
    static Poster OnlyWhileAlive(std::shared_ptr<std::atomic<bool>> alive, Poster poster);
    // The reader's work, or none when it threw (logged).
    static std::function<void()> ReadAnswer(const HttpRequest& request, const Reader& read,
                                            HttpResponse response);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
