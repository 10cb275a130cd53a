#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gamecore/saves/BlowfishProcessor.h"
#include "gamecore/saves/SaveZip.h"
#include "gamecore/settings/GameSettings.h"

namespace tt {
namespace {
namespace fs = std::filesystem;

struct ToolRun {
    int code;
    std::string out, err;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SavetoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            fs::temp_directory_path() / ("tt_savetool_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    ToolRun Savetool(const std::string& arguments) {
        const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
        const std::string command = std::string(SAVETOOL_PATH) + " " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
    }
    std::string P(const std::string& name) { return "'" + (folder / name).string() + "'"; }

    // The stages the game uses, with the shipped keys.
    BlowfishProcessor Cipher(const std::string& prefix) {
        return BlowfishProcessor(settings.saves.KeyForPrefix(prefix), settings.saves.IvBytes());
    }

    GameSettings settings = GameSettings::Load();
    fs::path folder;
};

constexpr const char* kJson =
    R"({"player":[{"k":"name","v":"User12345"}],"tick_3344":[],"currency":[{"k":"1000","v":"7_250_99"}]})";

TEST_F(SavetoolTest, EncodeThenDecodeGivesTheJsonBackInItsOrder) {
    WriteText(folder / "in.json", kJson);
    ASSERT_EQ(Savetool("encode " + P("in.json") + " " + P("sav_pl.bin")).code, 0);
    const ToolRun raw = Savetool("decode --raw " + P("sav_pl.bin"));
    EXPECT_EQ(raw.code, 0) << raw.err;
    EXPECT_EQ(raw.out, std::string(kJson) + "\n");
    // The game's own stages read what the tool wrote.
    const std::string file = ReadText(folder / "sav_pl.bin");
    const Bytes stored(file.begin(), file.end());
    EXPECT_EQ(save_zip::Unpack(Cipher("pl").Decode(stored), "pl.json"), kJson);
    // Indented by default, order kept.
    const ToolRun pretty = Savetool("decode " + P("sav_pl.bin"));
    EXPECT_LT(pretty.out.find("\"player\""), pretty.out.find("\"tick_3344\""));
    EXPECT_NE(pretty.out.find('\n'), pretty.out.size() - 1);
}

TEST_F(SavetoolTest, KeyIsChosenByTheFileNamePrefix) {
    const std::string json = R"({"main":[{"k":"t","v":"100"}]})";
    WriteBytes(folder / "sav_mn.bin", Cipher("mn").Encode(save_zip::Pack("mn.json", json)));
    EXPECT_EQ(Savetool("decode --raw " + P("sav_mn.bin")).out, json + "\n");
    // The same bytes under the player's name are tried with the player's key and refused.
    fs::copy_file(folder / "sav_mn.bin", folder / "sav_pl.bin");
    const ToolRun wrong = Savetool("decode " + P("sav_pl.bin"));
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("zip: "), std::string::npos) << wrong.err;
    // Backups and set-aside files belong to their save too.
    fs::copy_file(folder / "sav_mn.bin", folder / "sav_mn.bak");
    EXPECT_EQ(Savetool("decode --raw " + P("sav_mn.bak")).code, 0);
    // An unknown name needs the prefix spelled out.
    fs::copy_file(folder / "sav_mn.bin", folder / "copy.bin");
    EXPECT_EQ(Savetool("decode " + P("copy.bin")).code, 2);
    EXPECT_EQ(Savetool("decode --raw --prefix mn " + P("copy.bin")).out, json + "\n");
}

TEST_F(SavetoolTest, KeysComeFromTheSettingsFileOrTheCommandLine) {
    WriteText(folder / "in.json", kJson);
    WriteText(folder / "settings.json", R"({"saves": {"playerKey": "AnotherPlayerKey0123456789abcdef"}})");
    ASSERT_EQ(
        Savetool("encode --settings " + P("settings.json") + " " + P("in.json") + " " + P("sav_pl.bin")).code,
        0);
    EXPECT_EQ(Savetool("decode " + P("sav_pl.bin")).code, 1);
    EXPECT_EQ(Savetool("decode --raw --settings " + P("settings.json") + " " + P("sav_pl.bin")).out,
              std::string(kJson) + "\n");
    EXPECT_EQ(Savetool("decode --raw --key AnotherPlayerKey0123456789abcdef " + P("sav_pl.bin")).out,
              std::string(kJson) + "\n");
}

TEST_F(SavetoolTest, UnreadableFileNamesTheLayerThatFailed) {
    const Bytes good = Cipher("pl").Encode(save_zip::Pack("pl.json", kJson));
    const Bytes notJson = Cipher("pl").Encode(save_zip::Pack("pl.json", "{\"player\": [tru"));
    const struct {
        const char* name;
        Bytes bytes;
        const char* layer;
    } cases[] = {
        {"empty", {}, "file: "},
        {"thirteen zeros", Bytes(13, 0), "cipher: "},
        {"a block of zeros", Bytes(64, 0), "zip: "},
        {"cut inside a block", Bytes(good.begin(), good.begin() + 30), "cipher: "},
        {"cut at a block edge", Bytes(good.begin(), good.begin() + 64), "zip: "},
        {"entry that is not JSON", notJson, "JSON: "},
        {"entry nested a million deep",
         Cipher("pl").Encode(
             save_zip::Pack("pl.json", std::string(1000000, '[') + std::string(1000000, ']'))),
         "nested deeper than 128 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder / "sav_pl.bin", c.bytes);
        const ToolRun run = Savetool("decode " + P("sav_pl.bin"));
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.layer), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("sav_pl.bin"), std::string::npos) << run.err;
    }
}

TEST_F(SavetoolTest, RawCipherTextWithoutBase64IsReadAndSaidSo) {
    WriteBytes(folder / "sav_pl.bin", Cipher("pl").Encipher(save_zip::Pack("pl.json", kJson)));
    const ToolRun run = Savetool("decode --raw " + P("sav_pl.bin"));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kJson) + "\n");
    EXPECT_NE(run.err.find("Base64"), std::string::npos);
}

TEST_F(SavetoolTest, EncodeRefusesJsonThatIsNotOneObjectAndWritesNothing) {
    for (const std::string& text : {std::string("[1,2]"), std::string("{\"player\": "),
                                    std::string(1000000, '[') + std::string(1000000, ']')}) {
        SCOPED_TRACE(text.substr(0, 20));
        WriteText(folder / "in.json", text);
        const ToolRun run = Savetool("encode " + P("in.json") + " " + P("sav_pl.bin"));
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("JSON: "), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "sav_pl.bin"));
    }
}

TEST_F(SavetoolTest, EncodeOverAnExistingSaveKeepsItAsTheBackup) {
    WriteText(folder / "old.json", R"({"player":[]})");
    WriteText(folder / "new.json", kJson);
    ASSERT_EQ(Savetool("encode " + P("old.json") + " " + P("sav_pl.bin")).code, 0);
    ASSERT_EQ(Savetool("encode " + P("new.json") + " " + P("sav_pl.bin")).code, 0);
    EXPECT_EQ(Savetool("decode --raw " + P("sav_pl.bak")).out, "{\"player\":[]}\n");
}

}  // namespace
}  // namespace tt
