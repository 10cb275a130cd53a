/*
 * Keeps a queue of timed events and moves it to a service one batch at a time. Push appends; Tick
 * copies the oldest events into a request and marks them as in flight; Answered removes them on
 * success or schedules a retry on failure, then saves. The events stay in the queue while they are
 * being sent, so a save made at that moment still contains them. One mutex guards the queue and
 * its timing, and a second one puts file writes in order.
 */
#include "sdk/analytics/EventUploader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace tt {

using nlohmann::json;

// Held by shared_ptr so that an answer handler can test whether the uploader still exists. The
// fields above the mutex are set at construction and not changed afterwards, so they are read
// without it; `http` is a reference and must outlive the uploader's last Tick.
struct EventUploader::State {
    std::string name;
    Options options;
    HttpClient& http;
    BuildRequest buildRequest;
    Clock nowMs;

    // Guards everything below: pushes come from any thread, answers on the HTTP client's thread.
    mutable std::mutex mutex;
    std::condition_variable answered;
    std::mutex fileMutex;
    std::deque<QueuedEvent> events;
    std::size_t dropped = 0;
    bool dirty = false;

    // The first inFlight entries of `events` are the batch; pushes append behind them and trimming
    // starts after them. 0 means nothing is being sent.
    std::size_t inFlight = 0;  // events of the batch being sent (the oldest ones)
    bool sendSoon = false;
    std::int64_t nextAttemptMs = 0;
    std::int64_t retryDelayMs = 0;

    State(std::string n, Options o, HttpClient& h, BuildRequest b, Clock c)
        : name(std::move(n)),
          options(std::move(o)),
          http(h),
          buildRequest(std::move(b)),
          nowMs(std::move(c)) {}

    // With the mutex held: drops what is too old, then the oldest beyond the cap (never the batch in
    // flight: its answer removes it).
    void TrimLocked(std::int64_t now) {
        std::size_t removed = 0;
        // Stops at the first event young enough, since the queue runs from oldest to newest. An
        // event exactly maxAgeMs old is kept.
        while (events.size() > inFlight && now - events[inFlight].timeMs > options.maxAgeMs) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(inFlight));
            ++removed;
        }
        // With 25 in flight and 1001 queued against a cap of 1000, the event at index 25 goes. If
        // the whole queue is in flight, it may stay above the cap until the answer.
        while (events.size() > options.maxEvents && events.size() > inFlight) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(inFlight));
            ++removed;
        }
        if (removed == 0) return;
        dropped += removed;
        dirty = true;
        log::Warning("Analytics ({}): {} old event(s) dropped from the queue ({} in all)", name, removed,
                     dropped);
    }

    void Answered(const HttpResponse& response) {
        const std::int64_t answeredAt = nowMs();
        {
            std::lock_guard lock(mutex);
            const std::size_t sent = inFlight;
            inFlight = 0;
            dirty = true;
            if (response.Ok()) {
                // The batch is still exactly the first `sent` entries, because events pushed
                // during the send went to the back.
                events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(sent));
                retryDelayMs = 0;
                // A full batch sent: what waits behind it goes at once.
                const bool more = !events.empty() && sent == options.batchSize;
                // With a batch size of 25 and 30 queued, the first answer leaves 5 and the next
                // Tick may send them. That batch of 5 is not full, so whatever follows waits
                // sendIntervalMs.
                nextAttemptMs = more ? answeredAt : answeredAt + options.sendIntervalMs;
            } else {
                // With the defaults the delays run 2 s, 4 s, 8 s and so on to 256 s, then stay at
                // 300 s. A delay of 0 marks the first failure since a success.
                retryDelayMs =
                    retryDelayMs == 0 ? options.firstRetryMs : std::min(retryDelayMs * 2, options.maxRetryMs);
                nextAttemptMs = answeredAt + retryDelayMs;
                const std::string why =
                    response.error.empty() ? "status " + std::to_string(response.status) : response.error;
                log::Warning("Analytics ({}): {} event(s) not sent ({}); next try in {} s", name, sent, why,
                             static_cast<double>(retryDelayMs) / 1000.0);
            }
        }
        answered.notify_all();
        Save();
    }

    void Load() {
        if (options.queueFile.empty()) return;
        std::ifstream in(options.queueFile, std::ios::binary);
        if (!in) return;
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, broken JSON gives a discarded value, which is not an object
        // and so falls into the set-aside branch below.
        const json root = json::parse(text.str(), nullptr, false);
        const json* list = root.is_object() && root.contains("events") ? &root["events"] : nullptr;
        if (!list || !list->is_array()) {
            SetAside("it is not a queue of events");
            return;
        }
        for (const json& entry : *list) {
            if (!entry.is_object() || !entry.contains("t") || !entry["t"].is_number_integer() ||
                !entry.contains("e")) {
                SetAside("an entry has no time or no event");
                // Entries read before the bad one are dropped too, so the queue in memory matches
                // the empty start that was logged.
                events.clear();
                return;
            }
            events.push_back({entry["t"].get<std::int64_t>(), entry["e"]});
        }
        if (!events.empty())
            log::Info("Analytics ({}): {} event(s) from an earlier run wait to be sent", name, events.size());
    }

    void SetAside(const std::string& why) {
        std::error_code error;
        std::filesystem::path bad = options.queueFile;
        bad += ".bad";
        std::filesystem::rename(options.queueFile, bad, error);
        log::Warning("Analytics ({}): {}: {}; set aside as {}, the queue starts empty", name,
                     options.queueFile.string(), why, bad.string());
    }

    void Save() {
        if (options.queueFile.empty()) return;
        // One writer at a time: answers and Persist may save together.
        std::lock_guard writing(fileMutex);
        json list = json::array();
        {
            std::lock_guard lock(mutex);
            // Checked after fileMutex is taken: if an answer is being written, Persist first waits
            // for that write to end and then finds nothing left to do.
            if (!dirty) return;
            for (const QueuedEvent& event : events)
                list.push_back(json{{"t", event.timeMs}, {"e", event.item}});
            // Cleared under the same lock as the copy, so an event pushed during the write sets it
            // again and reaches the next save. The slow disk work below runs without the queue's
            // mutex, so Push is not held up by it.
            dirty = false;
        }
        std::error_code error;
        std::filesystem::create_directories(options.queueFile.parent_path(), error);
        const std::string failure = WriteFileAtomically(options.queueFile, json{{"events", list}}.dump());
        if (!failure.empty()) {
            log::Warning("Analytics ({}): the queue could not be kept: {}", name, failure);
            std::lock_guard lock(mutex);
            dirty = true;
        }
    }
};

EventUploader::EventUploader(std::string name, Options options, HttpClient& http, BuildRequest buildRequest,
                             Clock nowMs)
    : state_(std::make_shared<State>(std::move(name), std::move(options), http, std::move(buildRequest),
                                     std::move(nowMs))) {
    state_->Load();
    std::lock_guard lock(state_->mutex);
    state_->TrimLocked(state_->nowMs());
    // Events loaded from an earlier run may go out on the first Tick.
    state_->nextAttemptMs = state_->nowMs();
}

EventUploader::~EventUploader() = default;

void EventUploader::Push(json item) {
    const std::int64_t now = state_->nowMs();
    std::lock_guard lock(state_->mutex);
    state_->events.push_back({now, std::move(item)});
    state_->dirty = true;
    state_->TrimLocked(now);
}

void EventUploader::SendSoon() {
    std::lock_guard lock(state_->mutex);
    state_->sendSoon = true;
}

void EventUploader::Tick() {
    State& s = *state_;
    const std::int64_t now = s.nowMs();
    std::vector<QueuedEvent> batch;
    {
        std::lock_guard lock(s.mutex);
        if (s.inFlight > 0) return;
        const bool retrying = s.retryDelayMs > 0;
        // SendSoon skips the normal interval but not a retry delay; during one the flag stays set
        // and is used up by the Tick that finally goes ahead.
        if (now < s.nextAttemptMs && (retrying || !s.sendSoon)) return;
        s.TrimLocked(now);
        const std::size_t count = std::min(s.events.size(), s.options.batchSize);
        batch.assign(s.events.begin(), s.events.begin() + static_cast<std::ptrdiff_t>(count));
        // Marked before the lock is released, so trimming leaves the batch alone and an answer
        // that comes back at once finds the right count.
        s.inFlight = count;
        s.sendSoon = false;
        if (batch.empty()) {
            s.nextAttemptMs = now + s.options.sendIntervalMs;
            return;
        }
    }
    // A strong pointer here would keep the state alive for as long as the request; with a weak
    // one, an answer that arrives after the uploader is gone is ignored.
    std::weak_ptr<State> weak = state_;
    s.http.Send(s.buildRequest(batch), [weak](HttpResponse response) {
        const auto alive = weak.lock();
        if (alive) alive->Answered(response);
    });
}

void EventUploader::Persist(std::chrono::milliseconds waitForAnswer) {
    State& s = *state_;
    {
        // A batch on its way is either confirmed or kept, so it is neither lost nor sent twice.
        std::unique_lock lock(s.mutex);
        // On a timeout the batch is still in the queue, so the save below keeps it for a later
        // run.
        s.answered.wait_for(lock, waitForAnswer, [&] { return s.inFlight == 0; });
    }
    s.Save();
}

std::size_t EventUploader::Pending() const {
    std::lock_guard lock(state_->mutex);
    return state_->events.size();
}

std::size_t EventUploader::Dropped() const {
    std::lock_guard lock(state_->mutex);
    return state_->dropped;
}

std::int64_t EventUploader::RetryDelayMs() const {
    std::lock_guard lock(state_->mutex);
    return state_->retryDelayMs;
}

bool EventUploader::IsSending() const {
    std::lock_guard lock(state_->mutex);
    return state_->inFlight > 0;
}

}  // namespace tt
