#pragma once
// The durable part of saving (write, fsync, rename) on a thread of its own, so that no frame waits
// on the disk. The main thread builds a save's bytes and queues them; the writer writes the queued
// saves one after the other, in the order they were queued. A newer save of a file replaces its
// older save while that one still waits in the queue (the older bytes are never written, and the
// write keeps its place in the order). Anything that must be on the disk before it goes on (a
// pause, a quit, a read of the file) calls Drain first.
//
// Failures are logged by the file stage, as without the writer; Drain tells the caller about them.
// The destructor drains the queue, so nothing queued is ever lost.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "gamecore/saves/IFileWorker.h"

namespace tt {

class SaveWriter {
public:
    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter();

    // Queues a save of `file`, which must outlive its writes (its owner drains before it goes).
    // A stronger durability asked by a replaced save is kept.
    void Queue(IFileWorker& file, Bytes bytes, std::string json, WriteDurability durability);
    // Waits until every queued save is written. Returns false when the last write of `file`
    // failed (null: the last write of any file).
    bool Drain(const IFileWorker* file = nullptr);
    // Drains, then forgets the file (its owner is going away).
    void Forget(const IFileWorker& file);
    // Saves replaced by newer ones before they were written.
    std::uint64_t Coalesced() const;

private:
    struct Job {
        IFileWorker* file = nullptr;
        Bytes bytes;
        std::string json;
        WriteDurability durability = WriteDurability::kContentSynced;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool isWriting_ = false;
    bool isStopping_ = false;
    // Whether the last write of each file succeeded.
    std::unordered_map<const IFileWorker*, bool> lastWriteOk_;
    std::uint64_t coalesced_ = 0;
    // Started with the first save.
    std::thread thread_;
};

}  // namespace tt
