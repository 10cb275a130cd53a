// The in-level screen over the first level's real location and the default player: taps taken
// in quick succession, the paid clear and the return of one object, a tap refused while the row
// moves. Taps go straight to the location's selection (the input path has tests of its own).
#include "hiddenobject/ui/MainGameScreen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include "TestRenderer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "engine/ui/Canvas.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/saves/SaveWorkerFactory.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/settings/GameSettings.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/timings/TimeUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/installer/PlayerDefaultGenerator.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/PlaceObject.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "hiddenobject/world/WorldComponents.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// Both calls hand back null, so ScreenRoot gets the factory its Construct takes while no screen
// can come out of it.
class NoScreens final : public BaseScreen::Factory {
public:
    BaseScreen* Create(const Template&, GameObject&) override { return nullptr; }
    BaseScreen* Adopt(GameObject&, GameObject&) override { return nullptr; }
};

// The constructor builds the whole scene and plays frames until the location is up. Fatal
// assertions can't be used in a constructor, so a failed load shows as a null objects pointer, and
// each test has to check that before it touches the row.
class MainGameScreenTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's saves. Tests
    // within one process share the name, which works because the destructor removes the folder.
    MainGameScreenTest() : folder(fs::temp_directory_path() / ("tt-maingame-" + std::to_string(::getpid()))) {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        // With a fixed step, the frame limits below stand for game time and don't depend on the
        // speed of the machine.
        Time::SetFixedStep(16);
        TimeUtil::TryInitLocaleWorker();
        fs::create_directories(folder);
        renderer = test::TestRenderer();
        RegisterEngineComponents(ComponentRegistry::Global());
        RegisterWorldComponents(ComponentRegistry::Global());
        RegisterBuiltinAssetKinds(db);
        db.SetRenderer(renderer);
        Camera::SetScreenSize({720, 1280});
        Canvas::SetScreen({720, 1280});

        data.Load(MainData::PackagedDataDir());
        saves = std::make_unique<SaveWorkerFactory>(GameSettings::Load().saves, folder);
        generator = std::make_unique<PlayerDefaultGenerator>(data, *saves);
        clock = std::make_unique<MainGameEntity>();
        player = std::make_unique<GamePlayer>(*generator, *clock);
        player->TickFrame(0);
        // A plain pointer to an entity fetched from the player, so player must not be replaced
        // while a test still uses flow.
        flow = &player->GetOneEntity<HiddenGameEntity>();
        container.BindInstance<MainData>(data);
        container.BindInstance<GamePlayer>(*player);
        container.BindInstance<InputSystem>(input);

        GameObject::Create("Main Camera")->AddComponent<Camera>();
        manager = &GameObject::Create("World")->AddComponent<LocationManager>();
        // Construct receives the container, so the bindings above have to be made first.
        manager->Construct(container, db);
        root = &GameObject::Create("Screens")->AddComponent<ScreenRoot>();
        root->Construct(noScreens, &data, nullptr);

        // The screen with a bare row of seven slots along the bottom.
        GameObject* object = GameObject::Create("MainGame");
        // The object stays inactive until the slots are in the list and Construct has passed the
        // dependencies, so the screen doesn't come alive half built.
        object->SetActive(false);
        screen = &object->AddComponent<MainGameScreen>();
        for (int i = 0; i < 7; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i), object);
            // Slot centres run from 60 to 660 (60 + 100 * 6), which leaves the same 60 units at
            // both sides of the 720 wide screen.
            slot->GetTransform().SetLocalPosition({60.0f + 100.0f * static_cast<float>(i), 80});
            PlaceObject& place = slot->AddComponent<PlaceObject>();
            place.parentIcons = GameObject::Create("Icons", slot);
            place.parentIcons->SetActive(false);
            screen->places.push_back(&place);
        }
        screen->Construct(*root, &data, player.get(), manager, nullptr, nullptr);
        object->SetActive(true);
        // Stops as soon as the location is loaded, or gives up after 300 frames. Frames with a
        // fixed step take hardly any real time, so the short delay lets pending asset work get on
        // instead of using up the limit.
        for (int i = 0; i < 300 && !manager->IsLocationLoaded(); ++i) {
            if (db.Pending() > 0) SDL_Delay(1);
            Frame();
        }
        Frame(2);
        location = manager->CurrentLocation();
        objects = location ? location->GetLocationObjects() : nullptr;
    }
    ~MainGameScreenTest() override {
        // The scene goes first, while the player, the data and the container it was built with
        // still exist. The save folder is removed after the player is gone.
        SceneManager::Reset();
        player.reset();
        fs::remove_all(folder);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Assets are pumped before the world runs, so whatever the pump delivers is there for
            // the same frame.
            db.Pump();
            World::RunFrame(0);
        }
    }
    // Frames until nothing flies and no slot update runs. On the way no empty slot may show a
    // picture.
    void Settle() {
        // At least one frame runs before the row can count as settled, so a tap made just before
        // is not missed. The limit is 600 * 16 ms, or 9.6 s of game time. FAIL leaves this helper
        // but not the test that called it.
        for (int i = 0; i < 600; ++i) {
            Frame();
            for (const PlaceObject* p : screen->places)
                EXPECT_FALSE(p->IsEmpty() && p->parentIcons->ActiveSelf())
                    << p->GetGameObject().Name() << " at frame " << i;
            // Both conditions are needed: an object can still be in the air while the row is idle,
            // and the row can still be moving after the last landing.
            const bool flying = std::any_of(objects->Objects().begin(), objects->Objects().end(),
                                            [](const HiddenLocationObject* o) { return o->IsFlying(); });
            if (!flying && !screen->IsSlotUpdateBusy()) return;
        }
        FAIL() << "the row never settled";
    }
    // Objects by id that are still in the location, in spawn order.
    std::vector<HiddenLocationObject*> Free(int id) const {
        std::vector<HiddenLocationObject*> out;
        for (HiddenLocationObject* o : objects->Objects()) {
            // An object whose tap goes to some other object is left out, because selecting it
            // would not be a plain tap on itself.
            if (o->IDObject() == id && !o->IsInGoal() && o->GetTapObject() == o) out.push_back(o);
        }
        return out;
    }
    // Two ids that no goal wants.
    std::pair<int, int> Decoys() const {
        // Keeps the first two different ids in spawn order. With ids 5, 5, 8, 9 and a goal of 8
        // the result is {5, 9}. If there are fewer than two, at() throws and the test fails there.
        std::vector<int> ids;
        for (const HiddenLocationObject* o : objects->Objects()) {
            if (!objects->IsIdInGoal(o->IDObject()) &&
                std::find(ids.begin(), ids.end(), o->IDObject()) == ids.end())
                ids.push_back(o->IDObject());
        }
        return {ids.at(0), ids.at(1)};
    }
    // Not forced, so the screen may refuse it while the row is moving. Tests that tap several
    // objects one after another call Settle in between for that reason.
    void Tap(HiddenLocationObject& o) { location->SelectHiddenObject(o, false); }
    // Reads the slots from the player's model and not from the screen, so comparing it also checks
    // that the model follows the row.
    std::vector<int> Mirrored() const { return {flow->PlacesSlots().begin(), flow->PlacesSlots().end()}; }
    // Every slot shows the picture of the object it holds, and an empty one shows none.
    void ExpectRowPictures() const {
        for (const PlaceObject* p : screen->places) {
            if (p->IsEmpty()) {
                EXPECT_FALSE(p->CurrentSprite()) << p->GetGameObject().Name();
                continue;
            }
            // Looked up by spawn id because several objects can share one object id.
            HiddenLocationObject* o = objects->ObjectBySpawn(p->IdObjectSpawn);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->IDObject(), p->IdObject);
            EXPECT_TRUE(p->CurrentSprite() == o->GetPreviewSprite()) << p->GetGameObject().Name();
        }
    }

    fs::path folder;
    SDL_Renderer* renderer = nullptr;
    AssetDatabase db;
    // Members are destroyed in reverse order, so the data and the saves outlive the generator that
    // was built from them.
    MainData data;
    std::unique_ptr<SaveWorkerFactory> saves;
    std::unique_ptr<PlayerDefaultGenerator> generator;
    std::unique_ptr<MainGameEntity> clock;
    std::unique_ptr<GamePlayer> player;
    HiddenGameEntity* flow = nullptr;
    Container container;
    InputSystem input;
    NoScreens noScreens;
    LocationManager* manager = nullptr;
    ScreenRoot* root = nullptr;
    MainGameScreen* screen = nullptr;
    Location* location = nullptr;
    LocationObjects* objects = nullptr;
};

// What Mirrored gives for a slot that holds nothing.
constexpr int kEmpty = -1;

TEST_F(MainGameScreenTest, AThirdObjectStillInTheAirIsNotMergedAwayAndLeavesNoPictureBehind) {
    ASSERT_NE(objects, nullptr);
    const int goal = objects->Goals().front().idObject;
    std::vector<HiddenLocationObject*> wanted = Free(goal);
    // Three objects of one id are what it takes to merge, so with fewer the test would prove
    // nothing.
    ASSERT_GE(wanted.size(), 3u);
    Tap(*wanted[0]);
    Tap(*wanted[1]);
    // The third comes the moment the first has landed, while the row starts its update (forced,
    // as the magnet sends objects). Nothing needs regrouping, so the update reaches its merge
    // before the third lands.
    for (int i = 0; i < 120 && !screen->IsSlotUpdateBusy(); ++i) Frame();
    ASSERT_TRUE(screen->IsSlotUpdateBusy());
    location->SelectHiddenObject(*wanted[2], true);
    // Makes sure the case is the intended one. Had the third already landed, an ordinary merge
    // would give the same empty row.
    ASSERT_TRUE(wanted[2]->IsFlying());
    Settle();
    EXPECT_EQ(Mirrored(), (std::vector<int>{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
    ExpectRowPictures();
    // The late one must count towards the goal just like the two that landed before the merge.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(wanted[static_cast<std::size_t>(i)]->IsClickedToGoal());
}

TEST_F(MainGameScreenTest, ThePaidClearReturnsExactlyTheObjectsInTheRow) {
    ASSERT_NE(objects, nullptr);
    // Two different ids that no goal wants can neither merge nor complete a goal, so both objects
    // are still in the row when it is cleared.
    const auto [a, b] = Decoys();
    HiddenLocationObject& first = *Free(a).at(0);
    HiddenLocationObject& second = *Free(b).at(0);
    Tap(first);
    Settle();
    Tap(second);
    Settle();
    EXPECT_EQ(Mirrored(), (std::vector<int>{a, b, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
    flow->ClearSlots();
    Frame();
    for (HiddenLocationObject* o : {&first, &second}) {
        EXPECT_TRUE(o->GetGameObject().ActiveSelf());
        EXPECT_FALSE(o->IsInGoal());
    }
    // Counts over the whole location, so an object still marked as collected anywhere would show,
    // not just one of the two tapped.
    int collected = 0;
    for (const HiddenLocationObject* o : objects->Objects()) collected += o->IsInGoal();
    EXPECT_EQ(collected, 0);
    for (const PlaceObject* p : screen->places) EXPECT_TRUE(p->IsEmpty());
}

TEST_F(MainGameScreenTest, ReturningOneObjectClosesItsGapAndKeepsTheOthers) {
    ASSERT_NE(objects, nullptr);
    const auto [a, b] = Decoys();
    const int goal = objects->Goals().front().idObject;
    HiddenLocationObject& middle = *Free(b).at(0);
    // One object of each id, so no three are alike and nothing merges. The row is a, b, goal
    // before the middle one is sent back.
    for (HiddenLocationObject* o : {Free(a).at(0), &middle, Free(goal).at(0)}) {
        Tap(*o);
        Settle();
    }
    // Takes spawn ids, not object ids, so exactly this object returns. The notification after it
    // makes the row react, and the goal object then moves from the third slot to the second.
    flow->RestoreObjectSpawn({middle.IDSpawn()});
    flow->NotifyUpdateGoal();
    Settle();
    EXPECT_EQ(Mirrored(), (std::vector<int>{a, goal, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
    EXPECT_TRUE(middle.GetGameObject().ActiveSelf());
    ExpectRowPictures();
}

TEST_F(MainGameScreenTest, WhileTheRowMovesATapIsRefusedUnlessForced) {
    ASSERT_NE(objects, nullptr);
    const auto [a, b] = Decoys();
    Tap(*Free(a).at(0));
    for (int i = 0; i < 120 && !screen->IsUpdateGoalsProcess(); ++i) Frame();
    ASSERT_TRUE(screen->IsUpdateGoalsProcess());
    HiddenLocationObject& refused = *Free(b).at(0);
    // The refusal is checked twice: first in the screen's own answer, then through the location,
    // which must leave the object unmarked.
    EXPECT_FALSE(screen->SelectLocationObject(refused, false));
    Tap(refused);
    EXPECT_FALSE(refused.IsInGoal());
    location->SelectHiddenObject(refused, true);
    // The mark is set at once, before the object has landed, so this needs no frame in between.
    EXPECT_TRUE(refused.IsInGoal());
    Settle();
    // The refused taps left no trace: b appears once, from the forced selection.
    EXPECT_EQ(Mirrored(), (std::vector<int>{a, b, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
}

}  // namespace
}  // namespace tt
