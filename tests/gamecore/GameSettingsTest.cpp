/*
 * Checks that the settings load with usable defaults, that a JSON overlay changes just the members
 * it names, and that a bad overlay is refused whole. Load without a path gives the defaults and
 * Load with a path lays a file over them; OverlayText does the same from a string, with a file
 * name used in messages. Bad input surfaces as SettingsError, while an unknown member only logs a
 * warning. The last tests cover how the save code's key and iv are drawn from the loaded settings.
 */
#include "gamecore/settings/GameSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tt {
namespace {

TEST(GameSettingsTest, ShippedDefaultsHaveTheKeyShapesTheSaveFilesNeed) {
    const GameSettings s = GameSettings::Load();
    EXPECT_EQ(s.saves.menuKey.size(), 20u);
    EXPECT_TRUE(std::all_of(s.saves.menuKey.begin(), s.saves.menuKey.end(),
                            [](char c) { return c >= 0x20 && c <= 0x7e; }));
    EXPECT_EQ(s.saves.playerKey.size(), 32u);
    // Takes unsigned char because std::isalnum is undefined for negative values, which a plain
    // char can hold.
    EXPECT_TRUE(std::all_of(s.saves.playerKey.begin(), s.saves.playerKey.end(),
                            [](unsigned char c) { return std::isalnum(c); }));
    EXPECT_NE(s.saves.menuKey, s.saves.playerKey);
    // Sixteen hex digits, two for each of the 8 bytes that IvBytes returns.
    EXPECT_EQ(s.saves.iv.size(), 16u);
    // Offline by default: no service has an address.
    EXPECT_FALSE(s.services.time.Enabled());
    EXPECT_FALSE(s.services.remoteConfig.Enabled());
    EXPECT_FALSE(s.services.time.secret.empty());
}

TEST(GameSettingsTest, OverrideFileReplacesOnlyTheMembersItNames) {
    const GameSettings defaults = GameSettings::Load();
    // The process id keeps test processes running at the same time from sharing one file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tt_settings_override_" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(file)
        << R"({"services": {"time": {"url": "https://127.0.0.1:8443/time"}}, "log": {"level": "warning"}})";
    const GameSettings s = GameSettings::Load(file);
    EXPECT_EQ(s.services.time.url, "https://127.0.0.1:8443/time");
    // A sibling of the overridden url: the overlay merges inside the time object instead of
    // replacing it.
    EXPECT_EQ(s.services.time.secret, defaults.services.time.secret);
    EXPECT_EQ(s.services.time.timeoutMs, defaults.services.time.timeoutMs);
    EXPECT_EQ(s.saves.menuKey, defaults.saves.menuKey);
    EXPECT_EQ(s.logLevel, "warning");
    std::filesystem::remove(file);
}

struct BadFile {
    const char* text;
    const char* field;  // what the message must name
};

// Covers broken JSON, wrong types, wrong lengths, unaccepted schemes, ranges and control
// characters. The raw strings leave escapes such as \t to the JSON parser, so the control
// character appears only in the parsed value. 1e400 is valid JSON syntax but too large for a
// double; with two such numbers the first one is named.
TEST(GameSettingsTest, BadFileFailsNamingFileAndFieldAndChangesNothing) {
    const std::vector<BadFile> cases = {
        {R"({"saves": )", "not valid JSON"},
        {R"([1, 2])", "(top level)"},
        {R"({"saves": 3})", "saves: expected an object"},
        {R"({"services": {"time": []}})", "services.time: expected an object"},
        {R"({"saves": {"iv": 5}})", "saves.iv: expected a text"},
        {R"({"saves": {"iv": "00112233445566"}})", "saves.iv: expected 16 hex digits"},
        {R"({"saves": {"iv": "0011223344556G77"}})", "saves.iv: expected 16 hex digits"},
        {R"({"saves": {"menuKey": "seven77"}})", "saves.menuKey"},
        {R"({"saves": {"playerKey": "tab\tinside-the-key-text"}})", "saves.playerKey"},
        {R"({"services": {"database": {"url": "file:///etc/passwd"}}})", "services.database.url"},
        {R"({"services": {"time": {"timeoutMs": "10"}}})",
         "services.time.timeoutMs: expected a whole number"},
        {R"({"services": {"time": {"timeoutMs": 0}}})", "services.time.timeoutMs"},
        {R"({"log": {"level": "loud"}})", "log.level"},
        {R"({"services": {"time": {"timeoutMs": 1e400}}})", "services.time.timeoutMs: number out of range"},
        {R"({"services": {"time": {"timeoutMs": 1e400}, "crash": {"url": 1e400}}})",
         "services.time.timeoutMs: number out of range"},
        {R"({"services": {"time": {"url": "https://time.test/\r\nforged: line"}}})",
         "services.time.url: control characters"},
        {R"({"services": {"time": {"secret": "tab\tinside"}}})", "services.time.secret: control characters"},
        {R"({"log": {"level": "info\u007f"}})", "log.level: control characters"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.text);
        GameSettings s = GameSettings::Load();
        // Kept to show that the failed overlay left the settings alone: a value stored before its
        // check, such as the 14-digit iv, would show up below.
        const GameSettings before = s;
        try {
            s.OverlayText(c.text, "custom.json");
            // Reached only if nothing was thrown, so an accepted bad file fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("custom.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            // A rejected key must not be echoed into logs through the message.
            EXPECT_EQ(message.find("inside-the-key"), std::string::npos) << message;
        }
        EXPECT_EQ(s.saves.menuKey, before.saves.menuKey);
        EXPECT_EQ(s.saves.iv, before.saves.iv);
        EXPECT_EQ(s.services.time.timeoutMs, before.services.time.timeoutMs);
        EXPECT_EQ(s.logLevel, before.logLevel);
    }
}

// Two ways for a token of 100000 characters to reach the message: a number out of range and a word
// that is not JSON. The limit of 400 leaves room for the file name and the reason, but not for the
// token.
TEST(GameSettingsTest, ErrorsShowAHugeTokenCutShort) {
    for (const std::string& text : {"{\"log\": " + std::string(100000, '1') + "e9999}",
                                    "{\"log\": " + std::string(100000, 'x') + "}"}) {
        GameSettings s = GameSettings::Load();
        try {
            s.OverlayText(text, "custom.json");
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& e) {
            EXPECT_LT(std::string(e.what()).size(), 400u);
        }
    }
}

// A path that was asked for must exist; falling back to the defaults would hide a mistyped one.
TEST(GameSettingsTest, MissingOverrideFileIsAnError) {
    EXPECT_THROW(GameSettings::Load(std::filesystem::path("/nonexistent/tt/settings.json")), SettingsError);
}

// The misspelt menuKy must give exactly one warning naming file and member, while the valid url
// beside it still takes effect.
TEST(GameSettingsTest, UnknownMemberIsWarnedAboutNotFatal) {
    std::vector<std::string> lines;
    const int sink = log::AddSink([&](log::Level level, std::string_view line) {
        if (level == log::Level::Warning) lines.emplace_back(line);
    });
    GameSettings s = GameSettings::Load();
    s.OverlayText(R"({"saves": {"menuKy": "x"}, "services": {"time": {"url": "http://localhost:1/t"}}})",
                  "typo.json");
    // Removed before the checks, since a failed ASSERT returns early and the sink would keep a
    // reference to the dead vector.
    log::RemoveSink(sink);
    EXPECT_EQ(s.services.time.url, "http://localhost:1/t");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("typo.json"), std::string::npos);
    EXPECT_NE(lines[0].find("saves.menuKy"), std::string::npos);
}

// Comparing addresses shows that the key is returned by reference to the member, so it is valid
// only as long as the settings object. An unknown prefix throws instead of picking a default key.
TEST(GameSettingsTest, KeyIsChosenByTheFilePrefix) {
    const GameSettings s = GameSettings::Load();
    EXPECT_EQ(&s.saves.KeyForPrefix("mn"), &s.saves.menuKey);
    EXPECT_EQ(&s.saves.KeyForPrefix("pl"), &s.saves.playerKey);
    EXPECT_THROW(s.saves.KeyForPrefix("xx"), SettingsError);
}

// Each pair of digits makes one byte, left to right, in either letter case: "Ab" gives 0xab and
// "C3" gives 0xc3. Values from 0x80 up must come through unchanged.
TEST(GameSettingsTest, IvTextGivesEightBytesInOrder) {
    SaveSettings saves;
    saves.iv = "00ff10Ab7e8001C3";
    const std::array<std::uint8_t, 8> expected = {0x00, 0xff, 0x10, 0xab, 0x7e, 0x80, 0x01, 0xc3};
    EXPECT_EQ(saves.IvBytes(), expected);
}

}  // namespace
}  // namespace tt
