#pragma once
// Sends the events of one analytics service in batches, keeping those not yet sent in a file so that
// events made offline, or before a crash or a kill, go out on a later run.
//
// Contract:
// - Push may be called from any thread, Tick and Persist from one (the main thread); answers may
//   arrive on any thread (the platform takes them on the HTTP client's own).
// - The queue holds at most `maxEvents` events no older than `maxAgeMs`; when a push goes past the cap
//   the oldest are dropped first, and every drop is counted in the log.
// - A batch of at most `batchSize` of the oldest events is sent every `sendIntervalMs`, or at the next
//   Tick after SendSoon. An event leaves the queue only when its batch was answered with 2xx, so a
//   failed send loses nothing; one batch is in flight at a time.
// - After a failed send the next attempt waits `firstRetryMs`, doubling after each further failure up
//   to `maxRetryMs`; a success resets the delay (and sends the next batch at once when one waits).
// - The file is rewritten atomically after each answer and by Persist (quit, background), which
//   first waits a little for a batch in flight, so that a quit neither loses it nor sends it twice;
//   a file that cannot be read is set aside as <file>.bad and the queue starts empty.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/net/HttpClient.h"

namespace tt {

class EventUploader {
public:
    struct Options {
        std::filesystem::path queueFile;  // empty = kept in memory only
        std::size_t maxEvents = 1000;
        std::int64_t maxAgeMs = 72LL * 3600 * 1000;
        std::size_t batchSize = 25;
        std::int64_t sendIntervalMs = 10000;
        std::int64_t firstRetryMs = 2000;
        std::int64_t maxRetryMs = 5LL * 60 * 1000;
    };
    struct QueuedEvent {
        std::int64_t timeMs = 0;  // when it was pushed
        nlohmann::json item;
    };
    // Builds the request that carries a batch (oldest first).
    using BuildRequest = std::function<HttpRequest(const std::vector<QueuedEvent>& batch)>;
    using Clock = std::function<std::int64_t()>;

    // `name` names the service in the log.
    EventUploader(std::string name, Options options, HttpClient& http, BuildRequest buildRequest,
                  Clock nowMs);
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    void Push(nlohmann::json item);
    // The next Tick sends, unless a retry delay is running.
    void SendSoon();
    void Tick();
    void Persist(std::chrono::milliseconds waitForAnswer = std::chrono::milliseconds(0));

    std::size_t Pending() const;
    std::size_t Dropped() const;
    // The wait before the next attempt after the last failure; 0 after a success.
    std::int64_t RetryDelayMs() const;
    bool IsSending() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace tt
