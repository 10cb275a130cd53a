#pragma once
// A save file on the device: "sav_" + prefix + ".bin" in the persistent data folder, with its
// backup "sav_" + prefix + ".bak" (the file as it was before the last successful save) and, when
// a file could not be read, that file kept as "sav_" + prefix + ".broken-<UTC time>.bin".
#include <filesystem>
#include <string>
#include <system_error>

#include "gamecore/saves/IFileWorker.h"

namespace tt {

class DeviceFileWorker : public IFileWorker {
public:
    static constexpr const char* NameFile = "sav";

    DeviceFileWorker(std::string namePrefix, std::filesystem::path folder);

    // Writes "<file>.tmp" through the engine's atomic writer; once it is on the disk, keeps the
    // current file as the backup, then the temporary file replaces the current one.
    bool SaveBytes(const Bytes& bytes, const std::string& originalJson, WriteDurability durability) override;
    Bytes ReadBytes() override;
    bool CheckSavesExist() override;
    std::optional<Bytes> ReadBackupBytes() override;
    std::string SetAsideBroken(const std::string& reason) override;
    const std::string& NamePrefix() const override { return namePrefix_; }
    std::string FilePath() const override { return path_.string(); }
    std::string BackupPath() const override { return backupPath_.string(); }

protected:
    // Puts `from` in the place of `to` in one step; tests override it to fail like a full or
    // vanished disk would.
    virtual std::error_code ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

private:
    void KeepCurrentAsBackup();

    std::string namePrefix_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path backupPath_;
    // A broken file that could not be moved aside must not become the backup.
    bool isCurrentBroken_ = false;
};

}  // namespace tt
