// The player file a headless run of the game leaves: its groups in the order of the player's
// set-up, and a second run that restores them (here after savetool rewrote some values).
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

class PlayerFileTest : public ::testing::Test {
protected:
    PlayerFileTest() {
        dir = std::filesystem::temp_directory_path() / ("tt-playerfile-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~PlayerFileTest() override { std::filesystem::remove_all(dir); }

    // Standard output goes to `out` (the log file when none), standard error to the log file.
    int Run(const std::string& command, std::filesystem::path out = {}) {
        const std::filesystem::path log = dir / "out.txt";
        if (out.empty()) out = log;
        return std::system((command + " >>" + out.string() + " 2>>" + log.string()).c_str());
    }
    void Play(int frames) {
        ASSERT_EQ(Run(std::string(GAME_PATH) + " --headless --frames " + std::to_string(frames) +
                      " --fixed-dt 16 --data-dir " + (dir / "data").string()),
                  0);
    }
    ordered_json Decode() {
        const auto json = dir / "pl.json";
        std::filesystem::remove(json);
        EXPECT_EQ(Run(std::string(SAVETOOL_PATH) + " decode " + (dir / "data" / "sav_pl.bin").string(), json),
                  0);
        std::ifstream in(json);
        return ordered_json::parse(in);
    }
    void Encode(const ordered_json& file) {
        const auto json = dir / "edited.json";
        std::ofstream(json) << file.dump();
        ASSERT_EQ(Run(std::string(SAVETOOL_PATH) + " encode " + json.string() + " " +
                      (dir / "data" / "sav_pl.bin").string()),
                  0);
    }
    static std::string Value(const ordered_json& group, const std::string& key) {
        for (const auto& item : group) {
            if (item["key"] == key) return item["value"].get<std::string>();
        }
        return "<none>";
    }
    static void SetValue(ordered_json& group, const std::string& key, const std::string& value) {
        for (auto& item : group) {
            if (item["key"] == key) item["value"] = value;
        }
    }

    std::string Log() {
        std::ifstream in(dir / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int BrokenFiles() {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
            count += entry.path().filename().string().starts_with("sav_pl.broken-");
        return count;
    }

    std::filesystem::path dir;
};

TEST_F(PlayerFileTest, HoldsEveryGroupInOrderAndASecondRunRestoresThem) {
    Play(30);
    ordered_json file = Decode();
    std::vector<std::string> groups;
    for (const auto& [name, group] : file.items()) groups.push_back(name);
    EXPECT_EQ(groups,
              (std::vector<std::string>{
                  "player",      "tick_3344",   "currency",    "entity_664321", "entity_9001", "entity_9002",
                  "entity_9003", "entity_9004", "entity_9005", "entity_9006",   "entity_9007", "entity_9008",
                  "entity_9009", "entity_7001", "entity_6001", "tick_6001",     "entity_2001", "tick_2001",
                  "entity_5001", "tick_5001",   "entity_4001", "entity_3001",   "tick_3001",   "entity_3002",
                  "tick_3002",   "shop"}));
    EXPECT_EQ(Value(file["entity_6001"], "count_hearts"), "5");
    EXPECT_EQ(Value(file["entity_664321"], "sound"), "1");
    EXPECT_EQ(Value(file["entity_5001"], "install"), "True");

    SetValue(file["entity_6001"], "level_index", "4");
    SetValue(file["entity_6001"], "zero_level_passed", "True");
    SetValue(file["entity_664321"], "music", "0.25");
    SetValue(file["player"], "name", "Edited");
    Encode(file);

    Play(30);
    const ordered_json again = Decode();
    EXPECT_EQ(Value(again["player"], "cnt_e_gme"), "2");
    EXPECT_EQ(Value(again["player"], "name"), "Edited");
    EXPECT_EQ(Value(again["entity_6001"], "level_index"), "4");
    EXPECT_EQ(Value(again["entity_6001"], "zero_level_passed"), "True");
    EXPECT_EQ(Value(again["entity_664321"], "music"), "0.25");
    // The balances come back as they were saved: the starting coins are not added twice.
    const std::string coins = Value(again["currency"], "1000");
    EXPECT_NE(coins.find("_300_"), std::string::npos) << coins;
    EXPECT_EQ(Value(again["currency"], "1000_lvl"), "0");
}

// A file that decodes but holds a value out of range, or not the groups of a player file, is damaged
// like one that cannot be decoded: set aside, the backup restored, and the backup stays the good state.
TEST_F(PlayerFileTest, UnusableFileIsSetAsideAndTheBackupRestored) {
    struct Case {
        const char* name;
        std::function<void(ordered_json&)> spoil;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"level index -1", [](ordered_json& f) { SetValue(f["entity_6001"], "level_index", "-1"); },
         "group entity_6001, item level_index: -1 is outside"},
        {"empty object", [](ordered_json& f) { f = ordered_json::object(); }, "group player is missing"},
        {"groups not lists",
         [](ordered_json& f) {
             for (auto& [name, group] : f.items()) group = 5;
         },
         "group player is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "data");
        std::filesystem::remove(dir / "out.txt");
        Play(30);
        ordered_json file = Decode();
        SetValue(file["entity_6001"], "level_index", "3");
        SetValue(file["entity_6001"], "zero_level_passed", "True");
        Encode(file);  // the progress to keep
        c.spoil(file);
        Encode(file);  // the progress is now the backup

        Play(30);
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        EXPECT_EQ(BrokenFiles(), 1);
        EXPECT_EQ(Value(Decode()["entity_6001"], "level_index"), "3");
        Play(30);  // and the backup still holds it after the next saves
        EXPECT_EQ(Value(Decode()["entity_6001"], "level_index"), "3");
    }
}

}  // namespace
