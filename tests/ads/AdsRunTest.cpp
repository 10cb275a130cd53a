// Advertising in the real program, headless, driven by the built-in player against the sandbox ad
// network of the service emulator: the level time runs out and a rewarded ad buys more; without a
// fill the time-up popup has no ad choice; the banner shows on the home screen and not in a level;
// a failing banner is asked for again after growing delays; offline nothing offers an ad.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/ProgramRun.h"
#include "tests/common/TempFolder.h"
#include "tests/online/EmulatorProcess.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::EmulatorProcess;

class AdsRunTest : public ::testing::Test {
protected:
    // The emulator's ad network with the given options and our own pictures as creatives.
    std::unique_ptr<EmulatorProcess> Network(std::vector<std::string> options) {
        options.insert(options.end(),
                       {"--ads-creatives", std::string(TT_GENERATED_ASSETS_DIR) + "/backgrounds"});
        return std::make_unique<EmulatorProcess>(options);
    }
    // Settings naming the ad network (none: offline).
    fs::path Settings(const std::string& url) {
        fs::path file = dir / "settings.json";
        std::ofstream(file) << json{{"services", {{"ads", {{"url", url}}}}}}.dump();
        return file;
    }
    // One run of the program with the built-in player; 50 ms frames, so the level's two minutes
    // pass in some 2400 frames.
    std::string Play(const std::string& mode, int frames, const fs::path& settings) {
        const testing_support::ProgramRun run = testing_support::RunProgram(
            std::string(GAME_PATH) + " --headless --fixed-dt 50 --autoplay=" + mode + " --frames " +
                std::to_string(frames) + " --data-dir " + (dir / "data").string() + " --settings " +
                settings.string(),
            dir / "run.log");
        EXPECT_EQ(run.status, 0) << run.log;
        return run.log;
    }
    static json NetworkLog(const EmulatorProcess& network) {
        httplib::Client client(network.Url());
        const auto answer = client.Get("/emulator/ads");
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? json::parse(answer->body, nullptr, false) : json();
    }
    static std::size_t At(const std::string& log, const std::string& text) { return log.find(text); }
    static bool Has(const std::string& log, const std::string& text) {
        return At(log, text) != std::string::npos;
    }

    testing_support::TempFolder folder{"ads"};
    const fs::path dir = folder.Path();
};

TEST_F(AdsRunTest, WhenTheTimeRunsOutARewardedAdWatchedToTheEndAddsTimeAndTheLevelGoesOn) {
    auto network = Network({});
    const std::string log = Play("timeout", 2900, Settings(network->Url()));
    ASSERT_TRUE(Has(log, "waiting in the level, timer 0 s")) << log;
    const std::size_t offered = At(log, "TimeLeft: press Ads");
    ASSERT_NE(offered, std::string::npos) << log;
    // The ad with its countdown, closed once it had run out.
    for (const char* step :
         {"watching the ad, 5 s left", "watching the ad, 1 s left", "ad: press Close", "(watched)"}) {
        EXPECT_GT(At(log, step), offered) << step << "\n" << log;
    }
    // The level goes on with the time the ad bought.
    const std::size_t closed = At(log, "(watched)");
    const std::size_t goesOn = log.find("waiting in the level, timer 20 s", closed);
    EXPECT_NE(goesOn, std::string::npos) << log;
    EXPECT_TRUE(Has(log, "Ads: ad_impression sandbox rewarded 0.0")) << log;

    const json served = NetworkLog(*network);
    ASSERT_TRUE(served.is_object());
    EXPECT_FALSE(served["impressions"].empty());
    EXPECT_EQ(served["impressions"][0]["id"].get<std::string>().rfind("rewarded-", 0), 0u) << served.dump();
}

TEST_F(AdsRunTest, WithoutAFillTheTimeUpPopupOffersNoAd) {
    auto network = Network({"--ads", "nofill"});
    const std::string log = Play("timeout", 2900, Settings(network->Url()));
    ASSERT_TRUE(Has(log, "waiting in the level, timer 0 s")) << log;
    EXPECT_TRUE(Has(log, "TimeLeftNoAds: press Close")) << log;
    EXPECT_FALSE(Has(log, "press Ads")) << log;
    EXPECT_FALSE(Has(log, "watching the ad")) << log;
}

TEST_F(AdsRunTest, OfflineNothingOffersAnAdAndNothingWaitsForOne) {
    const std::string log = Play("timeout", 2900, Settings(""));
    ASSERT_TRUE(Has(log, "waiting in the level, timer 0 s")) << log;
    EXPECT_TRUE(Has(log, "Ads: no ad service")) << log;
    EXPECT_TRUE(Has(log, "TimeLeftNoAds: press Close")) << log;
    EXPECT_FALSE(Has(log, "press Ads")) << log;
    EXPECT_FALSE(Has(log, "no rewarded ad within")) << log;
}

TEST_F(AdsRunTest, TheBannerShowsOnTheHomeScreenAndNotInALevel) {
    auto network = Network({});
    const std::string log = Play("win", 1700, Settings(network->Url()));
    const std::size_t home = At(log, "SelectLevel: press Start");
    ASSERT_NE(home, std::string::npos) << log;
    const std::size_t shown = At(log, "sandbox ads: banner on screen");
    ASSERT_NE(shown, std::string::npos) << log;
    EXPECT_LT(shown, home) << "the banner is up while the home screen is";
    EXPECT_GT(shown, At(log, "First screen: MainGame")) << log;
    // Gone when the home screen gives way to the next level, and not back while that level runs.
    const std::size_t play = log.find("StartBooster: press Play", home);
    const std::size_t hidden = log.find("sandbox ads: banner off screen", shown);
    const std::size_t won = log.find("WinGame:", play);
    ASSERT_NE(play, std::string::npos) << log;
    ASSERT_NE(hidden, std::string::npos) << log;
    ASSERT_NE(won, std::string::npos) << log;
    EXPECT_GT(hidden, play) << log;
    EXPECT_LT(hidden, won) << log;
    EXPECT_GT(log.find("sandbox ads: banner on screen", hidden), won) << log;
}

TEST_F(AdsRunTest, AFailingBannerIsAskedForAgainAfterGrowingDelays) {
    auto network = Network({"--ads-banner", "fail"});
    // 80 s of play: room for four failed tries (30 s of delays) even when answers come late on a
    // loaded machine.
    const std::string log = Play("win", 1600, Settings(network->Url()));
    std::vector<std::string> delays;
    const std::regex retry("the banner failed: HTTP 503; next try in (\\d+) s");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), retry); it != std::sregex_iterator(); ++it)
        delays.push_back((*it)[1]);
    ASSERT_GE(delays.size(), 4u) << log;
    EXPECT_EQ(std::vector<std::string>(delays.begin(), delays.begin() + 4),
              (std::vector<std::string>{"2", "4", "8", "16"}));
    const json served = NetworkLog(*network);
    int bannerRequests = 0;
    for (const json& request : served["requests"]) bannerRequests += request["kind"] == "banner";
    // One request per try (the last may still have been on its way when the run ended): no busy loop.
    EXPECT_GE(bannerRequests, static_cast<int>(delays.size()));
    EXPECT_LE(bannerRequests, static_cast<int>(delays.size()) + 1);
}

}  // namespace
}  // namespace tt
