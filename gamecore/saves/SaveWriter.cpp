/*
 * Writes queued saves on one background thread. mutex_ guards the queue, the flags and the
 * results, and is let go during the disk write, when isWriting_ stands for the job already taken
 * off the queue. queued_ wakes the thread for work or for stopping; idle_ wakes callers waiting
 * for everything to be written.
 */
#include "gamecore/saves/SaveWriter.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tt {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the thread cannot miss it between testing its condition and
        // falling asleep.
        isStopping_ = true;
    }
    queued_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::Queue(IFileWorker& file, Bytes bytes, std::string json, WriteDurability durability) {
    {
        std::lock_guard lock(mutex_);
        // A job being written has already left jobs_, so a newer save of that file gets a job of
        // its own.
        const auto waiting =
            std::find_if(jobs_.begin(), jobs_.end(), [&file](const Job& job) { return job.file == &file; });
        if (waiting != jobs_.end()) {
            waiting->bytes = std::move(bytes);
            waiting->json = std::move(json);
            if (durability == WriteDurability::kNameSynced) waiting->durability = durability;
            ++coalesced_;
            return;
        }
        jobs_.push_back(Job{&file, std::move(bytes), std::move(json), durability});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    queued_.notify_one();
}

bool SaveWriter::Drain(const IFileWorker* file) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !isWriting_; });
    if (!file)
        return std::all_of(lastWriteOk_.begin(), lastWriteOk_.end(),
                           [](const auto& last) { return last.second; });
    const auto last = lastWriteOk_.find(file);
    // A file with no recorded write counts as a success.
    return last == lastWriteOk_.end() || last->second;
}

void SaveWriter::Forget(const IFileWorker& file) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !isWriting_; });
    // Another file worker may later get the same address and must not inherit this result.
    lastWriteOk_.erase(&file);
}

std::uint64_t SaveWriter::Coalesced() const {
    std::lock_guard lock(mutex_);
    return coalesced_;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return !jobs_.empty() || isStopping_; });
        if (jobs_.empty()) return;  // stopping, and everything is written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        isWriting_ = true;
        lock.unlock();
        // Stays false when SaveBytes throws, so Drain reports the failure.
        bool ok = false;
        try {
            ok = job.file->SaveBytes(job.bytes, job.json, job.durability);
        } catch (const std::exception& e) {
            log::Error("Save file {} was not written: {}", job.file->FilePath(), e.what());
        }
        lock.lock();
        isWriting_ = false;
        lastWriteOk_[job.file] = ok;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace tt
