// The program buys the first coin pack in the sandbox store: through the shop tab, the pack's
// price and the store's sheet (recorded taps at 360x640). The coins are in the save once; killed
// right after the payment, the next start delivers them, once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "sdk/net/HttpClient.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TempFolder.h"
#include "tests/online/EmulatorProcess.h"

extern char** environ;

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::EmulatorProcess;

json Get(const std::string& url, const std::string& postBody = "") {
    HttpClient client([](std::function<void()> work) { work(); }, 1);
    HttpRequest request;
    request.url = url;
    if (!postBody.empty()) {
        request.method = "POST";
        request.body = postBody;
    }
    std::promise<HttpResponse> answer;
    client.Send(std::move(request), [&](HttpResponse response) { answer.set_value(std::move(response)); });
    return json::parse(answer.get_future().get().body);
}

class StorePurchaseRunTest : public ::testing::Test {
protected:
    explicit StorePurchaseRunTest(std::vector<std::string> emulatorOptions = {})
        : emulator(std::move(emulatorOptions)) {
        std::ofstream(dir / "settings.json")
            << json{{"services",
                     {{"store",
                       {{"url", emulator.Url()},
                        {"publicKey", Get(emulator.Url() + "/store/v1/emulator/key").at("publicKey")}}}}}}
                   .dump();
        // Shop tab, the first pack's price, the sheet's Buy.
        std::ofstream(dir / "buy.txt") << "160 down 0 64 552\n162 up 0 64 552\n"
                                          "240 down 0 285 226\n242 up 0 285 226\n"
                                          "300 down 0 180 552\n302 up 0 180 552\n";
        PrepareHomeSave();
    }

    std::string Command(int frames, const std::string& extra) const {
        return std::string(GAME_PATH) + " --headless --size 360x640 --fixed-dt 16 --frames " +
               std::to_string(frames) + " --data-dir " + (dir / "data").string() + " --settings " +
               (dir / "settings.json").string() + " " + extra;
    }
    std::string Run(int frames, const std::string& extra = "") {
        const testing_support::ProgramRun run =
            testing_support::RunProgram(Command(frames, extra), dir / "run.log");
        EXPECT_EQ(run.status, 0) << run.log;
        return run.log;
    }
    json Save() {
        const fs::path out = dir / "pl.json";
        const std::string command = std::string(SAVETOOL_PATH) + " decode " +
                                    (dir / "data/sav_pl.bin").string() + " >" + out.string() + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return json::parse(testing_support::ReadFile(out));
    }
    static std::string Item(const json& group, const std::string& key) {
        for (const json& item : group)
            if (item.at("key") == key)
                return item.at("value").is_string() ? item.at("value").get<std::string>() : "";
        return "";
    }
    // The number inside a protected value "key_number_check".
    long Coins() {
        const std::string value = Item(Save().at("currency"), "1000");
        const auto first = value.find('_');
        return std::stol(value.substr(first + 1, value.find('_', first + 1) - first - 1));
    }
    std::size_t Tokens() {
        const json save = Save();
        for (const json& item : save.at("shop"))
            if (item.at("key") == "tokens") return item.at("value").size();
        return 0;
    }
    // A player past the introductory level, so the game opens on the home screen.
    void PrepareHomeSave() {
        Run(30);
        json save = Save();
        for (json& item : save.at("entity_6001")) {
            if (item.at("key") == "zero_level_passed") item["value"] = "True";
            if (item.at("key") == "level_index") item["value"] = "1";
        }
        // ... who has seen the home screen's tutorial, which would hold the input.
        for (json& item : save.at("entity_9008"))
            if (item.at("key") == "cmte") item["value"] = "True";
        std::ofstream(dir / "patched.json") << save.dump();
        const std::string command = std::string(SAVETOOL_PATH) + " encode " +
                                    (dir / "patched.json").string() + " " +
                                    (dir / "data/sav_pl.bin").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Buys the first pack and SIGKILLs the game the moment the store has been paid; the next start
    // delivers the coins, once.
    void KillRightAfterThePaymentAndStartAgain() {
        const long before = Coins();
        // The payment is decided a moment after the purchase starts: the game is gone by then.
        Get(emulator.Url() + "/store/v1/emulator/outcome", R"({"outcome": "pending"})");
        const fs::path log = dir / "killed.log";
        std::vector<std::string> args{GAME_PATH,    "--headless",
                                      "--size",     "360x640",
                                      "--fixed-dt", "16",
                                      "--frames",   "3000",
                                      "--data-dir", (dir / "data").string(),
                                      "--settings", (dir / "settings.json").string(),
                                      "--input",    (dir / "buy.txt").string()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // SIGKILL the moment the store has been paid.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (StorePurchases().empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_EQ(StorePurchases().size(), 1u) << testing_support::ReadFile(log);
        EXPECT_EQ(Tokens(), 0u);
        while (StorePurchases()[0].at("state") == "pending" && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(StorePurchases()[0].at("state"), "purchased");

        const std::string second = Run(200);
        EXPECT_EQ(Coins(), before + 500) << testing_support::ReadFile(log) << second;
        EXPECT_EQ(Tokens(), 1u);
        EXPECT_EQ(StorePurchases()[0].at("state"), "consumed");
    }
    json StorePurchases() { return Get(emulator.Url() + "/store/v1/emulator/purchases").at("purchases"); }

    EmulatorProcess emulator;
    testing_support::TempFolder folder{"store"};
    const fs::path dir = folder.Path();
};

TEST_F(StorePurchaseRunTest, BuyingTheFirstPackLeavesItsCoinsInTheSaveOnce) {
    const long before = Coins();
    const std::string log = Run(450, "--input " + (dir / "buy.txt").string());
    EXPECT_NE(log.find("Store sheet: Handful of coins"), std::string::npos) << log;
    EXPECT_NE(log.find("granted"), std::string::npos) << log;
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(Tokens(), 1u);
    ASSERT_EQ(StorePurchases().size(), 1u);
    EXPECT_EQ(StorePurchases()[0].at("state"), "consumed");

    Run(120);  // a later start grants nothing more
    EXPECT_EQ(Coins(), before + 500);
}

TEST_F(StorePurchaseRunTest, KilledRightAfterThePaymentTheNextStartDeliversTheCoinsOnce) {
    KillRightAfterThePaymentAndStartAgain();
}

TEST_F(StorePurchaseRunTest, AnOfferOpenedThroughALinkIsBoughtOnceWithItsCoinsAndTheAdRemoval) {
    const long before = Coins();
    // The offer's Buy, the sheet's Buy.
    std::ofstream(dir / "offer.txt") << "240 down 0 180 445\n242 up 0 180 445\n"
                                        "300 down 0 180 552\n302 up 0 180 552\n";
    const std::string log =
        Run(450, "--deep-link trinkettrove://open?starter --input " + (dir / "offer.txt").string());
    EXPECT_NE(log.find("opens the offer 3001"), std::string::npos) << log;
    EXPECT_NE(log.find("Store sheet: Starter offer"), std::string::npos) << log;
    EXPECT_EQ(Coins(), before + 1500);
    EXPECT_EQ(Tokens(), 1u);
    const json save = Save();
    EXPECT_EQ(Item(save.at("entity_3001"), "is_complete"), "True");
    EXPECT_EQ(Item(save.at("entity_2001"), "disable"), "True");
    ASSERT_EQ(StorePurchases().size(), 1u);
    EXPECT_EQ(StorePurchases()[0].at("state"), "consumed");

    // The link again on the next start: the offer has ended, nothing opens or is bought.
    const std::string again = Run(200, "--deep-link trinkettrove://open?starter");
    EXPECT_EQ(again.find("opens the offer"), std::string::npos) << again;
    EXPECT_EQ(Coins(), before + 1500);
}

// The store sells in roubles: billing moves to RuStore, which buys the pack, confirms it once
// the coins are saved, and reports a payment the game never heard of again on the next start.
class RuStorePurchaseRunTest : public StorePurchaseRunTest {
protected:
    RuStorePurchaseRunTest() : StorePurchaseRunTest({"--store-currency", "RUB"}) {}
};

TEST_F(RuStorePurchaseRunTest, BuyingTheFirstPackThroughRuStoreLeavesItsCoinsOnce) {
    const long before = Coins();
    const std::string log = Run(450, "--input " + (dir / "buy.txt").string());
    EXPECT_NE(log.find("billing moves to RuStore"), std::string::npos) << log;
    EXPECT_NE(log.find("RuStore is ready"), std::string::npos) << log;
    EXPECT_NE(log.find("confirmed"), std::string::npos) << log;
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(Tokens(), 1u);
    ASSERT_EQ(StorePurchases().size(), 1u);
    EXPECT_EQ(StorePurchases()[0].at("state"), "consumed");
    EXPECT_EQ(StorePurchases()[0].at("productId"), "com.trinkettrove.gold1");
}

TEST_F(RuStorePurchaseRunTest, KilledRightAfterThePaymentTheNextStartDeliversTheCoinsOnce) {
    KillRightAfterThePaymentAndStartAgain();
}

}  // namespace
}  // namespace tt
