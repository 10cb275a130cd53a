// The in-level boosters on a real location, the real level flow and the real booster model, with
// a slot row that keeps seven slots the way the in-level screen does (objects land at once).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "ModelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/BonusType.h"
#include "hiddenobject/tutorial/HiddenTutorial.h"
#include "hiddenobject/ui/bonus/BonusCompass.h"
#include "hiddenobject/ui/bonus/BonusFreezeTime.h"
#include "hiddenobject/ui/bonus/BonusMagneto.h"
#include "hiddenobject/ui/bonus/BonusReturnSlot.h"
#include "hiddenobject/ui/bonus/CompassPoint.h"
#include "hiddenobject/ui/bonus/IBonusSlotRow.h"
#include "hiddenobject/ui/bonus/StartBoosterPoint.h"

namespace tt {
namespace {

// Seven slots: a tap takes the leftmost free one (none free: refused), returned objects leave
// their slot, and each goal update closes the gaps and copies the row into the level flow.
class TestRow final : public IBonusSlotRow {
public:
    // Both handlers capture this, so the row must stay at one address and its connections must not
    // outlive it; they are kept in a member for that reason. A restore only empties slots by spawn
    // id. The gaps it leaves are closed, and the level's copy brought up to date, when the goal
    // update arrives.
    explicit TestRow(HiddenGameEntity& level) : level_(level), slots_(HiddenGameEntity::CountSlots) {
        connections_.Add(level.onRestoreObjects.Subscribe([this](std::vector<int> spawns) {
            for (SlotContent& s : slots_) {
                if (std::find(spawns.begin(), spawns.end(), s.idSpawn) != spawns.end()) s = {};
            }
        }));
        connections_.Add(level.onUpdateGoals.Subscribe([this] { CloseUp(); }));
    }

    std::vector<SlotContent> Row() const override { return slots_; }
    bool IsSlotUpdateBusy() const override { return busy; }

    // The result is the answer to the tap: false tells the location that the object was not taken.
    // A hole left by a restore is filled before slots further right, and the level's copy is
    // written at once, without waiting for a goal update.
    bool Select(HiddenLocationObject& o) {
        auto free =
            std::find_if(slots_.begin(), slots_.end(), [](const SlotContent& s) { return s.Empty(); });
        if (free == slots_.end()) return false;
        *free = {o.IDObject(), o.IDSpawn(), true};
        Mirror();
        return true;
    }
    // Three equal objects merged: their slots empty, the objects stay collected.
    void Merge(const std::vector<const HiddenLocationObject*>& merged) {
        for (const HiddenLocationObject* o : merged) {
            for (SlotContent& s : slots_) {
                // Matching goes by spawn id, since equal objects share their object id; an equal
                // object that was not part of the merge keeps its slot.
                if (s.idSpawn == o->IDSpawn()) s = {};
            }
        }
        // Merging raises no goal update by itself, so the gaps are closed here directly.
        CloseUp();
    }
    std::vector<int> Spawns() const {
        std::vector<int> out;
        for (const SlotContent& s : slots_) {
            if (!s.Empty()) out.push_back(s.idSpawn);
        }
        return out;
    }

    // Set by a test to make the row look as if it were still moving. Select does not look at it,
    // so taps still land; only the boosters ask for it.
    bool busy = false;

private:
    void CloseUp() {
        // The stable form keeps the order in which objects arrived: A, empty, B becomes A, B,
        // empty. The return slot tests depend on that order, because the last object of the row is
        // the one sent back.
        std::stable_partition(slots_.begin(), slots_.end(), [](const SlotContent& s) { return !s.Empty(); });
        Mirror();
    }
    void Mirror() {
        // All slots are written, the empty ones too; otherwise the level would keep the id of an
        // object that has already left its slot.
        for (std::size_t i = 0; i < slots_.size(); ++i)
            level_.SetPlaceSlot(static_cast<int>(i), slots_[i].idObject);
    }

    HiddenGameEntity& level_;
    std::vector<SlotContent> slots_;
    ConnectionSet connections_;
};

struct Spec {
    int id;
    Vec2 position;
};

class InLevelBoostersTest : public test::ModelTest {
protected:
    // The two entity references point into the run, so it has to exist first. That holds because
    // run is declared above them, and members are initialised in the order of declaration,
    // whatever the order of this list.
    InLevelBoostersTest()
        : run(Start()), level(run->Entity<HiddenGameEntity>()), boosters(run->Entity<BonusEntity>()) {}

    // A location with these objects (created in this order, so their spawn ids follow it) and an
    // empty row.
    std::vector<HiddenLocationObject*> Level(const std::vector<Spec>& specs, std::vector<LevelGoal> goals) {
        // Table tests call this once per case, so the previous stage is cleared first and a new
        // row replaces the old one. Pointers to objects, and a row obtained from an earlier call,
        // must not be used afterwards.
        test::LocationStage::Reset();
        rowHolder = std::make_unique<TestRow>(level);
        stage.NewLocation({80, 80});
        std::vector<HiddenLocationObject*> made;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            made.push_back(&stage.AddObject(fmt::format("O{}", i), specs[i].position, 0.5f,
                                            static_cast<int>(i), nullptr, specs[i].id));
        }
        stage.objects->SetGoals(std::move(goals));
        stage.objects->Construct(run->player.get(), &data);
        stage.location = &stage.root->AddComponent<Location>();
        stage.location->maxZoom = 10;
        stage.location->minZoom = 4;
        stage.location->locationBound = stage.area;
        stage.location->locationObjects = stage.objects;
        stage.location->Construct(nullptr, run->player.get(), &stage.input);
        // The root is activated only after bounds, zoom, objects and input are in place, so
        // nothing that starts with it finds a half-built location.
        stage.root->SetActive(true);
        // The handler asks Row() at the moment of the tap instead of capturing a row, and passes
        // its accept or refuse answer on to the location.
        stage.selecting = stage.location->SubscribeSelect(
            [this](HiddenLocationObject& o, bool) { return Row().Select(o); });
        stage.Frame(2);
        return made;
    }
    // A tap on the object, through the location's selection.
    void Tap(HiddenLocationObject& o) { stage.location->SelectHiddenObject(o, false); }
    TestRow& Row() { return *rowHolder; }

    // Builds a booster button the way the interface would, with the three child objects it
    // switches on and off. It acts on the current location and row, so Level must have been called
    // before. The booster's state lives in the model and outlasts the button: a second button of
    // the same type sees what the first one left there.
    template <typename T>
    T& Button(int count, bool unlocked = true) {
        GameObject* object = GameObject::Create("Booster");
        for (const char* part : {"Counter", "Buy", "Lock"}) GameObject::Create(part, object);
        T& button = object->AddComponent<T>();
        button.counter = object->Find("Counter");
        button.buyState = object->Find("Buy");
        button.lockState = object->Find("Lock");
        button.Construct(run->player.get(), nullptr);
        button.SetLevel(stage.location, rowHolder.get());
        BonusState& state = *boosters.GetBonusStateByType(button.BonusType());
        // Written after Construct but ahead of the frame below, so that Start already sees the
        // final count and lock. Only the owned count is overwritten; temporary boosters stay.
        // Passing false for unlocked does not lock anything again, it just leaves the state as it
        // was.
        state.count = count;
        if (unlocked) state.Unlock();
        stage.Frame();  // Start
        return button;
    }
    // Reads the model's total, which covers temporary boosters as well as owned ones, unlike the
    // count field.
    int Count(const BonusActivator& button) const {
        return boosters.GetBonusStateByType(button.BonusType())->Count();
    }
    // Tests use this to show that a refused tap is not reported as a use.
    std::size_t Activations() const { return run->analytics.Named("activate_bonus").size(); }

    std::unique_ptr<test::ModelRun> run;
    HiddenGameEntity& level;
    BonusEntity& boosters;
    test::LocationStage stage;
    std::unique_ptr<TestRow> rowHolder;
};

// ---- counts and locking ----

TEST_F(InLevelBoostersTest, ALockedBoosterIgnoresTapsEvenWithBoostersOwned) {
    auto objects = Level({{9, {1, 1}}}, {{9, 3}});
    auto& magnet = Button<BonusMagneto>(2, false);
    // Makes sure that the level is really below the booster's own limit; without it a change of
    // the data could alter what this test is checking.
    ASSERT_LT(level.LevelIndex(), magnet.Bonus()->lockLevel);
    EXPECT_TRUE(magnet.IsLocked());
    EXPECT_TRUE(magnet.lockState->ActiveSelf());
    EXPECT_FALSE(magnet.counter->ActiveSelf());
    magnet.OnClick();
    EXPECT_EQ(Count(magnet), 2);
    EXPECT_FALSE(objects[0]->IsInGoal());
    EXPECT_EQ(Activations(), 0u);
}

TEST_F(InLevelBoostersTest, ABoosterStaysLockedAtItsLevelUntilItsTutorialGrantsOneToTry) {
    Level({}, {});
    const EnumID freezeType = EnumID::Parse(BonusType::FreezeTime);
    const int lockLevel = boosters.GetBonusByType(freezeType)->lockLevel;
    // Completes as many levels as the booster asks for, so the level condition is out of the way
    // and only the missing grant can keep the button locked.
    for (int i = 0; i < lockLevel; ++i) level.CompleteGoals();
    auto& freeze = Button<BonusFreezeTime>(0, false);
    EXPECT_TRUE(freeze.IsLocked()) << "reaching the level alone opens nothing";
    EXPECT_TRUE(freeze.lockState->ActiveSelf());

    // The shipped freeze tutorial's grant, run as its graph runs it.
    auto graph = std::find_if(data.tutorials.begin(), data.tutorials.end(),
                              [](const auto& g) { return g->name == "booster_freeze"; });
    ASSERT_NE(graph, data.tutorials.end());
    (*graph)->Construct(*run->player);
    TutorialStepGraph* grant = (*graph)->FindStepNodeByGuid("grant");
    // The step is found by an id in the shipped data, so its kind is checked before it is run; a
    // changed graph then stops the test here instead of giving puzzling counts below.
    ASSERT_NE(dynamic_cast<AddBonusTutorialStep*>(grant), nullptr);
    ASSERT_TRUE(grant->StepStart(**graph, *(*graph)->paramDefault));
    // RunStep yields a routine that needs a live object to carry it. The button serves as that
    // object, and the frame that follows lets the grant happen.
    freeze.StartRoutine(grant->RunStep(**graph, *(*graph)->paramDefault));
    stage.Frame();
    EXPECT_FALSE(freeze.IsLocked());
    EXPECT_EQ(freeze.State()->tempCount, boosters.GetBonusByType(freezeType)->countAdd);
    EXPECT_EQ(freeze.State()->count, 0);
    EXPECT_TRUE(freeze.counter->ActiveSelf()) << "the count shows the grant";
    EXPECT_FALSE(freeze.lockState->ActiveSelf());
    // The next level's interface finds it open and gives nothing more.
    GameObject::Destroy(&freeze.GetGameObject());
    stage.Frame();
    auto& again = Button<BonusFreezeTime>(0, false);
    // Button has set the owned count to 0, so the 1 is the temporary booster left from the grant.
    // A second grant would raise it.
    EXPECT_EQ(again.State()->Count(), 1);
}

TEST_F(InLevelBoostersTest, TheTemporaryBoosterGoesFirstAndThenTheButtonOffersToBuy) {
    Level({}, {});
    level.RunCurrentLevel();
    auto& freeze = Button<BonusFreezeTime>(0);
    // The owned count is 0 here, so the tap below can only be paid for with this temporary
    // booster.
    boosters.AddBonusTemptCount(freeze.BonusType());
    EXPECT_TRUE(freeze.counter->ActiveSelf());
    freeze.OnClick();
    EXPECT_EQ(freeze.State()->tempCount, 0);
    EXPECT_EQ(freeze.State()->count, 0);
    EXPECT_EQ(Count(freeze), 0);
    const auto sent = run->analytics.Named("activate_bonus");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("name"), "4");
    // Running, it shows its countdown; when it is over, the offer to buy one.
    EXPECT_FALSE(freeze.buyState->ActiveSelf());
    // Ends the run by hand instead of playing its whole countdown. Stopping the timer and enabling
    // the button are two separate calls, and the offer to buy is checked after both.
    freeze.StopTimer();
    freeze.SetDisable(false);
    EXPECT_TRUE(freeze.buyState->ActiveSelf());
    EXPECT_FALSE(freeze.counter->ActiveSelf());
}

// ---- magnet ----

TEST_F(InLevelBoostersTest, TheMagnetFillsFreeSlotsWithOneGoalsNearestObjects) {
    struct Case {
        std::string name;
        int decoys;     // objects no goal wants, already in the row
        bool wanted;    // uncollected objects of the goal are left
        bool busy;      // a slot update is running
        int collected;  // goal objects the magnet brings (-1: refused)
    };
    const std::vector<Case> cases = {
        {"empty row: three", 0, true, false, 3},         {"four free slots: three", 3, true, false, 3},
        {"two free slots: two", 5, true, false, 2},      {"one free slot: one", 6, true, false, 1},
        {"full row: refused", 7, true, false, -1},       {"nothing wanted: refused", 0, false, false, -1},
        {"row not settled: refused", 0, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goal 4 is met already; goal 9 wants objects at growing distances from the view's centre.
        std::vector<Spec> specs = {{4, {0, 6}}};
        // The x values are 14, 11, 8, 5 and 2 for i from 0 to 4. Distance therefore shrinks as
        // objects are made: objects[5] is the nearest and objects[1] the farthest. A magnet that
        // simply took them in order of creation would pick the wrong ones.
        for (int i = 0; i < 5; ++i) specs.push_back({9, {2.0f + 3.0f * static_cast<float>(4 - i), -4}});
        for (int i = 0; i < c.decoys; ++i)
            specs.push_back({100 + i, {-20, 3.0f * static_cast<float>(i) - 9}});
        auto objects = Level(specs, {{4, 1}, {9, 3}});
        Tap(*objects[0]);
        // The object of goal 4 stays collected, which meets that goal, but the merge frees its
        // slot. The number of free slots then depends on the decoys alone: 7 - 5 = 2 in the third
        // case.
        Row().Merge({objects[0]});
        // Index 0 is the object of goal 4 and 1 to 5 are those of goal 9, so the decoys begin at
        // 6.
        for (int i = 0; i < c.decoys; ++i) Tap(*objects[6 + static_cast<std::size_t>(i)]);
        if (!c.wanted) {
            for (int i = 1; i <= 5; ++i) {
                // Marked directly instead of tapped, so that the objects count as collected while
                // the row stays empty. The refusal then comes from the lack of wanted objects and
                // not from a full row.
                objects[static_cast<std::size_t>(i)]->SetInGoal(true);
            }
        }
        Row().busy = c.busy;
        const std::vector<int> before = Row().Spawns();
        auto& magnet = Button<BonusMagneto>(1);
        magnet.OnClick();

        const std::vector<int> after = Row().Spawns();
        ASSERT_LE(after.size(), static_cast<std::size_t>(HiddenGameEntity::CountSlots));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));  // the row keeps what it had
        if (c.collected < 0) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(Count(magnet), 1);
            continue;
        }
        EXPECT_EQ(Count(magnet), 0);
        ASSERT_EQ(after.size(), before.size() + static_cast<std::size_t>(c.collected));
        // The nearest first (the last made are nearest), each in a slot; the rest stay tappable.
        for (int k = 0; k < 5; ++k) {
            const HiddenLocationObject& o = *objects[static_cast<std::size_t>(5 - k)];
            // With two collected, k = 0 and 1 stand for objects[5] and objects[4], which must be
            // taken; objects[3] down to objects[1] must be left alone.
            const bool taken = k < c.collected;
            EXPECT_EQ(o.IsInGoal(), taken) << o.GetGameObject().Name();
            EXPECT_EQ(std::count(after.begin(), after.end(), o.IDSpawn()), taken ? 1 : 0)
                << o.GetGameObject().Name();
        }
        GameObject::Destroy(&magnet.GetGameObject());
    }
}

// ---- return slot ----

TEST_F(InLevelBoostersTest, ReturnSlotOnAnEmptyRowDoesNothingAndKeepsTheCount) {
    auto objects = Level({{1, {0, 0}}}, {{1, 3}});
    auto& returnSlot = Button<BonusReturnSlot>(2);
    returnSlot.OnClick();
    EXPECT_EQ(Count(returnSlot), 2);
    EXPECT_EQ(Activations(), 0u);
    // Collected and then merged away: the row is empty again, nothing comes back.
    Tap(*objects[0]);
    Row().Merge({objects[0]});
    // The merged object still counts as collected, so the booster has to go by what is in the row.
    // Going by the collected flag would bring back an object that is already used up.
    returnSlot.OnClick();
    EXPECT_EQ(Count(returnSlot), 2);
    EXPECT_TRUE(objects[0]->IsInGoal());
}

TEST_F(InLevelBoostersTest, ReturnSlotSendsTheLastObjectOfTheRowBack) {
    auto o = Level({{1, {0, 0}}, {2, {3, 0}}, {3, {6, 0}}}, {{1, 3}});
    // Ids 2 and 3 belong to no goal, yet a tap puts them in the row all the same. The slots now
    // hold 1, 2, 3 from the left.
    for (HiddenLocationObject* each : o) Tap(*each);
    auto& returnSlot = Button<BonusReturnSlot>(1);
    Row().busy = true;  // not while the row moves
    returnSlot.OnClick();
    EXPECT_EQ(Count(returnSlot), 1);
    Row().busy = false;
    returnSlot.OnClick();
    EXPECT_EQ(Count(returnSlot), 0);
    EXPECT_FALSE(o[2]->IsInGoal());
    EXPECT_TRUE(o[2]->GetGameObject().ActiveSelf());
    EXPECT_EQ(Row().Spawns(), (std::vector<int>{o[0]->IDSpawn(), o[1]->IDSpawn()}));
    // Checks the whole way back into the level: the restore empties the slot in the row, and the
    // goal update then copies the row over, so slot 1 keeps id 2 and slot 2 is free again.
    EXPECT_EQ(level.PlacesSlots()[1], 2);
    EXPECT_EQ(level.PlacesSlots()[2], HiddenGameEntity::EmptySlot);
    EXPECT_EQ(run->analytics.Named("activate_bonus").at(0).Param("name"), "2");
}

TEST_F(InLevelBoostersTest, ReturnSlotSkipsObjectsMergedAwayWhileAnEqualOneStaysInTheRow) {
    // The fourth of four equal objects landed before the third: the last three merged, the first
    // stays. The one that comes back is the one still in the row.
    auto o = Level({{1, {0, 0}}, {1, {3, 0}}, {1, {6, 0}}, {1, {9, 0}}}, {{1, 6}});
    for (HiddenLocationObject* each : o) Tap(*each);
    Row().Merge({o[1], o[2], o[3]});
    auto& returnSlot = Button<BonusReturnSlot>(1);
    returnSlot.OnClick();
    EXPECT_FALSE(o[0]->IsInGoal());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(o[static_cast<std::size_t>(i)]->IsInGoal()) << i;
    EXPECT_TRUE(Row().Spawns().empty());
}

// ---- compass ----

TEST_F(InLevelBoostersTest, CompassPicksAnObjectThatCompletesTheSlotsOrThatAGoalWants) {
    struct Object {
        int id;
        bool collected;
    };
    struct Case {
        std::string name;
        std::vector<LevelGoal> goals;
        std::vector<Object> objects;
        // Object ids from the left; the slots not listed are empty. These must agree by hand with
        // the collected flags above, as nothing in the test ties the two together.
        std::vector<int> slots;
        int expected;  // index into objects, -1 for none
    };
    // In the first case 7 fills two slots and 12 one, so the free 7 wins although the free 12
    // comes earlier in the list. In the second, five of seven slots are taken and the three 9s
    // beat the two 4s, even though the goal wants a 5. With only two slots taken, the third case
    // turns to the goal instead. In the tie, 3 and 8 both have two, and 8 wins by standing in slot
    // 0, not by its place among goals or objects.
    const std::vector<Case> cases = {
        {"goal ids in the slots: the larger group",
         {{7, 3}, {12, 3}},
         {{7, true}, {7, true}, {12, true}, {12, false}, {7, false}},
         {7, 7, 12},
         4},
        {"nearly full of other ids: the largest group",
         {{5, 3}},
         {{4, true}, {4, true}, {9, true}, {9, true}, {9, true}, {5, false}, {4, false}, {9, false}},
         {4, 4, 9, 9, 9},
         7},
        {"other ids with room left: what a goal wants",
         {{5, 3}},
         {{4, true}, {4, true}, {4, false}, {5, false}},
         {4, 4},
         3},
        {"a tie: the id first in the slots",
         {{3, 3}, {8, 3}},
         {{3, true}, {3, true}, {8, true}, {8, true}, {3, false}, {8, false}},
         {8, 3, 3, 8},
         5},
        {"none of that id left: what a goal wants", {{7, 3}, {5, 3}}, {{7, true}, {5, false}}, {7}, 1},
        {"nothing wanted, empty slots", {{5, 3}}, {{5, true}, {6, false}}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Spec> specs;
        for (std::size_t i = 0; i < c.objects.size(); ++i)
            specs.push_back({c.objects[i].id, {3.0f * static_cast<float>(i), 0}});
        auto objects = Level(specs, c.goals);
        for (std::size_t i = 0; i < c.objects.size(); ++i) objects[i]->SetInGoal(c.objects[i].collected);
        BonusCompass::Slots slots;
        slots.fill(HiddenGameEntity::EmptySlot);
        std::copy(c.slots.begin(), c.slots.end(), slots.begin());
        // The choice needs only the objects and a copy of the slots, so it is tested without a
        // button, a marker or the row.
        HiddenLocationObject* found = BonusCompass::FindTarget(*stage.objects, slots);
        HiddenLocationObject* expected =
            c.expected < 0 ? nullptr : objects[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(found, expected) << (found ? found->GetGameObject().Name() : "none");
    }
}

TEST_F(InLevelBoostersTest, CompassFollowsTargetsForFifteenSecondsThenHides) {
    auto o = Level({{5, {2, 1}}, {5, {-3, 2}}, {6, {4, -3}}}, {{5, 3}});
    GameObject* markerObject = GameObject::Create("Compass", stage.root);
    CompassPoint& marker = markerObject->AddComponent<CompassPoint>();
    // The marker starts hidden, so finding it active after the tap proves that the compass
    // switched it on.
    markerObject->SetActive(false);
    auto& compass = Button<BonusCompass>(1);
    compass.OnClick();
    EXPECT_EQ(Count(compass), 0);
    EXPECT_TRUE(compass.IsDisabled() && compass.IsRun());
    ASSERT_TRUE(markerObject->ActiveSelf());
    HiddenLocationObject* first = marker.Target();
    // Either object with id 5 is a right answer, and the test does not fix which comes first; it
    // only rules out id 6, which no goal wants.
    ASSERT_TRUE(first == o[0] || first == o[1]);
    stage.Frame();
    // Above its target, in view.
    EXPECT_NEAR(marker.GetTransform().WorldPosition().x, first->TRObj().WorldPosition().x, 1e-3);
    EXPECT_GT(marker.GetTransform().WorldPosition().y, first->TRObj().WorldPosition().y);
    compass.OnClick();  // running: taps do nothing
    EXPECT_EQ(Count(compass), 0);

    Tap(*first);
    stage.Frame();
    HiddenLocationObject* second = marker.Target();
    EXPECT_TRUE(second == o[0] || second == o[1]);
    EXPECT_NE(second, first);
    Tap(*second);
    // A frame has to pass after a target is collected before the marker is looked at again, since
    // it changes target or hides while frames run.
    stage.Frame();
    EXPECT_FALSE(markerObject->ActiveSelf());  // nothing wanted is left

    // Frames last 16 ms: 15 * 1000 / 16 gives 937 after rounding down, and the two extra make 939
    // frames, or 15024 ms, just past the end. The frames already played only add to that.
    const int frames = static_cast<int>(BonusCompass::kSeconds * 1000 / 16) + 2;
    stage.Frame(frames);
    EXPECT_FALSE(compass.IsRun());
    EXPECT_FALSE(compass.IsDisabled());
    EXPECT_FALSE(markerObject->ActiveSelf());
}

TEST_F(InLevelBoostersTest, ARestartEndsARunningCompass) {
    Level({{5, {2, 1}}}, {{5, 3}});
    GameObject* markerObject = GameObject::Create("Compass", stage.root);
    markerObject->AddComponent<CompassPoint>();
    markerObject->SetActive(false);
    auto& compass = Button<BonusCompass>(1);
    compass.OnClick();
    ASSERT_TRUE(markerObject->ActiveSelf());
    level.RestartLevel();
    // No frame runs between the restart and these checks, so the compass has to stop within the
    // restart call itself and not at its next update.
    EXPECT_FALSE(compass.IsRun());
    EXPECT_FALSE(compass.IsDisabled());
    EXPECT_FALSE(markerObject->ActiveSelf());
}

TEST(CompassPoint, OutOfViewTheMarkerWaitsWhereTheRayLeavesTheView) {
    struct Case {
        Vec2 direction, expected;
    };
    const Vec2 centre{10, 5}, half{8, 4};
    // The ray is stretched until it meets the nearer side. For (0.6, 0.8) the sides lie at 8 / 0.6
    // = 13.3 and 4 / 0.8 = 5, so 5 is used and the point is (10 + 3, 5 + 4) = (13, 9). For (-0.8,
    // -0.6) the limit is 4 / 0.6 = 6.67, which gives x = 4.67 and y = 1. A zero direction meets no
    // side and must give the centre, not a division by zero.
    const std::vector<Case> cases = {
        {{1, 0}, {18, 5}},  {{-1, 0}, {2, 5}},       {{0, 1}, {10, 9}},
        {{0, -1}, {10, 1}}, {{0.6f, 0.8f}, {13, 9}}, {{-0.8f, -0.6f}, {10 - 0.8f * 4 / 0.6f, 1}},
        {{0, 0}, {10, 5}},
    };
    for (const Case& c : cases) {
        const Vec2 p = CompassPoint::EdgePoint(centre, c.direction, half);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.direction.x << "," << c.direction.y;
    }
}

// ---- start-booster points ----

TEST_F(InLevelBoostersTest, AStreakOfTwoShowsTwoPairsOfStartPointsThatAlternate) {
    // The limit of 50 keeps the loop from running forever if the streak never reaches two; the
    // check after it then reports the failure.
    for (int i = 0; i < 50 && level.CountWinStreakGame() < 2; ++i) level.CompleteGoals();
    ASSERT_EQ(level.CountWinStreakGame(), 2);
    auto o = Level({{5, {2, 1}}, {5, {-3, 2}}, {5, {4, -3}}, {6, {0, 5}}}, {{5, 3}});
    level.RunCurrentLevel();
    std::optional<std::int64_t> left;
    ScopedConnection tick = level.onTickTime.Subscribe([&](std::int64_t seconds) { left = seconds; });
    std::vector<StartBoosterPoint*> points;
    // A streak of two allows two pairs, so the fifth point is one too many and has to hide itself.
    // Even indices are magnets and odd ones add time.
    for (int i = 0; i < 5; ++i) {
        GameObject* p = GameObject::Create(fmt::format("Start{}", i), stage.root);
        p->AddComponent<SpriteRenderer>();
        points.push_back(&p->AddComponent<StartBoosterPoint>());
        points.back()->Construct(run->player.get());
    }
    stage.Frame(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(points[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf()) << i;
        EXPECT_EQ(points[static_cast<std::size_t>(i)]->IsPointTimer(), i % 2 == 1) << i;
    }
    EXPECT_FALSE(points[4]->GetGameObject().ActiveSelf());

    // A magnet point pulls the goal's objects; a time point (no timer shown here) adds the time.
    points[0]->OnSelect({});
    EXPECT_FALSE(points[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(std::count_if(o.begin(), o.end(), [](const HiddenLocationObject* x) { return x->IsInGoal(); }),
              3);
    // Lets the timer report at least once, so that the value read next is a real starting point.
    run->Seconds(1);
    const std::int64_t before = left.value_or(0);
    points[1]->OnSelect({});
    run->Frames(1, 16);
    // The check below allows one second to pass while the bonus is added. With a bonus of 1 it
    // would hold even if nothing were added, so a larger one is required first.
    ASSERT_GT(level.StartBonusTime(), 1);
    EXPECT_GE(left.value_or(0), before + level.StartBonusTime() - 1);
    EXPECT_FALSE(points[1]->GetGameObject().ActiveSelf());

    // The next location's points start over.
    GameObject::Destroy(&points[2]->GetGameObject());
    stage.Frame();
    // The streak and the kind of the next point are static, shared by the points. Destroying one
    // of them is enough to reset both, even while others still exist.
    EXPECT_EQ(StartBoosterPoint::CurrentWinStreak(), 0);
    EXPECT_FALSE(StartBoosterPoint::IsTimerNext());
    tick.Release();
}

// ---- time freeze ----

class FreezeTest : public InLevelBoostersTest {
protected:
    void SetUp() override {
        Level({}, {});
        // This hook answers yes throughout, so whenever the timer stays stopped in these tests,
        // the cause is a hold inside the level.
        level.canTryRestoreForever = [] { return true; };
        connections_.Add(level.onFreezeTime.Subscribe([this](bool on) { frozen = on; }));
        connections_.Add(level.onTickTime.Subscribe([this](std::int64_t left) { timeLeft = left; }));
        // Started only after the subscriptions, so no early tick is missed; the seconds that
        // follow give timeLeft a first value.
        level.RunCurrentLevel();
        run->Seconds(3);
    }
    void TearDown() override {
        connections_.Release();
        level.canTryRestoreForever = nullptr;
    }
    // Does the level timer count down over the next seconds of play?
    bool TimerRuns() {
        // One second to settle, then two readings two seconds apart. The answer is also false when
        // no tick has ever arrived, which is why the freeze test first asserts that the timer
        // runs.
        run->Seconds(1);
        const std::optional<std::int64_t> before = timeLeft;
        run->Seconds(2);
        return before && timeLeft && *timeLeft < *before;
    }
    // Plays frames of the stage, which drive the button's countdown. TimerRuns plays the run
    // instead, which drives the level timer, so asking it does not use up the freeze.
    void FreezeSeconds(float seconds) { stage.Frame(static_cast<int>(seconds * 1000 / 16) + 2); }

    std::optional<std::int64_t> timeLeft;
    bool frozen = false;
    ConnectionSet connections_;
};

TEST_F(FreezeTest, TheTimerStopsForThirtySecondsAndThenRunsAgain) {
    ASSERT_TRUE(TimerRuns());
    auto& freeze = Button<BonusFreezeTime>(1);
    freeze.OnClick();
    EXPECT_TRUE(frozen);
    EXPECT_FALSE(TimerRuns());
    // 29 * 1000 / 16 rounds down to 1812, plus 2 is 1814 frames or 29.02 s, so the freeze is still
    // on. The further second below adds 64 frames and takes it to 30.05 s, past the end.
    FreezeSeconds(BonusFreezeTime::kSeconds - 1);
    EXPECT_FALSE(TimerRuns());
    EXPECT_TRUE(freeze.IsRun());
    FreezeSeconds(1);
    EXPECT_FALSE(freeze.IsRun());
    EXPECT_FALSE(freeze.IsDisabled());
    EXPECT_FALSE(frozen);
    EXPECT_TRUE(TimerRuns());
}

TEST_F(FreezeTest, APaidClearOfTheSlotsDoesNotEndTheFreeze) {
    auto& freeze = Button<BonusFreezeTime>(1);
    freeze.OnClick();
    // The busy-slots screen holds the timer and lets it go when it closes.
    level.PauseTimerForever(false);
    level.ClearSlots();
    // This gives up the screen's hold only. The freeze has its own, and the timer must stay
    // stopped until that one ends too.
    level.RestoreTimerForever();
    EXPECT_FALSE(TimerRuns());
    EXPECT_TRUE(frozen);
    FreezeSeconds(BonusFreezeTime::kSeconds);
    EXPECT_TRUE(TimerRuns());
}

TEST_F(FreezeTest, ARestartEndsTheFreezeAndTheLevelRunsAgain) {
    auto& freeze = Button<BonusFreezeTime>(1);
    freeze.OnClick();
    run->Seconds(1);
    level.RestartLevel();
    EXPECT_FALSE(freeze.IsRun());
    // While this lock is set a restore does not start the timer, so a freeze that left it behind
    // would keep the restarted level standing still.
    EXPECT_FALSE(level.IsLockRestoreTimeForever());
    level.RestoreTimerForever();
    level.RunCurrentLevel();
    EXPECT_TRUE(TimerRuns());
    EXPECT_FALSE(frozen);
}

TEST_F(FreezeTest, NotWhileAPopupHoldsTheTimer) {
    auto& freeze = Button<BonusFreezeTime>(1);
    level.PauseTimerForever(false);
    freeze.OnClick();
    // A refused tap costs nothing and leaves no hold of its own, which is why the timer runs again
    // as soon as the popup lets go.
    EXPECT_EQ(Count(freeze), 1);
    EXPECT_FALSE(freeze.IsRun());
    run->Seconds(1);  // (a pause lifted in the frame it began stays)
    level.RestoreTimerForever();
    EXPECT_TRUE(TimerRuns());
}

}  // namespace
}  // namespace tt
