/*
 * Checks how SaveWorker and SaveWriter share the work when writing happens away from the thread
 * that asks for it. QueueSave takes the current values and returns at once, the writer passes them
 * to the file worker, and SaveAll or WaitForWrites waits for the result. A deliberately slow file
 * worker lets a test stop a write halfway and records what each write held. Its recorded lists are
 * read only after the writer has been drained, while the hold and writing flags are guarded by a
 * mutex.
 */
#include "gamecore/saves/SaveWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KernelTestSupport.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/saves/SaveZip.h"

namespace tt {
namespace {

struct Number final : ISaveable {
    int value = 0;
    void ProcessSave(SaveItemsGroup& group) override { group.GetItem("v", true)->SetValue(value); }
    void ProcessRestore(SaveItemsGroup& group) override { value = group.GetItem("v", true)->GetInt(); }
    // OnDisk looks up "n" and takes its first item, so this name and the single item have to match
    // it.
    std::string NameSaveGroup() const override { return "n"; }
    void FirstInitSave() override {}
};

// A disk that takes its time: every write waits `delay`, and, while `held`, until it is let go.
// Remembers what each write held and how durable it was asked to be.
class SlowFileWorker final : public IFileWorker {
public:
    // `inner_` is declared before `disk_` and so is initialised first: it copies the pointer
    // before `disk_` moves it away. Swapping the two members would hand `inner_` an empty pointer.
    SlowFileWorker(std::shared_ptr<test::MemoryDisk> disk, std::chrono::milliseconds delay)
        : inner_(disk, "pl"), disk_(std::move(disk)), delay_(delay) {}

    bool SaveBytes(const Bytes& bytes, const std::string& json, WriteDurability durability) override {
        std::unique_lock lock(mutex_);
        // Announced before the wait on `held_`, so WaitUntilWriting can return while the write is
        // still stopped here.
        isWriting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        // The lock is released during the sleep, so Hold, LetGo and WaitUntilWriting do not stall
        // for the length of the delay.
        lock.unlock();
        std::this_thread::sleep_for(delay_);
        lock.lock();
        isWriting_ = false;
        // The searched text `"value":"` is 9 characters long, so the number starts 9 past its
        // position, and stoi stops at the closing quote: `"value":"3"` gives 3. This relies on the
        // JSON being written without spaces.
        values.push_back(std::stoi(json.substr(json.find("\"value\":\"") + 9)));
        durabilities.push_back(durability);
        // A failing write is recorded in both lists but does not reach the inner disk.
        return fails ? false : inner_.SaveBytes(bytes, json, durability);
    }
    Bytes ReadBytes() override { return inner_.ReadBytes(); }
    bool CheckSavesExist() override { return inner_.CheckSavesExist(); }
    std::optional<Bytes> ReadBackupBytes() override { return inner_.ReadBackupBytes(); }
    std::string SetAsideBroken(const std::string& reason) override { return inner_.SetAsideBroken(reason); }
    const std::string& NamePrefix() const override { return inner_.NamePrefix(); }
    std::string FilePath() const override { return inner_.FilePath(); }
    std::string BackupPath() const override { return inner_.BackupPath(); }

    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    // Meant to follow Hold: a held write keeps the flag up, whereas a free one could start and
    // finish before this looks.
    void WaitUntilWriting() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return isWriting_; });
    }
    void LetGo() {
        std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }

    // Read once the writer is drained.
    std::vector<int> values;
    std::vector<WriteDurability> durabilities;
    // Changed by the tests before a save is queued or after waiting for one, not during a write.
    bool fails = false;

private:
    test::MemoryFileWorker inner_;
    std::shared_ptr<test::MemoryDisk> disk_;
    std::chrono::milliseconds delay_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool isWriting_ = false;
};

class SaveWriterTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so `disk`, `writer` and `number`
    // are ready to be passed on.
    explicit SaveWriterTest(std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        auto slow = std::make_unique<SlowFileWorker>(disk, delay);
        // Taken before the move, because `slow` is empty afterwards. The worker owns the object,
        // so this pointer is dead once `worker` is reset.
        file = slow.get();
        worker = std::make_unique<SaveWorker>(std::make_unique<test::PassThroughEncoder>(), std::move(slow),
                                              writer);
        worker->AddSaveable(number);
        worker->FirstInit();
    }
    int OnDisk() const {
        const SaveJson json = SaveJson::parse(save_zip::Unpack(disk->file.value(), "pl.json"));
        return std::stoi(json["n"][0]["value"].get<std::string>());
    }

    std::shared_ptr<test::MemoryDisk> disk = std::make_shared<test::MemoryDisk>();
    std::shared_ptr<SaveWriter> writer = std::make_shared<SaveWriter>();
    Number number;
    SlowFileWorker* file = nullptr;
    // Declared last and so destroyed first: its destructor finishes the queued write while the
    // writer, the disk and `number` still exist.
    std::unique_ptr<SaveWorker> worker;
};

TEST_F(SaveWriterTest, NewerSaveReplacesTheQueuedOneAndTheOrderHolds) {
    file->Hold();
    number.value = 1;
    ASSERT_TRUE(worker->QueueSave());
    // Without this wait the writer might not have picked up 1 yet; 2 would then replace it in the
    // queue and the list below would be shorter.
    file->WaitUntilWriting();  // 1 is being written, the disk holds it there
    number.value = 2;
    ASSERT_TRUE(worker->QueueSave());
    number.value = 3;
    ASSERT_TRUE(worker->QueueSave());      // replaces 2, still waiting
    EXPECT_FALSE(disk->file.has_value());  // nothing on the main thread waited for the disk
    file->LetGo();
    ASSERT_TRUE(worker->WaitForWrites());
    EXPECT_EQ(file->values, (std::vector<int>{1, 3}));
    // Only the save holding 2 was replaced. The 1 was already being written, and 3 went through.
    EXPECT_EQ(writer->Coalesced(), 1u);
    EXPECT_EQ(OnDisk(), 3);
    // Periodic saves leave the folder sync to the next write that needs it.
    EXPECT_EQ(file->durabilities.back(), WriteDurability::kContentSynced);
}

class SlowSaveWriterTest : public SaveWriterTest {
protected:
    SlowSaveWriterTest() : SaveWriterTest(std::chrono::milliseconds(30)) {}
};

TEST_F(SlowSaveWriterTest, QuitRightAfterAPeriodicSaveLeavesTheNewestSaveOnDisk) {
    number.value = 1;
    ASSERT_TRUE(worker->QueueSave());
    number.value = 2;
    ASSERT_TRUE(worker->QueueSave());
    number.value = 3;
    // Whether 1 or 2 reach the disk depends on timing, so the checks look only at the last write.
    // SaveAll also asks for the stronger durability, which a queued save leaves out.
    ASSERT_TRUE(worker->SaveAll());  // the quit's save waits for the slow disk
    EXPECT_EQ(OnDisk(), 3);
    EXPECT_EQ(file->values.back(), 3);
    EXPECT_EQ(file->durabilities.back(), WriteDurability::kNameSynced);
}

TEST_F(SlowSaveWriterTest, AWorkerGoingAwayFinishesItsQueuedWrite) {
    number.value = 5;
    ASSERT_TRUE(worker->QueueSave());
    // The worker is destroyed with its write still pending. The result is read through `disk`,
    // since `file` went away with the worker.
    worker.reset();
    EXPECT_EQ(OnDisk(), 5);
}

TEST_F(SlowSaveWriterTest, ReadingWaitsForTheQueuedWrite) {
    number.value = 8;
    ASSERT_TRUE(worker->QueueSave());
    // Changed after queueing, so an 8 read back shows two things: the values were taken when
    // QueueSave was called, and the read waited for the write.
    number.value = 0;
    worker->TryRestoreSaves(false);
    EXPECT_EQ(number.value, 8);
}

TEST_F(SaveWriterTest, FailedWriteIsReportedToWhoeverWaits) {
    test::LogCatcher logs;
    file->fails = true;
    number.value = 4;
    // True means only that the save was accepted.
    ASSERT_TRUE(worker->QueueSave());  // queued; the failure comes later
    EXPECT_FALSE(worker->WaitForWrites());
    EXPECT_FALSE(worker->SaveAll());
    file->fails = false;
    // An earlier failure does not stick: the next save writes the current value and reports
    // success.
    EXPECT_TRUE(worker->SaveAll());
    EXPECT_EQ(OnDisk(), 4);
}

}  // namespace
}  // namespace tt
