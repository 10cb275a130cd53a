// The browser's client: the page's own fetch (emscripten_fetch), with the same interface, time-outs
// and callbacks on the main thread as the desktop's. The browser verifies certificates and enforces
// its cross-origin rules; a refused exchange arrives as an error with status 0.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "sdk/net/HttpClient.h"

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
        Callback onDone;
        std::vector<const char*> headerPointers;
        std::chrono::steady_clock::time_point start;
    };

    Poster poster;
    std::set<Exchange*> inFlight;

    static void OnEnd(emscripten_fetch_t* fetch) {
        auto* exchange = static_cast<Exchange*>(fetch->userData);
        Impl* owner = exchange->owner;
        if (owner) {
            owner->inFlight.erase(exchange);
            HttpResponse response = Read(*fetch, *exchange);
            if (!response.error.empty()) {
                log::Warning("HTTP {} {}: {}", exchange->request.method, LoggableUrl(exchange->request.url),
                             response.error);
            }
            owner->poster([callback = std::move(exchange->onDone), response = std::move(response)]() mutable {
                callback(std::move(response));
            });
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
    impl_->poster = std::move(poster);
}

bool HttpClient::WaitIdle(std::chrono::milliseconds /*limit: no blocking waits in the browser*/) {
    return impl_->inFlight.empty();
}

HttpClient::~HttpClient() {
    for (Impl::Exchange* exchange : impl_->inFlight) exchange->owner = nullptr;
}

void HttpClient::Send(HttpRequest request, Callback onDone) {
    auto* exchange = new Impl::Exchange{impl_.get(), std::move(request), std::move(onDone), {}, {}};
    const HttpRequest& r = exchange->request;
    if (!r.url.starts_with("http://") && !r.url.starts_with("https://")) {
        HttpResponse response;
        response.error = "only http and https addresses are fetched";
        impl_->poster([callback = std::move(exchange->onDone), response = std::move(response)]() mutable {
            callback(std::move(response));
        });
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
    exchange->start = std::chrono::steady_clock::now();
    impl_->inFlight.insert(exchange);
    emscripten_fetch(&attr, r.url.c_str());
}

}  // namespace tt

#endif  // __EMSCRIPTEN__
