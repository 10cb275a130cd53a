// Pictures preloaded by address: cached under the file name before any query text, fetched once,
// made into sprites; a failed download is logged and its key left out.
#include "gamecore/data/loader/AssetPreload.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/render/Texture.h"
#include "gamecore/data/MainGameData.h"
#include "tests/engine/EngineFixture.h"
#include "tests/gamecore/RemoteTestSupport.h"
#include "tests/online/LoopbackServer.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

TEST(AssetPreloadNames, CacheFileIsTheLastSegmentBeforeAnyQuery) {
    // The query is cut off before the last slash is looked for: "a/b?c=/d.png" becomes "a/b" and
    // gives "b". An address that ends in a slash or in ".." yields an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"https://cdn.example/games/icons/bubble.png?v=12&size=2", "bubble.png"},
        {"https://cdn.example/games/icons/bubble.png", "bubble.png"},
        {"https://cdn.example/a/b?c=/d.png", "b"},  // the query cannot add a folder
        {"https://cdn.example/games/", ""},
        {"https://cdn.example/..", ""},
        {"", ""},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(AssetPreload::CacheFileName(address), name) << address;
}

class AssetPreloadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Process id and test name together keep tests that run side by side out of each other's
        // cache.
        cache = fs::temp_directory_path() / ("tt-preload-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cache);
        picture = AssetDatabase::ReadFile(fs::path(TT_GENERATED_ASSETS_DIR) / "atlases/ui/skin.png");
        // Routes match the path alone, so the request with "?v=3" from Group lands here too. Only
        // this route counts hits; the one for gone.png does not.
        server.Routes().Get("/icons/logo.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(std::string(picture.begin(), picture.end()), "image/png");
        });
        server.Routes().Get("/icons/gone.png",
                            [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Start();
        // A software renderer drawing into a surface in memory lets textures be made without a
        // window.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        assets.SetRenderer(renderer);
        // LoadAll is a routine and needs a component to run on; a plain one is enough.
        runner = &GameObject::Create("Runner")->AddComponent<Component>();
    }
    void TearDown() override {
        // The engine's objects go first, while the renderer still exists, and the renderer goes
        // before the surface it draws into.
        EngineFixture::TearDown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        server.Stop();
        fs::remove_all(cache);
    }
    // Runs LoadAll to its end; the answers come on the main thread, a frame at a time.
    void LoadAll(AssetPreload& preload) {
        RoutineHandle run = runner->StartRoutine(preload.LoadAll());
        // Gives up after 2000 frames, which with the 5 ms sleeps is at least ten seconds. Without
        // the frames the posted answers would never run and the routine could not finish.
        for (int i = 0; i < 2000 && run.Running(); ++i) {
            Frame();
            if (run.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(run.Running());
    }
    // Builds a new group on each call, so a second LoadAll starts with no sprites of its own and
    // must go back to the cache or the server.
    std::shared_ptr<SpritePreloadEntity> Group() {
        auto group = std::make_shared<SpritePreloadEntity>(&assets);
        group->AddPath("logo", server.Url() + "/icons/logo.png?v=3");
        group->AddPath("gone", server.Url() + "/icons/gone.png");
        return group;
    }

    fs::path cache;
    std::vector<std::uint8_t> picture;
    // Atomic because the server's handlers run on another thread than the test.
    std::atomic<int> hits{0};
    testing_support::LoopbackServer server;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Has no asset folders, so a sprite found under a key can only have come from the preload.
    AssetDatabase assets{std::vector<fs::path>{}};
    Component* runner = nullptr;
    MainGameData data;
};

TEST_F(AssetPreloadTest, DownloadsOnceIntoTheCacheAndMakesSprites) {
    testing_support::LogLines log;
    // Post carries each answer from the download over to the main thread, where the sprites are
    // made.
    AssetPreload preload(data, cache, &MainThreadDispatcher::Post);
    preload.SetSpritePreloads(Group());
    LoadAll(preload);
    EXPECT_TRUE(fs::exists(cache / "logo.png"));
    const Sprite* logo = preload.GetAsset<Sprite>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->GetTexture()->Width(), 2);
    EXPECT_EQ(logo->Frame().pivot, (Vec2{0, 0}));
    // One failed address does not stop the group: its key gives null while logo is there.
    EXPECT_EQ(preload.GetAsset<Sprite>("gone"), nullptr);
    EXPECT_EQ(log.Count(log::Level::Error, {"Preload:", "/icons/gone.png", "404"}), 1);

    // A new group with the same addresses: the cached file serves, the service is not asked.
    preload.SetSpritePreloads(Group());
    LoadAll(preload);
    EXPECT_NE(preload.GetAsset<Sprite>("logo"), nullptr);
    // Still one request after two loads, so the second sprite was made from the cached file.
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(AssetPreloadTest, ADamagedCachedPictureIsSetAsideAndFetchedAgain) {
    // The preload has not run yet, so the test makes the folder itself.
    fs::create_directories(cache);
    // The temporary stream closes at the end of this statement, so the bad content is on disk
    // before the load starts.
    std::ofstream(cache / "logo.png") << "not a picture";
    testing_support::LogLines log;
    AssetPreload preload(data, cache, &MainThreadDispatcher::Post);
    preload.SetSpritePreloads(Group());
    LoadAll(preload);
    // The load that finds the damage only moves the file away and leaves the key empty; it does
    // not download in the same run.
    EXPECT_EQ(preload.GetAsset<Sprite>("logo"), nullptr);
    EXPECT_FALSE(fs::exists(cache / "logo.png"));
    int aside = 0;
    // The set-aside name carries a suffix after "logo.broken-", so the files are matched by prefix
    // and counted.
    for (const auto& entry : fs::directory_iterator(cache))
        aside += entry.path().filename().string().starts_with("logo.broken-") ? 1 : 0;
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(log.Count(log::Level::Warning, {"Preload:", "logo.png is damaged; kept aside"}), 1);

    preload.SetSpritePreloads(Group());
    LoadAll(preload);
    EXPECT_NE(preload.GetAsset<Sprite>("logo"), nullptr);
    // One request in total: the first load made none, and the second had to ask because logo.png
    // was gone from the cache.
    EXPECT_EQ(hits.load(), 1);
}

}  // namespace
}  // namespace tt
