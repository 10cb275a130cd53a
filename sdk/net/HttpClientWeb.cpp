// The browser's client: the page's own fetch (emscripten_fetch), with the same interface, time-outs
// and callbacks on the main thread as the desktop's. The browser verifies certificates and enforces
// its cross-origin rules; a refused exchange arrives as an error with status 0.
#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "sdk/net/HttpClient.h"

// Stops the transfer behind a fetch in flight. The library's own close only forgets the request
// (its XMLHttpRequest would go on downloading and later write into the freed fetch), so the request
// is aborted here first; its last ready-state change marks the fetch done.
EM_JS(void, tt_abort_transfer, (unsigned int id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
});

namespace tt {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

struct HttpClient::Impl {
    // One exchange in flight. It belongs to the browser until the browser reports its end; a client
    // destroyed before that only forgets it (owner = null), so nothing is posted and nothing is freed
    // twice.
    struct Exchange {
        Impl* owner = nullptr;
        HttpRequest request;
        Reader read;
        std::vector<const char*> headerPointers;
        std::chrono::steady_clock::time_point start;
    };

    Poster poster;  // runs the work only while the client lives (OnlyWhileAlive)
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::set<Exchange*> inFlight;

    static void OnEnd(emscripten_fetch_t* fetch) {
        auto* exchange = static_cast<Exchange*>(fetch->userData);
        HttpResponse response = Read(*fetch, *exchange);
        // The browser holds the whole answer only now: one larger than allowed is refused here, as
        // the desktop refuses it while it arrives.
        if (response.body.size() > exchange->request.maxAnswerBytes) response = TooLarge(*exchange);
        Finish(fetch, exchange, std::move(response));
    }

    // Aborts an answer as soon as its announced or received size is over the limit.
    static void OnProgress(emscripten_fetch_t* fetch) {
        auto* exchange = static_cast<Exchange*>(fetch->userData);
        const std::size_t limit = exchange->request.maxAnswerBytes;
        if (fetch->totalBytes <= limit && fetch->dataOffset + fetch->numBytes <= limit) return;
        tt_abort_transfer(fetch->id);
        fetch->readyState = 4;  // done: closing it must not report it again through OnEnd
        Finish(fetch, exchange, TooLarge(*exchange));
    }

    static HttpResponse TooLarge(const Exchange& exchange) {
        HttpResponse response;
        response.error = fmt::format("the answer is larger than {} bytes", exchange.request.maxAnswerBytes);
        return response;
    }

    // Hands the answer on (unless the client has gone) and frees the exchange.
    static void Finish(emscripten_fetch_t* fetch, Exchange* exchange, HttpResponse response) {
        if (Impl* owner = exchange->owner) {
            owner->inFlight.erase(exchange);
            if (!response.error.empty()) {
                log::Warning("HTTP {} {}: {}", exchange->request.method, LoggableUrl(exchange->request.url),
                             response.error);
            }
            if (auto work = ReadAnswer(exchange->request, exchange->read, std::move(response)))
                owner->poster(std::move(work));
        }
        emscripten_fetch_close(fetch);
        delete exchange;
    }

    static HttpResponse Read(emscripten_fetch_t& fetch, const Exchange& exchange) {
        HttpResponse response;
        response.status = fetch.status;
        if (fetch.data && fetch.numBytes > 0)
            response.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
        if (const std::size_t length = emscripten_fetch_get_response_headers_length(&fetch); length > 0) {
            std::string text(length + 1, '\0');
            emscripten_fetch_get_response_headers(&fetch, text.data(), text.size());
            char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
            for (char** p = pairs; p && p[0] && p[1]; p += 2)
                response.headers.emplace_back(Lower(p[0]), p[1]);
            emscripten_fetch_free_unpacked_response_headers(pairs);
        }
        // An HTTP answer of any status is a completed exchange; status 0 means none arrived (the
        // network failed, the browser refused it, or the time ran out).
        if (response.status == 0) {
            const auto elapsed = std::chrono::steady_clock::now() - exchange.start;
            if (elapsed >= exchange.request.timeout - std::chrono::milliseconds(50)) {
                response.timedOut = true;
                response.error = fmt::format("no answer within {} ms", exchange.request.timeout.count());
            } else {
                response.error = "no answer (network error or refused by the browser)";
            }
            response.body.clear();
        }
        return response;
    }
};

HttpClient::HttpClient(Poster poster, int /*workerCount: the browser runs the exchanges*/)
    : impl_(std::make_unique<Impl>()) {
    impl_->poster = OnlyWhileAlive(impl_->alive, std::move(poster));
}

bool HttpClient::WaitIdle(std::chrono::milliseconds /*limit: no blocking waits in the browser*/) {
    return impl_->inFlight.empty();
}

HttpClient::~HttpClient() {
    impl_->alive->store(false);
    for (Impl::Exchange* exchange : impl_->inFlight) exchange->owner = nullptr;
}

void HttpClient::SendAndRead(HttpRequest request, Reader read) {
    auto* exchange = new Impl::Exchange{impl_.get(), std::move(request), std::move(read), {}, {}};
    const HttpRequest& r = exchange->request;
    if (!r.url.starts_with("http://") && !r.url.starts_with("https://")) {
        HttpResponse response;
        response.error = "only http and https addresses are fetched";
        if (auto work = ReadAnswer(r, exchange->read, std::move(response))) impl_->poster(std::move(work));
        delete exchange;
        return;
    }
    for (const auto& [name, value] : r.headers) {
        exchange->headerPointers.push_back(name.c_str());
        exchange->headerPointers.push_back(value.c_str());
    }
    exchange->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, r.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(r.timeout.count());
    attr.requestHeaders = exchange->headerPointers.data();
    if (r.method != "GET" && r.method != "HEAD") {
        attr.requestData = r.body.data();
        attr.requestDataSize = r.body.size();
    }
    attr.userData = exchange;
    attr.onsuccess = &Impl::OnEnd;
    attr.onerror = &Impl::OnEnd;
    attr.onprogress = &Impl::OnProgress;
    exchange->start = std::chrono::steady_clock::now();
    impl_->inFlight.insert(exchange);
    emscripten_fetch(&attr, r.url.c_str());
}

}  // namespace tt

#endif  // __EMSCRIPTEN__
