#pragma once
#include <optional>
#include <string>

#include "engine/core/AtomicFile.h"
#include "gamecore/saves/IEncodeProcessor.h"

namespace tt {

// The file stage of a save: "sav_" + prefix + ".bin" in the persistent data folder.
// Writes never leave a half-written file: temporary file, flush, sync, rename; the previous good
// file is kept as the backup. A file that cannot be read is set aside, never deleted.
//
// Reading with recovery: when CheckSavesExist, ReadBytes and decode; if that fails (ReadBytes
// throws, or a later layer cannot decode the bytes), SetAsideBroken and try ReadBackupBytes.
// Set a broken file aside before the next save, so that the backup keeps the last good file.
class IFileWorker {
public:
    virtual ~IFileWorker() = default;
    // Returns false (and logs) when the file could not be written; the old file is then intact.
    // Called on the save writer's thread (SaveWriter) while the file has a write queued, and on
    // the main thread otherwise; the other members run on the main thread only when no write of
    // the file is queued (the save worker waits for its writes before it reads).
    virtual bool SaveBytes(const Bytes& bytes, const std::string& originalJson,
                           WriteDurability durability) = 0;
    // The whole save file; throws std::runtime_error naming the file when it is missing or unreadable.
    virtual Bytes ReadBytes() = 0;
    // True when the save or its backup exists: a save that was lost while its backup survived
    // still goes through the read and the fall-back to the backup.
    virtual bool CheckSavesExist() = 0;
    // The last good file before the current one, when there is one.
    virtual std::optional<Bytes> ReadBackupBytes() = 0;
    // Moves the current file aside (kept for support) after it failed to decode; returns the new
    // path, or an empty text when there was no file to move.
    virtual std::string SetAsideBroken(const std::string& reason) = 0;
    virtual const std::string& NamePrefix() const = 0;
    // For log lines: where the save and its backup live.
    virtual std::string FilePath() const = 0;
    virtual std::string BackupPath() const = 0;
};

}  // namespace tt
