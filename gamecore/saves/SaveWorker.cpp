/*
 * Saves and restores the registered saveables as one file. On the way out the groups become JSON,
 * then a zip, then encoded bytes, which go to the writer thread or straight to the file worker. On
 * the way in the writer is drained first, the same layers are undone, the content is checked
 * against the rules, and the backup is tried when that fails. Saveables passed to AddSaveable must
 * be there before FirstInit, which is the one place that creates their groups.
 */
#include "gamecore/saves/SaveWorker.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Vitals.h"
#include "gamecore/saves/InvariantText.h"
#include "gamecore/saves/SaveZip.h"

namespace tt {

SaveWorker::SaveWorker(std::unique_ptr<IEncodeProcessor> encodeProcessor,
                       std::unique_ptr<IFileWorker> fileWorker, std::shared_ptr<SaveWriter> writer)
    : encodeProcessor_(std::move(encodeProcessor)),
      fileWorker_(std::move(fileWorker)),
      writer_(std::move(writer)) {
    tickTimeProcessor_.RegisterRunAction(TickSaveActionKey,
                                         [this](bool, int, bool, const ActionData&) { TickAllSave(); });
    tickTimeProcessor_.RunAfterTime(SavePeriodSeconds, TickSaveActionKey, true);
}

// The body runs before the members are destroyed, so fileWorker_ is still alive while Forget waits
// for its writes.
SaveWorker::~SaveWorker() {
    // The writer may still hold a write of this worker's file.
    if (writer_) writer_->Forget(*fileWorker_);
}

void SaveWorker::AddSaveable(ISaveable& saveable) {
    saveables_.push_back(&saveable);
}

// The saveable goes into root_ only, so FirstInit does not call FirstInitSave on it. Its group
// starts empty; TryRestoreSaves(true) can fill it from the file without loading the groups that
// are already restored.
void SaveWorker::AddRootSaveable(ISaveable& saveable) {
    root_.push_back(std::make_unique<SaveItemsGroup>(saveable));
}

void SaveWorker::RequireGroup(std::string group) {
    requiredGroups_.push_back(std::move(group));
}

void SaveWorker::RequireRange(std::string group, std::string key, std::int64_t min, std::int64_t max) {
    rangeRules_.push_back({std::move(group), std::move(key), min, max});
}

void SaveWorker::FirstInit() {
    if (isFirstInit_) return;
    // The groups must exist before the restore, which fills only what is in root_.
    for (ISaveable* saveable : saveables_) root_.push_back(std::make_unique<SaveItemsGroup>(*saveable));
    TryRestoreSaves(false);
    // By index: the restore may have registered more saveables (copies of entities).
    for (std::size_t i = 0; i < saveables_.size(); ++i) saveables_[i]->FirstInitSave();
    // Set last, so IsFirstInit still answers false to code that runs during the restore and the
    // FirstInitSave calls.
    isFirstInit_ = true;
}

void SaveWorker::TickFrame(std::uint64_t passedTime) {
    if (!isInit_) {
        // Marked before the call, so a tick arriving from inside FirstInit does not enter it
        // again.
        isInit_ = true;
        FirstInit();
    }
    tickTimeProcessor_.TickFrame(passedTime);
}

void SaveWorker::TickAllSave() {
    QueueSave();
}

std::string SaveWorker::BuildJson() {
    SaveJson file = SaveJson::object();
    for (const auto& group : root_) {
        // Save must come before FillArray, or the file would get the records of an earlier state.
        // Group names have to differ: a second group of the same name would replace the first
        // one's array.
        group->Save();
        SaveJson array;
        if (group->FillArray(array)) file[group->NameGroup()] = std::move(array);
    }
    // Text that is not valid UTF-8 (a name typed on some keyboard) is written with replacement
    // characters instead of making every later save fail.
    return file.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

std::pair<Bytes, std::string> SaveWorker::BuildStored() {
    std::string json = BuildJson();
    // The entry name comes from the prefix, "mn.json" for "mn", and ParseStored looks for that
    // same name.
    Bytes stored = encodeProcessor_->Encode(save_zip::Pack(NamePrefix() + ".json", json));
    return {std::move(stored), std::move(json)};
}

// The bytes are built on the calling thread in either case. With a writer and wait unset, true
// means only that the save is queued; without a writer the save is written here and wait changes
// nothing.
bool SaveWorker::Write(WriteDurability durability, bool wait) {
    std::pair<Bytes, std::string> stored;
    try {
        const vitals::WorkTimer timer("save");
        stored = BuildStored();
        if (writer_)
            writer_->Queue(*fileWorker_, std::move(stored.first), std::move(stored.second), durability);
    } catch (const std::exception& e) {
        log::Error("Save file {} was not written: {}", fileWorker_->FilePath(), e.what());
        return false;
    }
    if (writer_ && !wait) return true;
    // Time the main thread waits for the disk.
    const vitals::WorkTimer timer("save_wait");
    // The bytes are moved away only when there is a writer, so here they are still whole.
    if (!writer_) return fileWorker_->SaveBytes(stored.first, stored.second, durability);
    // This waits for the whole queue, other files' saves included, but the result is about this
    // file alone.
    return writer_->Drain(fileWorker_.get());
}

bool SaveWorker::WaitForWrites() {
    return !writer_ || writer_->Drain(fileWorker_.get());
}

bool SaveWorker::SaveAll() {
    return Write(WriteDurability::kNameSynced, true);
}

// A periodic save is repeated ten seconds later: its rename may wait for the next synced write.
bool SaveWorker::QueueSave() {
    return Write(WriteDurability::kContentSynced, false);
}

// Goes by the registered groups, not by the file. A member without a group is ignored, and the
// next save will not contain it; a group without a member keeps its records and its restored
// state.
void SaveWorker::RestoreFromJson(const SaveJson& file, bool isOnlyNotRestored) {
    for (const auto& group : root_) {
        const auto member = file.find(group->NameGroup());
        if (member != file.end() && member->is_array()) group->Restore(*member, isOnlyNotRestored);
    }
}

void SaveWorker::ParseStored(const Bytes& stored, SaveJson& out) {
    const std::string json = save_zip::Unpack(encodeProcessor_->Decode(stored), NamePrefix() + ".json");
    // Checked on the raw text, so a file nested too deeply is refused before any JSON value is
    // built from it.
    if (const std::string deep = json_limits::DepthProblem(json); !deep.empty())
        throw std::runtime_error("json: " + deep);
    try {
        out = SaveJson::parse(json);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("json: ") + e.what());
    }
    if (!out.is_object()) throw std::runtime_error("json: the save is not a JSON object");
    CheckUsable(out);
}

void SaveWorker::CheckUsable(const SaveJson& file) const {
    for (const auto& group : root_) {
        const auto member = file.find(group->NameGroup());
        if (member != file.end() && !member->is_array())
            throw std::runtime_error("damaged: group " + group->NameGroup() + " is not a list");
    }
    for (const std::string& group : requiredGroups_) {
        if (!file.contains(group)) throw std::runtime_error("damaged: group " + group + " is missing");
    }
    for (const RangeRule& rule : rangeRules_) {
        const auto member = file.find(rule.group);
        if (member == file.end() || !member->is_array()) continue;
        // The scan goes on after a match, so a key that occurs twice is checked both times.
        for (const SaveJson& record : *member) {
            if (!record.is_object()) continue;
            const auto key = record.find(SaveItemsGroup::Key);
            const auto value = record.find(SaveItemsGroup::Value);
            if (key == record.end() || *key != rule.key || value == record.end() || !value->is_string())
                continue;
            const auto number = invariant::ParseInt64(value->get_ref<const std::string&>());
            // Both ends are allowed: with the range 1..50, "50" passes and "51" makes the whole
            // file damaged. A text that gives no number passes.
            if (number && (*number < rule.min || *number > rule.max))
                throw std::runtime_error("damaged: group " + rule.group + ", item " + rule.key + ": " +
                                         std::to_string(*number) + " is outside " + std::to_string(rule.min) +
                                         ".." + std::to_string(rule.max));
        }
    }
}

// Use out only after true: a save that parses but breaks a rule has already been put into it when
// the check throws.
bool SaveWorker::ReadUsable(SaveJson& out) {
    // What is read must be what was last saved.
    if (writer_) writer_->Drain();
    if (!fileWorker_->CheckSavesExist()) return false;
    const std::string file = fileWorker_->FilePath();
    std::string failure;
    try {
        ParseStored(fileWorker_->ReadBytes(), out);
        // The main file is readable again, so losing it later is worth a new warning.
        isOnBackup_ = false;
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Set aside before anything is saved again, so that the backup keeps the last good file.
    // Nothing to set aside means the file is missing and only its backup is left.
    const std::string asidePath = fileWorker_->SetAsideBroken(failure);
    const bool missing = asidePath.empty();
    if (!missing) log::Error("Save file {} cannot be read ({}); kept aside as {}", file, failure, asidePath);
    // Stays empty when the read throws, so an unreadable backup ends the same way as an absent
    // one.
    std::optional<Bytes> backup;
    try {
        backup = fileWorker_->ReadBackupBytes();
    } catch (const std::exception& e) {
        log::Error("Backup {} cannot be read: {}", fileWorker_->BackupPath(), e.what());
    }
    if (!backup) {
        log::Error("Save file {}: {}; no backup to fall back to, starting from the defaults", file,
                   missing ? failure : "broken");
        return false;
    }
    try {
        ParseStored(*backup, out);
    } catch (const std::exception& e) {
        log::Error("Backup {} cannot be read either ({}); starting from the defaults",
                   fileWorker_->BackupPath(), e.what());
        return false;
    }
    // A broken file warns on the read that sets it aside. If it is read again before a new save,
    // the file is missing and isOnBackup_ is set, so the same fallback stays quiet.
    if (!(missing && isOnBackup_))
        log::Warning("Save file {}{}: restored from its backup {}", file, missing ? " is missing" : "",
                     fileWorker_->BackupPath());
    isOnBackup_ = true;
    return true;
}

void SaveWorker::TryRestoreSaves(bool isOnlyNotRestored) {
    // A saveable may ask for a restore while it is being restored itself; that inner call returns
    // without reading.
    if (isRestoreProcess_) return;
    isRestoreProcess_ = true;
    // Cleared on every way out, also when something below throws.
    struct ClearMark {
        bool& mark;
        ~ClearMark() { mark = false; }
    } clearMark{isRestoreProcess_};

    SaveJson file;
    if (!ReadUsable(file)) return;
    RestoreFromJson(file, isOnlyNotRestored);
    // Cleared before the event, so handlers see the restore as finished and can start another one.
    isRestoreProcess_ = false;
    onAllRestore.Invoke();
}

}  // namespace tt
