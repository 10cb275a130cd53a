/*
 * Runs HTTP exchanges on a pool of worker threads and hands each answer to the poster. SendAndRead
 * puts a request and its reader into a queue; a worker takes the pair, performs the transfer, lets
 * the reader turn the answer into work, and posts that work. Queue, count of running exchanges and
 * both condition variables share one mutex, while the stopping flag is atomic because libcurl's
 * progress callback reads it during a transfer. A second flag, shared with the posted work,
 * outlives the client and keeps late callbacks from running.
 */
#include "sdk/net/HttpClient.h"

// The desktop's client: libcurl on worker threads. The browser's is in HttpClientWeb.cpp.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace tt {
#ifndef __EMSCRIPTEN__
namespace {

void GlobalInitOnce() {
    // libcurl's global setup has to be complete before threads use it, and several clients may be
    // created, so it runs once for the whole process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// The target of WriteBody. The flag records why a transfer was aborted, which libcurl's own error
// code would not tell.
struct BodySink {
    std::string& body;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* out) {
    auto* sink = static_cast<BodySink*>(out);
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 65536
    // and 65000 bytes held, a piece of 600 exceeds the 536 left and stops the transfer.
    if (size * count > sink->limit - sink->body.size()) {
        sink->tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink->body.append(data, size * count);
    return size * count;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* out) {
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(out);
    if (line.starts_with("HTTP/")) {
        headers->clear();  // a new answer begins (after "100 Continue", say)
    } else if (colon != std::string::npos) {
        // Header names are not case-sensitive, so they are stored in lower case for simple
        // comparison. Only the first colon splits the line; a value such as "12:30" stays whole.
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        headers->emplace_back(Trim(name), Trim(line.substr(colon + 1)));
    }
    // Any other count would make libcurl abort the transfer, so lines that are skipped are
    // reported as handled too.
    return size * count;
}

int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // libcurl calls this again and again during a transfer; a result other than 0 aborts it, so
    // the destructor need not wait for the timeout.
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, std::atomic<bool>& stopping) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    // libcurl copies each line into the list but does not own the list: it must live until the
    // transfer is over and is freed at the end.
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which is not safe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    // Holds a reference to the response's body and is written to during the transfer, so both must
    // stay in place until curl_easy_perform returns.
    BodySink sink{response.body, request.maxAnswerBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // An answer that announces its size is refused before its body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // The size must be set before the body: COPYPOSTFIELDS copies at once and would otherwise
        // stop at the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // Checked first, because an abort by WriteBody also shows up as a general write error. The
    // partial body is released so that nobody reads a cut-off answer.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.body.clear();
        response.body.shrink_to_fit();
        response.error = fmt::format("the answer is larger than {} bytes", request.maxAnswerBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.timedOut = true;
        response.error = fmt::format("no answer within {} ms", request.timeout.count());
    } else if (code != CURLE_OK) {
        // The buffer holds the more exact message, but libcurl does not fill it for every error;
        // the general text stands in then.
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace

struct HttpClient::Impl {
    Poster poster;  // runs the work only while the client lives (OnlyWhileAlive)
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;  // notified when the last exchange in work has been answered
    std::deque<std::pair<HttpRequest, Reader>> queue;
    int working = 0;  // exchanges taken from the queue and not answered yet
    std::atomic<bool> stopping{false};
    std::vector<std::thread> workers;

    void Work() {
        for (;;) {
            std::pair<HttpRequest, Reader> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping.load() || !queue.empty(); });
                // Stopping wins over a queue that still has entries, which is how queued requests
                // are dropped.
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
                // Counted under the same lock that takes the job, so WaitIdle cannot see an empty
                // queue and no work while an exchange is about to start.
                ++working;
            }
            HttpResponse response = Perform(job.first, stopping);
            // An exchange aborted by the destructor ends here: it is neither logged nor shown to
            // its reader.
            if (stopping) return;
            if (!response.error.empty())
                log::Warning("HTTP {} {}: {}", job.first.method, LoggableUrl(job.first.url), response.error);
            std::function<void()> work = ReadAnswer(job.first, job.second, std::move(response));
            if (stopping) return;
            // Empty work comes from a reader that threw or had nothing to run. The exchange still
            // counts as answered below.
            if (work) poster(std::move(work));
            {
                std::lock_guard lock(mutex);
                // Lowered only after the work was posted, so WaitIdle returning true means the
                // answers are with the poster, though not that they have run.
                --working;
            }
            idle.notify_all();
        }
    }
};

HttpClient::HttpClient(Poster poster, int workerCount) : impl_(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl_->poster = OnlyWhileAlive(impl_->alive, std::move(poster));
    // At least one worker is started, even for a count of 0 or less; without it the queue would
    // never move.
    for (int i = 0; i < std::max(1, workerCount); ++i) impl_->workers.emplace_back([this] { impl_->Work(); });
}

HttpClient::~HttpClient() {
    // Comes first, so work already posted turns into a no-op while the workers are still being
    // stopped.
    impl_->alive->store(false);
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex so that a worker between testing its condition and falling asleep
        // cannot miss the wake-up.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    // The workers use the Impl's members, so each must have ended before these are destroyed.
    for (std::thread& worker : impl_->workers) worker.join();
}

void HttpClient::SendAndRead(HttpRequest request, Reader read) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queue.emplace_back(std::move(request), std::move(read));
    }
    impl_->wake.notify_one();
}

bool HttpClient::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(impl_->mutex);
    // Both parts are needed: a request may wait in the queue while no worker has taken it, or be
    // in work with the queue empty.
    return impl_->idle.wait_for(lock, limit, [&] { return impl_->queue.empty() && impl_->working == 0; });
}

#endif  // __EMSCRIPTEN__

// An answer posted just before the client went may still wait in the main thread's queue; its
// callback holds the client's owner, gone too, so it must not run.
HttpClient::Poster HttpClient::OnlyWhileAlive(std::shared_ptr<std::atomic<bool>> alive, Poster poster) {
    return [alive = std::move(alive), poster = std::move(poster)](std::function<void()> work) {
        // The flag is read when the work runs, not when it is posted, and the shared pointer keeps
        // it valid after the client is gone.
        poster([alive, work = std::move(work)] {
            if (alive->load()) work();
        });
    };
}

void HttpClient::Send(HttpRequest request, Callback onDone) {
    // A reader that does no work on the worker thread: it only wraps the answer. The wrapped call
    // moves the response out, so it is good for one run.
    SendAndRead(std::move(request), [onDone = std::move(onDone)](HttpResponse response) {
        return std::function<void()>(
            [onDone, response = std::move(response)]() mutable { onDone(std::move(response)); });
    });
}

std::function<void()> HttpClient::ReadAnswer(const HttpRequest& request, const Reader& read,
                                             HttpResponse response) {
    // An exception leaving a worker's thread function would end the whole process. Here it costs
    // just this one answer.
    try {
        return read(std::move(response));
    } catch (const std::exception& e) {
        log::Error("HTTP {} {}: reading the answer failed: {}", request.method, LoggableUrl(request.url),
                   e.what());
        return {};
    }
}

std::string HttpClient::LoggableUrl(const std::string& url) {
    const auto schemeEnd = url.find("://");
    const std::size_t authorityStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    // The host part ends at the first '/', '?' or '#', or at the end of the text when there is
    // none.
    const auto pathStart = std::min(url.find_first_of("/?#", authorityStart), url.size());
    std::string authority = url.substr(authorityStart, pathStart - authorityStart);
    // Cuts up to the last '@', so "u@h" becomes "h" and a user part that itself contains '@' goes
    // completely.
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // Ends the path before query and fragment: "/p?q" is logged as "/p".
    const auto pathEnd = std::min(url.find_first_of("?#", pathStart), url.size());
    return url.substr(0, authorityStart) + authority + url.substr(pathStart, pathEnd - pathStart);
}

}  // namespace tt
