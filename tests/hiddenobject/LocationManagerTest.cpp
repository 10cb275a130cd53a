/*
 * Runs a real LocationManager over an asset database that reads a temporary folder and the
 * project's asset folders. A test writes a location template into that folder or names a shipped
 * one; Load then shows it and runs frames until the manager reports it ready. Progress ticks and
 * completions arrive through subscriptions made in the fixture's constructor and pile up over the
 * whole test, so a second load adds to the counts of the first.
 */
#include "hiddenobject/loader/LocationManager.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include "TestRenderer.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteWhileActive.h"
#include "engine/templates/ComponentRegistry.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/loader/LocationAsset.h"
#include "hiddenobject/world/AnimationHiddenLocationObject.h"
#include "hiddenobject/world/AreaLocationView.h"
#include "hiddenobject/world/Clouds.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "hiddenobject/world/WorldComponents.h"

namespace tt {
namespace {
namespace fs = std::filesystem;

// A location template whose renderers show the given sprites.
std::string LocationJson(const std::vector<std::string>& sprites) {
    // Sprite names go into the JSON unescaped, so they must hold no quotes or backslashes. Doubled
    // braces in the formats come out single; an empty list gives an empty children array.
    std::string children;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        children += fmt::format(
            R"({}{{"name": "R{}", "components": [{{"type": "SpriteRenderer", "sprite": "{}"}}]}})",
            i ? "," : "", i, sprites[i]);
    }
    return fmt::format(
        R"({{"name": "Loc", "components": [{{"type": "Location", "locationObjects": "Objects"}}],
               "children": [{{"name": "Objects", "components": [{{"type": "LocationObjects", "goals": []}}]}},
                            {{"name": "Art", "children": [{}]}}]}})",
        children);
}

class LocationManagerTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's files. The
    // database is built from folder, so folder must stay declared before db: members are
    // initialized in declaration order.
    LocationManagerTest()
        : folder(fs::temp_directory_path() / ("tt-locmanager-" + std::to_string(::getpid()))),
          db({folder, TT_ASSETS_DIR, TT_GENERATED_ASSETS_DIR}) {
        Reset();
        RegisterWorldComponents(ComponentRegistry::Global());
        fs::create_directories(folder);
        renderer = test::TestRenderer();
        RegisterBuiltinAssetKinds(db);
        db.SetRenderer(renderer);
        manager = &GameObject::Create("LocationManager")->AddComponent<LocationManager>();
        manager->Construct(container, db);
        connections.Add(manager->onProgressTick.Subscribe([this](float p) { ticks.push_back(p); }));
        connections.Add(LocationManager::onCompleteLocation.Subscribe([this] { ++completions; }));
    }
    ~LocationManagerTest() override {
        // The handlers capture this, and the completion signal is static and outlives the fixture,
        // so they are disconnected first. The reset then runs while the database and container
        // still exist, as members are destroyed after this body.
        connections.Release();
        Reset();
        fs::remove_all(folder);
    }
    static void Reset() {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        Time::SetFixedStep(16);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    void Frame() {
        db.Pump();
        World::RunFrame(0);
    }
    // Frames until the location is ready (or a generous bound).
    void Load(const std::string& name) {
        // Reaching the bound of 600 frames is not reported here, so a test has to check
        // IsLocationLoaded itself. The real delay, taken only while requests are pending, gives
        // loading time to finish without using up the frames.
        manager->ShowLocation(name);
        for (int i = 0; i < 600 && !manager->IsLocationLoaded(); ++i) {
            if (db.Pending() > 0) SDL_Delay(1);
            Frame();
        }
    }
    // Keeps the ticks strictly above 0.5, so the tick that ends the first half is left out: of 0,
    // 0.5, 0.75 and 1, only 0.75 and 1 remain.
    std::vector<float> TicksAfterCreation() const {
        std::vector<float> after;
        for (float t : ticks) {
            if (t > 0.5f) after.push_back(t);
        }
        return after;
    }

    fs::path folder;
    Container container;
    AssetDatabase db;
    SDL_Renderer* renderer = nullptr;
    LocationManager* manager = nullptr;
    std::vector<float> ticks;
    int completions = 0;
    ConnectionSet connections;
};

// Each of the four assets adds 0.5 / 4 = 0.125 to the progress, from 0.625 up to 1. The two alarm
// sprites share a name but come from different atlases, so they count as two.
TEST_F(LocationManagerTest, FourArtworkAssetsLoadInQuartersOfTheSecondHalf) {
    // Five renderers, two of them on the same atlas: four assets.
    Write("four.json", LocationJson({"atlases/kitchen.json#red-apple", "atlases/kitchen.json#pear",
                                     "atlases/garden.json#tulip", "atlases/ui.json#alarm",
                                     "atlases/ui_large.json#alarm"}));
    Load("four.json");
    ASSERT_TRUE(manager->IsLocationLoaded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LocationManager::Assets().size(), 4u);
    EXPECT_EQ(TicksAfterCreation(), (std::vector<float>{0.625f, 0.75f, 0.875f, 1.0f}));
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_LE(ticks[i - 1], ticks[i]);
    EXPECT_FLOAT_EQ(ticks.front(), 0);
    ASSERT_NE(manager->CurrentLocation(), nullptr);
    GameObject& art = *manager->CurrentLocation()->GetGameObject().Find("Art");
    for (std::size_t i = 0; i < art.ChildCount(); ++i)
        EXPECT_TRUE(art.Child(i)->GetComponent<SpriteRenderer>()->GetSprite()) << "renderer " << i;
    EXPECT_EQ(art.Child(0)->GetComponent<SpriteRenderer>()->GetSprite().Name(), "red-apple");
}

TEST_F(LocationManagerTest, ALocationWithoutArtworkCompletesOnceCreated) {
    Write("bare.json", LocationJson({}));
    Load("bare.json");
    EXPECT_TRUE(manager->IsLocationLoaded());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(TicksAfterCreation().empty());
    // With no artwork to load, the progress ends at 0.5 and no tick of 1 follows, so completion
    // has to be read from the signal or from IsLocationLoaded.
    EXPECT_FLOAT_EQ(ticks.back(), 0.5f);
}

TEST_F(LocationManagerTest, UnloadingReleasesTheArtworkAndTheNextLocationStartsAfresh) {
    Write("first.json", LocationJson({"atlases/kitchen.json#red-apple", "atlases/garden.json#tulip"}));
    Write("second.json", LocationJson({"atlases/ui.json#alarm"}));
    Load("first.json");
    // A copy of the shared pointers keeps these assets alive after the manager's list is emptied,
    // so Released can still be asked of them.
    std::vector<std::shared_ptr<LocationAsset>> firstAssets = LocationManager::Assets();
    manager->UnloadCurrentLocation();
    Frame();
    EXPECT_TRUE(LocationManager::Assets().empty());
    EXPECT_EQ(manager->CurrentLocation(), nullptr);
    for (const auto& a : firstAssets) EXPECT_TRUE(a->Released());
    Load("second.json");
    ASSERT_EQ(LocationManager::Assets().size(), 1u);
    EXPECT_EQ(LocationManager::Assets().front()->Path(), "atlases/ui.json");
    EXPECT_EQ(completions, 2);
}

// Unloading takes the artwork off the renderers at once: the location's atlases are gone before
// `back` shows again, not only when the objects go at the end of the frame.
TEST_F(LocationManagerTest, UnloadingLetsGoOfTheAtlasesBeforeTheFrameEnds) {
    Write("first.json", LocationJson({"atlases/kitchen.json#red-apple", "atlases/garden.json#tulip"}));
    Load("first.json");
    ASSERT_TRUE(db.Find<Atlas>("atlases/kitchen.json"));
    manager->UnloadCurrentLocation();
    // No Frame may run between the unload and these lookups, or a release put off to the end of
    // the frame would pass as well.
    EXPECT_FALSE(db.Find<Atlas>("atlases/kitchen.json"));
    EXPECT_FALSE(db.Find<Atlas>("atlases/garden.json"));
}

// The home picture behind the levels holds its texture only while no location covers it.
TEST_F(LocationManagerTest, TheBackPictureIsLetGoWhileALocationShows) {
    GameObject* back = GameObject::Create("Back");
    // Stays inactive until the sprite reference and the database are set, so that activation finds
    // both in place.
    back->SetActive(false);
    auto& view = back->AddComponent<SpriteRenderer>();
    back->AddComponent<SpriteWhileActive>().sprite = {"backgrounds/garden_0.json", "back"};
    back->GetComponent<SpriteWhileActive>()->Construct(db);
    back->SetActive(true);
    manager->back = back;
    EXPECT_EQ(view.GetSprite().Name(), "back");

    Write("first.json", LocationJson({"atlases/kitchen.json#red-apple"}));
    Load("first.json");
    EXPECT_FALSE(back->ActiveInHierarchy());
    EXPECT_FALSE(view.GetSprite());
    EXPECT_FALSE(db.Find<Atlas>("backgrounds/garden_0.json"));

    manager->UnloadCurrentLocation();
    // No frame runs after the unload, so the picture must be back within the call itself.
    EXPECT_TRUE(back->ActiveInHierarchy());
    EXPECT_EQ(view.GetSprite().Name(), "back");
}

TEST_F(LocationManagerTest, AShippedLevelLoadsWithItsObjects) {
    Load("locations/level_001.json");
    ASSERT_TRUE(manager->IsLocationLoaded());
    Location* location = manager->CurrentLocation();
    ASSERT_NE(location, nullptr);
    ASSERT_NE(location->GetLocationObjects(), nullptr);
    EXPECT_FALSE(location->GetLocationObjects()->Objects().empty());
    EXPECT_FALSE(location->GetLocationObjects()->Goals().empty());
    for (HiddenLocationObject* o : location->GetLocationObjects()->Objects())
        EXPECT_TRUE(o->GetPreviewSprite());
}

// The fixture's database has the baked atlases and a renderer: the profile pictures come from it.
TEST_F(LocationManagerTest, ProfileIconsAreTheAvatarsInNumericOrder) {
    MainData data;
    data.Load(MainData::PackagedDataDir());
    const std::vector<Sprite>& icons = data.GetProfileIcons(db);
    ASSERT_EQ(icons.size(), 12u);
    // Index i holds avatar_(i + 1). Plain text order would put avatar_10 right after avatar_1, at
    // index 1, and these two checks rule that out.
    EXPECT_EQ(icons[1].Name(), "avatar_2");
    EXPECT_EQ(icons[9].Name(), "avatar_10");
    EXPECT_EQ(&data.GetProfileIcons(db), &icons);
}

TEST_F(LocationManagerTest, WalkersOfAShippedLevelWalkTheirPathsAndTurn) {
    MainData data;
    data.Load(MainData::PackagedDataDir());
    container.BindInstance<MainData>(data);
    Load("locations/level_003.json");
    ASSERT_TRUE(manager->IsLocationLoaded());
    std::vector<AnimationHiddenLocationObject*> walkers;
    for (HiddenLocationObject* o : manager->CurrentLocation()->GetLocationObjects()->Objects()) {
        // The cast gives null for a moving object of another type. It is kept in the list so that
        // the assert below fails on it.
        if (o->Moving().isMove) walkers.push_back(dynamic_cast<AnimationHiddenLocationObject*>(o));
    }
    ASSERT_FALSE(walkers.empty());
    for (AnimationHiddenLocationObject* w : walkers) {
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->GetMoveObject(), nullptr) << w->GetGameObject().Name();
    }
    AnimationHiddenLocationObject& walker = *walkers.front();
    const Vec2 start = walker.TRObj().WorldPosition();
    std::vector<bool> flips;
    // Its path turns back after some fifteen seconds.
    for (int i = 0; i < 1800; ++i) {
        Frame();
        const bool flip = walker.GetView()->FlipX();
        // Records only changes of facing: false, false, true, true becomes false, true. The first
        // frame adds the starting value, so a size of two means one turn.
        if (flips.empty() || flips.back() != flip) flips.push_back(flip);
    }
    EXPECT_NE(walker.TRObj().WorldPosition(), start);
    EXPECT_GE(flips.size(), 2u) << "the walker never turned";
    EXPECT_TRUE(walker.GetPreviewSprite());
}

// An outdoor level's sky has clouds drifting with their baked artwork; a room has none.
TEST_F(LocationManagerTest, CloudsDriftOverAShippedGardenAndNotInAKitchen) {
    Load("locations/level_001.json");
    ASSERT_TRUE(manager->IsLocationLoaded());
    EXPECT_EQ(manager->CurrentLocation()->GetGameObject().GetComponentInChildren<Clouds>(true), nullptr);

    Load("locations/level_002.json");
    ASSERT_TRUE(manager->IsLocationLoaded());
    Clouds* clouds = manager->CurrentLocation()->GetGameObject().GetComponentInChildren<Clouds>();
    ASSERT_NE(clouds, nullptr);
    ASSERT_FALSE(clouds->clouds.empty());
    // rfind from position 0 can match only at the start of the name, which makes this a prefix
    // test.
    for (const SpriteRenderer* look : clouds->clouds)
        EXPECT_EQ(look->GetSprite().Name().rfind("cloud_", 0), 0u);
    // Runs frames until the first cloud is up, at most 1200; the assert after the loop catches
    // running out.
    for (int i = 0; i < 1200 && clouds->CountFlying() == 0; ++i) Frame();
    ASSERT_GT(clouds->CountFlying(), 0);
    const Rect sky = clouds->boundShow->WorldRect();
    for (const SpriteRenderer* view : clouds->GetGameObject().GetComponentsInChildren<SpriteRenderer>()) {
        EXPECT_EQ(view->GetSprite().Name().rfind("cloud_", 0), 0u);
        // Clouds must be in the top quarter of the sky: in a rect 8 high centred on 0, that is
        // above 2, with the upper edge at 4.
        EXPECT_GT(view->GetTransform().WorldPosition().y, sky.Center().y + sky.h / 4);
    }
}

}  // namespace
}  // namespace tt
