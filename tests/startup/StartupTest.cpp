// The start of the real program, headless: offline on packaged data, with the service emulator
// serving configuration, texts and time, and again after the emulator has stopped.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/common/ProgramRun.h"
#include "tests/common/TempFolder.h"
#include "tests/online/EmulatorProcess.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test has a temporary folder of its own, and the game runs as a separate process with its
// data folder inside it. Several Play calls in one test therefore act as restarts on one device:
// whatever a run leaves in the data folder is there for the next one.
class StartupTest : public ::testing::Test {
protected:
    fs::path Data() const { return dir / "data"; }

    // Runs the game; its output (the log) goes to run.log, which Log() returns.
    void Play(int frames, const fs::path& settings = {}) {
        std::string command = std::string(GAME_PATH) + " --headless --fixed-dt 16 --frames " +
                              std::to_string(frames) + " --data-dir " + Data().string();
        // An empty path leaves the option out altogether, so that run is given no service address
        // by the test.
        if (!settings.empty()) command += " --settings " + settings.string();
        // The redirection empties run.log first, so Log and Logged see the latest run alone. A
        // failed assertion here leaves Play but not the test, which goes on to its own checks.
        ASSERT_EQ(std::system((command + " >" + (dir / "run.log").string() + " 2>&1").c_str()), 0) << Log();
    }
    std::string Log() const { return testing_support::ReadFile(dir / "run.log"); }
    json PlayerSave() {
        const fs::path out = dir / "pl.json";
        const std::string command =
            std::string(SAVETOOL_PATH) + " decode " + (Data() / "sav_pl.bin").string() + " >" + out.string();
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out);
        return json::parse(in);
    }
    // Takes the first item with the key count_hearts in any group of the decoded save, and gives
    // its value as text, so tests compare with "5" and not with a number. A save without the item
    // gives "none", which fails such a comparison readably.
    std::string Hearts() {
        const json save = PlayerSave();
        for (const auto& [group, items] : save.items()) {
            for (const auto& item : items) {
                if (item.value("key", "") == "count_hearts") return item.at("value").get<std::string>();
            }
        }
        return "none";
    }
    // Settings naming the emulator for the given services.
    fs::path Settings(const std::string& url, bool config, bool texts, bool time) {
        // A service whose flag is off gets no entry at all. With all three off the file holds an
        // empty services object.
        json services = json::object();
        if (config) services["remoteConfig"]["url"] = url;
        if (texts) services["database"]["url"] = url;
        if (time) services["time"]["url"] = url + "/getTime";
        fs::path file = dir / "settings.json";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before a game is started with it.
        std::ofstream(file) << json{{"services", services}}.dump();
        return file;
    }
    // A new player on the same device: the saves go, what the services left stays.
    void ForgetThePlayer() {
        // The backups go together with the saves, so neither copy of the old player remains.
        // Removing a name that does not exist is no error.
        for (const char* name : {"sav_mn.bin", "sav_mn.bak", "sav_pl.bin", "sav_pl.bak"})
            fs::remove(Data() / name);
    }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

    testing_support::TempFolder folder{"startup"};
    // Initialised from folder, so it has to stay declared after it.
    const fs::path dir = folder.Path();
};

TEST_F(StartupTest, OfflineRunStartsOnPackagedDataAndLeavesBothSaves) {
    Play(700);
    EXPECT_TRUE(fs::exists(Data() / "sav_mn.bin"));
    EXPECT_TRUE(fs::exists(Data() / "sav_pl.bin"));
    EXPECT_EQ(Hearts(), "5");
    EXPECT_TRUE(Logged("no service address, the packaged records stay")) << Log();
    EXPECT_TRUE(Logged("Texts in use: the packaged table")) << Log();
    EXPECT_TRUE(Logged("Loading done")) << Log();
}

TEST_F(StartupTest, RemoteHeartsServeNewPlayersAndStayAfterTheServiceStops) {
    // 7 differs from the packaged 5, so the hearts in a new save tell which configuration was
    // used.
    std::ofstream(dir / "remote.json") << R"({"maxCountHeart_hid": "7"})";
    {
        testing_support::EmulatorProcess emulator({"--remote-config", (dir / "remote.json").string()});
        Play(120, Settings(emulator.Url(), true, false, true));
        EXPECT_EQ(Hearts(), "7") << Log();
        const fs::path settings = Settings(emulator.Url(), true, false, true);
        emulator.Stop();
        // Hearts are read from the save, so the old player has to go: otherwise the 7 could be
        // left from the first run instead of coming from the stored values.
        ForgetThePlayer();
        Play(120, settings);
    }
    EXPECT_EQ(Hearts(), "7") << Log();

    // Without the values the service left, the packaged ones.
    ForgetThePlayer();
    fs::remove(Data() / "remote_config_values.json");
    Play(120);
    EXPECT_EQ(Hearts(), "5") << Log();
}

TEST_F(StartupTest, ServedTextsReplaceThePackagedOnesAndServeFromTheCacheOffline) {
    std::ifstream packaged(fs::path(TT_ASSETS_DIR) / "texts/texts.json");
    json table = json::parse(packaged);
    // Both languages get the same new name, so the expected log line is the same whichever of the
    // two the game picks.
    table["dataLang"]["en"]["app_name"] = "Trinket Trove Served";
    table["dataLang"]["ru"]["app_name"] = "Trinket Trove Served";
    std::ofstream(dir / "texts.json") << table.dump();
    {
        testing_support::EmulatorProcess emulator({"--texts", (dir / "texts.json").string()});
        Play(120, Settings(emulator.Url(), false, true, false));
    }
    EXPECT_TRUE(Logged("Texts in use: the downloaded table (\"Trinket Trove Served\")")) << Log();
    EXPECT_TRUE(fs::exists(Data() / "cache.locale"));

    // This run gets no settings, so the served name can come only from what the first run left in
    // the data folder.
    Play(120);
    EXPECT_TRUE(Logged("Texts in use: the downloaded table (\"Trinket Trove Served\")")) << Log();
}

TEST_F(StartupTest, NewPlayerStartsInTheFirstLevelAndAPlayerWhoPassedItOnTheHomeScreen) {
    Play(60);
    EXPECT_TRUE(Logged("First screen: MainGame")) << Log();

    // The introductory level passed, as the level flow records it.
    const fs::path edited = dir / "edited.json";
    const std::string decode =
        std::string(SAVETOOL_PATH) + " decode --raw " + (Data() / "sav_pl.bin").string();
    std::string raw;
    {
        // The pipe is closed at the end of this block. The buffer has no terminating zero, so each
        // piece is appended with the length that was read.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(decode.c_str(), "r"), ::pclose);
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) raw.append(buffer, n);
    }
    // The raw text is edited in place, so the rest of the save stays as it was. The match is
    // exact, with no spaces around the punctuation.
    const std::string from = R"("zero_level_passed","value":"False")";
    const std::size_t at = raw.find(from);
    ASSERT_NE(at, std::string::npos) << raw;
    raw.replace(at, from.size(), R"("zero_level_passed","value":"True")");
    std::ofstream(edited) << raw;
    ASSERT_EQ(std::system((std::string(SAVETOOL_PATH) + " encode " + edited.string() + " " +
                           (Data() / "sav_pl.bin").string() + " >/dev/null")
                              .c_str()),
              0);

    Play(60);
    EXPECT_TRUE(Logged("First screen: SelectLevel")) << Log();
    EXPECT_FALSE(Logged("error")) << Log();
}

}  // namespace
}  // namespace tt
