/*
 * Tests writing, reading and recovering save files in a real temporary folder. SaveBytes writes a
 * temporary file and renames it over the save, and the save that was there before becomes the
 * backup. ReadBytes and ReadBackupBytes read the two separately, and SetAsideBroken moves a
 * damaged save out of the way under a new name. Several workers on the same folder stand for a
 * restarted program or for a second kind of save.
 */
#include "gamecore/saves/DeviceFileWorker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tt {
namespace {
namespace fs = std::filesystem;

Bytes B(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are on disk when the
// function returns.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before being
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

class DeviceFileWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep test programs running side by side apart. The folder is
        // only cleared here and not created, so the first SaveBytes has to make it.
        folder = fs::temp_directory_path() / ("tt_saves_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// A disk that refuses the final rename, as a full or vanished disk would.
class FailingRenameWorker : public DeviceFileWorker {
public:
    using DeviceFileWorker::DeviceFileWorker;

protected:
    // Returns the error without touching the disk, so the finished temporary file is still there
    // and SaveBytes has to remove it.
    std::error_code ReplaceFile(const fs::path&, const fs::path&) override {
        return std::make_error_code(std::errc::no_space_on_device);
    }
};

TEST_F(DeviceFileWorkerTest, SaveReplacesTheFileAndKeepsThePreviousOneAsBackup) {
    DeviceFileWorker worker("pl", folder);
    EXPECT_FALSE(worker.CheckSavesExist());
    ASSERT_TRUE(worker.SaveBytes(B("first"), "{}", WriteDurability::kNameSynced));
    // The first save has no predecessor, so there is no backup yet.
    EXPECT_FALSE(worker.ReadBackupBytes().has_value());
    ASSERT_TRUE(worker.SaveBytes(B("second"), "{}", WriteDurability::kNameSynced));
    EXPECT_EQ(worker.ReadBytes(), B("second"));
    EXPECT_EQ(worker.ReadBackupBytes(), B("first"));
    ASSERT_TRUE(worker.SaveBytes(B("third"), "{}", WriteDurability::kNameSynced));
    // Only one generation is kept: after the third save the backup is "second" and "first" is
    // gone.
    EXPECT_EQ(worker.ReadBackupBytes(), B("second"));
    // Nothing temporary is left behind.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"sav_pl.bak", "sav_pl.bin"}));
}

TEST_F(DeviceFileWorkerTest, PrefixNamesTheFileSoTheTwoSavesNeverMeet) {
    DeviceFileWorker menu("mn", folder), player("pl", folder);
    ASSERT_TRUE(menu.SaveBytes(B("menu"), "", WriteDurability::kNameSynced));
    ASSERT_TRUE(player.SaveBytes(B("player"), "", WriteDurability::kNameSynced));
    EXPECT_EQ(ReadFile(folder / "sav_mn.bin"), B("menu"));
    EXPECT_EQ(ReadFile(folder / "sav_pl.bin"), B("player"));
}

TEST_F(DeviceFileWorkerTest, CrashBeforeTheRenameLeavesTheOldFileIntact) {
    DeviceFileWorker worker("pl", folder);
    ASSERT_TRUE(worker.SaveBytes(B("good old state"), "", WriteDurability::kNameSynced));
    // The process died after writing half of the temporary file.
    WriteFile(folder / "sav_pl.bin.tmp", "half a new st");
    // A new worker carries nothing over in memory, so it sees only what the crash left on disk.
    // The unfinished temporary file must be ignored when reading and replaced by the next save.
    DeviceFileWorker afterRestart("pl", folder);
    EXPECT_EQ(afterRestart.ReadBytes(), B("good old state"));
    ASSERT_TRUE(afterRestart.SaveBytes(B("new state"), "", WriteDurability::kNameSynced));
    EXPECT_EQ(afterRestart.ReadBytes(), B("new state"));
    EXPECT_FALSE(fs::exists(folder / "sav_pl.bin.tmp"));
}

TEST_F(DeviceFileWorkerTest, FailedRenameReportsFailureAndKeepsTheOldFile) {
    // The ordinary worker stores the old state, because the failing one could never complete a
    // save.
    ASSERT_TRUE(
        DeviceFileWorker("pl", folder).SaveBytes(B("good old state"), "", WriteDurability::kNameSynced));
    FailingRenameWorker worker("pl", folder);
    EXPECT_FALSE(worker.SaveBytes(B("new state"), "", WriteDurability::kNameSynced));
    EXPECT_EQ(worker.ReadBytes(), B("good old state"));
    EXPECT_FALSE(fs::exists(folder / "sav_pl.bin.tmp"));
    // A failed save may or may not have made a backup already; if there is one, it must hold the
    // old state.
    EXPECT_EQ(worker.ReadBackupBytes().value_or(B("good old state")), B("good old state"));
}

TEST_F(DeviceFileWorkerTest, UnwritableFolderReportsFailure) {
    fs::create_directories(folder.parent_path());
    // A plain file takes the folder's place, so neither the folder nor a file inside it can be
    // created.
    WriteFile(folder, "a file where the folder should be");
    DeviceFileWorker worker("pl", folder);
    EXPECT_FALSE(worker.SaveBytes(B("state"), "", WriteDurability::kNameSynced));
    fs::remove(folder);
}

TEST_F(DeviceFileWorkerTest, BrokenFileIsSetAsideAndTheBackupStaysReadable) {
    DeviceFileWorker worker("pl", folder);
    ASSERT_TRUE(worker.SaveBytes(B("good"), "", WriteDurability::kNameSynced));
    ASSERT_TRUE(worker.SaveBytes(B("garbled"), "", WriteDurability::kNameSynced));
    const std::string first = worker.SetAsideBroken("zip layer: not an archive");
    ASSERT_FALSE(first.empty());
    // The returned path leads to the damaged bytes, which are kept for later inspection and not
    // deleted.
    EXPECT_EQ(ReadFile(first), B("garbled"));
    EXPECT_EQ(fs::path(first).parent_path(), folder);
    EXPECT_TRUE(fs::path(first).filename().string().starts_with("sav_pl.broken-"));
    // The save itself is gone, but its backup still counts as a save to read.
    EXPECT_TRUE(worker.CheckSavesExist());
    // ReadBytes does not turn to the backup by itself; the caller has to ask for it with
    // ReadBackupBytes.
    EXPECT_THROW(worker.ReadBytes(), std::runtime_error);
    EXPECT_EQ(worker.ReadBackupBytes(), B("good"));
    // Saving after the loss does not turn the good backup into nothing.
    ASSERT_TRUE(worker.SaveBytes(B("garbled again"), "", WriteDurability::kNameSynced));
    // With the save set aside there is no predecessor to turn into a backup, so the existing one
    // must be left alone.
    EXPECT_EQ(worker.ReadBackupBytes(), B("good"));
    // A second broken file in the same instant is kept beside the first, never over it.
    const std::string second = worker.SetAsideBroken("again");
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFile(first), B("garbled"));
    EXPECT_EQ(ReadFile(second), B("garbled again"));
}

TEST_F(DeviceFileWorkerTest, MissingFileReadsAsAnErrorNamingIt) {
    DeviceFileWorker worker("mn", folder);
    EXPECT_FALSE(worker.CheckSavesExist());
    EXPECT_FALSE(worker.ReadBackupBytes().has_value());
    // With nothing to move, the result is an empty path and not an exception.
    EXPECT_EQ(worker.SetAsideBroken("nothing there"), "");
    try {
        worker.ReadBytes();
        ADD_FAILURE() << "read a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("sav_mn.bin"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tt
