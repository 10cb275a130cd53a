/*
 * Exercises the parts that touch the system: saved settings, atomic file writes, data folders and
 * application state. The file tests work in fresh temporary folders and read results back from
 * disk. Paths and Application keep their state in static members, so those tests put it back
 * before they end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Paths.h"
#include "engine/core/StoredSettings.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// One per process: test runs of other clones on the same machine use the same temporary folder.
fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    // Clears leftovers, also within one test: the Paths test asks for "paths" twice and the second
    // call wipes what the first one held.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StoredSettings, KeepsTypedValuesAcrossASaveAndReload) {
    // The "nested" folder does not exist yet, so Save has to create it.
    const fs::path file = FreshDir("stored") / "nested" / "s.json";
    {
        StoredSettings s(file);
        s.SetString("fetch_locale_time", "1700000000");
        // Larger than 32 bits can hold, so a narrower integer anywhere on the way would show.
        s.SetInt("count", 9'000'000'000);
        s.SetFloat("volume", 0.25);
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
        EXPECT_FALSE(fs::exists(file)) << "nothing is written before Save";
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
    // The first object is gone by now, so these values can only come from the file.
    StoredSettings s(file);
    EXPECT_EQ(s.GetString("fetch_locale_time"), "1700000000");
    EXPECT_EQ(s.GetInt("count"), 9'000'000'000);
    EXPECT_EQ(s.GetFloat("volume"), 0.25);
    EXPECT_FALSE(s.HasKey("gone"));
    // Another type than stored gives the fallback; whole numbers read as fractions.
    EXPECT_EQ(s.GetInt("volume", -1), -1);
    EXPECT_EQ(s.GetString("count", "none"), "none");
    EXPECT_EQ(s.GetFloat("count"), 9e9);
}

TEST(StoredSettings, SetsABrokenFileAsideInsteadOfLosingIt) {
    const fs::path dir = FreshDir("stored-broken");
    // An object cut short, valid JSON that is not an object, and an empty file all count as
    // broken.
    for (const char* content : {"{\"a\": 1", "[1, 2]", ""}) {
        const fs::path file = dir / "s.json";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before StoredSettings opens the file.
        std::ofstream(file) << content;
        StoredSettings s(file);
        EXPECT_FALSE(s.HasKey("a")) << content;
        EXPECT_EQ(Read(dir / "s.json.bad"), content);
        s.SetInt("a", 2);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(StoredSettings(file).GetInt("a"), 2);
        // Otherwise the next round could find this round's copy and pass without making its own.
        fs::remove(dir / "s.json.bad");
    }
}

TEST(AtomicFile, ReportsAFailureAndKeepsTheOldFile) {
    const fs::path dir = FreshDir("atomic");
    // An empty string means success; a failure returns its message.
    EXPECT_EQ(WriteFileAtomically(dir / "f", "old"), "");
    // The new content goes to "f.tmp" first, so the write fails there before "f" is touched.
    fs::create_directory(dir / "f.tmp");  // the temporary name is taken by a folder
    const std::string error = WriteFileAtomically(dir / "f", "new");
    EXPECT_NE(error.find("f.tmp"), std::string::npos) << error;
    EXPECT_EQ(Read(dir / "f"), "old");
}

TEST(Paths, DataDirHoldsBothFoldersAndEmptyGoesBackToTheDefaults) {
    const fs::path dir = FreshDir("paths") / "data";
    Paths::SetDataDir(dir);
    EXPECT_EQ(Paths::PersistentDataPath(), fs::absolute(dir));
    EXPECT_EQ(Paths::TemporaryCachePath(), fs::absolute(dir) / "cache");
    Paths::CreateFolders();
    EXPECT_TRUE(fs::is_directory(Paths::TemporaryCachePath()));

    // Copied into a string because setenv may invalidate the pointer from getenv; it is needed
    // below to restore the variable.
    const std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/somewhere", 1);
    Paths::SetDataDir({});
    EXPECT_EQ(Paths::PersistentDataPath(), fs::path("/somewhere/trinket-trove"));
    if (xdg.empty()) {
        unsetenv("XDG_DATA_HOME");
    } else {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    }

    // A plain file as the data directory: no folder can be created beneath it, so CreateFolders
    // must throw.
    const fs::path file = FreshDir("paths") / "file";
    std::ofstream(file) << "x";
    Paths::SetDataDir(file);
    EXPECT_THROW(Paths::CreateFolders(), std::runtime_error);
    Paths::SetDataDir({});
}

TEST(Application, SafeAreaComesFromTheInsetsAndNotificationsFireOnChangesOnly) {
    Application::Reset();
    // The origin is at the bottom left: x = 10 and y = 40 from the left and bottom insets, width
    // 720 - 10 - 20 = 690, height 1280 - 80 - 40 = 1160.
    Application::SetScreen({720, 1280}, {.top = 80, .bottom = 40, .left = 10, .right = 20}, 0);
    EXPECT_EQ(Application::SafeArea(), (Rect{10, 40, 690, 1160}));
    EXPECT_EQ(Application::RefreshRate(), 60) << "unknown rates read as 60";
    // 100 - 80 - 40 would be -20, which is held at 0.
    Application::SetScreen({100, 100}, {.top = 80, .bottom = 40}, 75);
    EXPECT_EQ(Application::SafeArea().h, 0.f) << "insets larger than the screen leave nothing, not less";

    // Declared before the connections, so it outlives the handlers that write to it.
    std::vector<std::string> seen;
    ConnectionSet connections;
    connections.Add(Application::onPause.Subscribe([&](bool p) { seen.push_back(p ? "pause" : "resume"); }));
    connections.Add(Application::onQuit.Subscribe([&] { seen.push_back("quit"); }));
    Application::NotifyPause(true);
    // Repeats the current state, so no second "pause" is seen; the repeated quit below is silent
    // in the same way.
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::NotifyQuit();
    Application::NotifyQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::Reset();
}

}  // namespace
}  // namespace tt
