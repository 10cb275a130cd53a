#pragma once
#include <optional>
#include <string>

#include "gamecore/saves/IEncodeProcessor.h"

namespace tt {

// The file stage of a save: "sav_" + prefix + ".bin" in the persistent data folder.
// Writes never leave a half-written file: temporary file, flush, sync, rename; the previous good
// file is kept as the backup. A file that cannot be read is set aside, never deleted.
class IFileWorker {
public:
    virtual ~IFileWorker() = default;
    // Returns false (and logs) when the file could not be written; the old file is then intact.
    virtual bool SaveBytes(const Bytes& bytes, const std::string& originalJson) = 0;
    virtual Bytes ReadBytes() = 0;
    virtual bool CheckSavesExist() = 0;
    // The last good file before the current one, when there is one.
    virtual std::optional<Bytes> ReadBackupBytes() = 0;
    // Moves the current file aside (kept for support) after it failed to decode; returns the new path.
    virtual std::string SetAsideBroken(const std::string& reason) = 0;
    virtual const std::string& NamePrefix() const = 0;
};

}  // namespace tt
