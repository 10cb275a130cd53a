#pragma once
// One save file: the saveables registered with it, one group each, written all together every
// 10 seconds of game clock and on pause, and read back on the first tick and on resume.
// The file is the JSON of all groups, zipped, then passed to the cipher and file stages.
// With a SaveWriter the main thread only builds the bytes of the periodic saves; the writer's
// thread puts them on the disk. Pauses, quits and reads wait until the writes are done.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/model/impl/IPausable.h"
#include "gamecore/model/impl/ISaveable.h"
#include "gamecore/model/impl/ITick.h"
#include "gamecore/saves/IEncodeProcessor.h"
#include "gamecore/saves/IFileWorker.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWriter.h"

namespace tt {

class SaveWorker final : public ITick, public IPausable {
public:
    static constexpr std::uint8_t TickSaveActionKey = 55;
    static constexpr float SavePeriodSeconds = 10;

    // Without a writer every save is written on the calling thread.
    SaveWorker(std::unique_ptr<IEncodeProcessor> encodeProcessor, std::unique_ptr<IFileWorker> fileWorker,
               std::shared_ptr<SaveWriter> writer = nullptr);
    ~SaveWorker() override;
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    // Its group is created by FirstInit.
    void AddSaveable(ISaveable& saveable);
    // Its group is created at once (for saveables registered after FirstInit).
    void AddRootSaveable(ISaveable& saveable);

    // What a usable file holds. A file that breaks one of these rules is damaged: set aside and
    // replaced by the backup like a file that cannot be decoded, so the backup keeps the good state.
    // The group is in every file of this kind (its owner always writes records).
    void RequireGroup(std::string group);
    // The item, when present and a whole number, lies within [min, max]. (A value that is no whole
    // number is a wrong-typed item: the group logs it and only that item falls back.)
    void RequireRange(std::string group, std::string key, std::int64_t min, std::int64_t max);

    // Once: a group per saveable, the restore, then FirstInitSave on every saveable.
    void FirstInit();
    // The first call runs FirstInit; every call ticks the periodic save.
    void TickFrame(std::uint64_t passedTime) override;
    // Writes every group into the file and waits until it is on the disk (with its new name).
    // Returns false when the file could not be written.
    bool SaveAll();
    // The periodic save: builds the bytes and queues them on the writer (or writes them at once
    // without one). Returns false when the bytes could not be built, or, written at once, when
    // the file could not be written; a queued write that fails is logged by the file stage.
    bool QueueSave();
    // Waits until the saves queued so far are on the disk; false when the last write failed.
    bool WaitForWrites();
    // Reads the file (or, when it cannot be read, the backup) into the groups; raises onAllRestore
    // after every complete read. A file that cannot be read is set aside and never read again.
    void TryRestoreSaves(bool isOnlyNotRestored);

    void PauseState() override { SaveAll(); }
    void RestoreState(std::int64_t) override {}

    Event<> onAllRestore;

    const std::string& NamePrefix() const { return fileWorker_->NamePrefix(); }
    // The file's JSON as the next save would write it (for tools and tests).
    std::string BuildJson();
    bool IsFirstInit() const { return isFirstInit_; }
    bool IsRestoreProcess() const { return isRestoreProcess_; }
    const std::vector<std::unique_ptr<SaveItemsGroup>>& Root() const { return root_; }
    TickTimeProcessor& TimeProcessor() { return tickTimeProcessor_; }

private:
    void TickAllSave();
    // The stored bytes of every group, with the JSON they hold; throws on failure.
    std::pair<Bytes, std::string> BuildStored();
    bool Write(WriteDurability durability, bool wait);
    // The groups' JSON from stored bytes; throws naming the layer that failed.
    void ParseStored(const Bytes& stored, SaveJson& out);
    // A readable copy: the file, or the backup when the file is broken (set aside) or missing.
    bool ReadUsable(SaveJson& out);
    void RestoreFromJson(const SaveJson& file, bool isOnlyNotRestored);
    // Throws "damaged: ..." naming the group, key and value when the file breaks a rule above.
    void CheckUsable(const SaveJson& file) const;

    struct RangeRule {
        std::string group;
        std::string key;
        std::int64_t min;
        std::int64_t max;
    };

    std::vector<std::unique_ptr<SaveItemsGroup>> root_;
    std::vector<ISaveable*> saveables_;
    std::vector<std::string> requiredGroups_;
    std::vector<RangeRule> rangeRules_;
    std::unique_ptr<IEncodeProcessor> encodeProcessor_;
    std::unique_ptr<IFileWorker> fileWorker_;
    std::shared_ptr<SaveWriter> writer_;
    TickTimeProcessor tickTimeProcessor_{0, false};
    bool isInit_ = false;
    bool isFirstInit_ = false;
    bool isRestoreProcess_ = false;
    // The backup stands in for a file that was set aside; later reads of it need no new warning.
    bool isOnBackup_ = false;
};

}  // namespace tt
