/*
 * Exercises the objects of a location: their flight to interface slots, walking along way points,
 * goal lookups and the magnet, and then depth by height and the dropping of background pieces as
 * plain calculations. Scene cases share one sequence: a LocationStage makes the location, objects
 * are added, and the stage is activated. Flights and walks then advance one Frame at a time, with
 * results read from the objects or the stage.
 */
#include "hiddenobject/world/HiddenLocationObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LocationFixture.h"
#include "hiddenobject/ui/PlaceObject.h"
#include "hiddenobject/world/HeightPositionObject.h"
#include "hiddenobject/world/WayPoint.h"

namespace tt::test {
namespace {

using HiddenObjectTest = LocationFixture;

// A slot at a canvas point (without icons it lands on the slot's own position).
PlaceObject& SlotAt(Vec2 canvasPoint) {
    GameObject* o = GameObject::Create("Slot");
    o->GetTransform().SetLocalPosition(canvasPoint);
    return o->AddComponent<PlaceObject>();
}

// Heights of 10, 20 and 5 above the slot expect factors 1, 4 and 1: twice the distance gives four
// times the factor, and a nearer slot does not bring it below 1. It is read before a frame runs,
// so FlyTo itself has to set it.
TEST_F(HiddenObjectTest, TheSecondLegIsFasterTheFartherTheSlot) {
    struct Case {
        Vec2 object;
        float factor;
    };
    // The slot sits 10 units below the centre of the view.
    for (const Case& k : std::vector<Case>{{{0, 0}, 1}, {{0, 10}, 4}, {{0, -5}, 1}}) {
        SCOPED_TRACE(k.object.y);
        LocationStage s;
        s.NewLocation({40, 60});
        HiddenLocationObject& object = s.AddObject("Object", k.object, 1, 1);
        s.Activate(10);
        PlaceObject& slot = SlotAt({360, 0});
        object.FlyTo(slot);
        EXPECT_FLOAT_EQ(object.FactorSpeed(), k.factor);
    }
}

TEST_F(HiddenObjectTest, AFlightRisesTowardTheSlotSideThenLandsInTheSlotItFollows) {
    LocationStage s;
    s.NewLocation({40, 60});
    HiddenLocationObject& object = s.AddObject("Object", {-3, 2}, 1, 1);
    s.Activate(10);
    int landings = 0;
    ConnectionSet connections;
    connections.Add(object.onCompleteFly.Subscribe([&] { ++landings; }));
    PlaceObject& first = SlotAt({360, 0});
    PlaceObject& second = SlotAt({600, 100});
    object.FlyTo(first);
    s.Frame();
    const Vec2 rising = object.TRObj().WorldPosition();
    EXPECT_GT(rising.y, 2);   // up
    EXPECT_GT(rising.x, -3);  // and toward the slot on its right
    object.Retarget(second);
    // The limit of 200 frames turns a flight that never lands into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 200 && !object.IsClickedToGoal(); ++i) s.Frame();
    ASSERT_TRUE(object.IsClickedToGoal());
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(object.GetGameObject().ActiveSelf());
    EXPECT_FALSE(object.IsFlying());
    // Screen y runs down while canvas y runs up, so canvas y 100 is expected at kHeight - 100. An
    // x near 600, not 360, shows the flight followed the new slot.
    const Vec2 landed = s.camera->WorldToScreenPoint(object.TRObj().WorldPosition());
    EXPECT_NEAR(landed.x, 600, 1);
    EXPECT_NEAR(landed.y, LocationStage::kHeight - 100, 1);
}

TEST_F(HiddenObjectTest, AReturnedObjectIsWhereItWasAndDrawsInItsOwnPlace) {
    LocationStage s;
    s.NewLocation({40, 60});
    HiddenLocationObject& object = s.AddObject("Object", {1, 2}, 1, 7);
    s.Activate(10);
    object.SetInGoal(true);
    object.FlyTo(SlotAt({360, 0}));
    for (int i = 0; i < 200 && !object.IsClickedToGoal(); ++i) s.Frame();
    // A landed object is inactive, so Restart has to bring it back without relying on its frames.
    object.Restart();
    EXPECT_TRUE(object.GetGameObject().ActiveSelf());
    EXPECT_FALSE(object.IsInGoal() || object.IsClickedToGoal() || object.IsFlying());
    EXPECT_EQ(object.TRObj().WorldPosition(), (Vec2{1, 2}));
    EXPECT_EQ(object.TRObj().LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(object.GetView()->SortingOrder(), 7);
    EXPECT_EQ(object.GetView()->SortingLayer(), SortingLayers::kDefault);
    EXPECT_TRUE(object.GetView()->Enabled());
}

// P2 gets no next points, which makes it the end of the path. The way out is 1 + 2 + 2 units and
// the way back at least 2.83, so 120 frames must cover about 7.83.
TEST_F(HiddenObjectTest, AWalkerAtTheEndOfItsPathHeadsBackToTheStart) {
    LocationStage s;
    s.NewLocation({40, 60});
    GameObject* paths = GameObject::Create("Paths", s.root);
    auto point = [&](const char* name, Vec2 at) -> WayPoint& {
        GameObject* p = GameObject::Create(name, paths);
        p->GetTransform().SetLocalPosition(at);
        return p->AddComponent<WayPoint>();
    };
    WayPoint& p0 = point("P0", {0, 0});
    WayPoint& p1 = point("P1", {2, 0});
    WayPoint& p2 = point("P2", {2, 2});
    p0.nextPoints = {&p1};
    p1.nextPoints = {&p2};
    HiddenLocationObject& walker = s.AddObject("Walker", {-1, 0}, 0.5f, 1);
    walker.Moving() = {true, 10, &p0};
    s.Activate(10);
    std::vector<Vec2> trail;
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        trail.push_back(walker.TRObj().WorldPosition());
    }
    // The limit means within 0.001 units, so the walker has to end a frame on the point itself;
    // passing over it between frames does not count.
    auto visited = [&](Vec2 p) {
        return std::any_of(trail.begin(), trail.end(),
                           [&](Vec2 q) { return (q - p).LengthSquared() < 1e-6f; });
    };
    EXPECT_TRUE(visited({0, 0}) && visited({2, 0}) && visited({2, 2}));
    // After P2 it walks to P0 again (never back past the start, to the left of it).
    const auto atEnd = std::find_if(trail.begin(), trail.end(), [](Vec2 q) {
        return (q - Vec2{2, 2}).LengthSquared() < 1e-6f;
    });
    // Searching from the arrival at P2 leaves out the first visit to P0. If P2 was never reached,
    // this finds nothing either.
    const auto again = std::find_if(atEnd, trail.end(), [](Vec2 q) { return q.LengthSquared() < 1e-6f; });
    EXPECT_NE(again, trail.end());
    EXPECT_TRUE(std::all_of(trail.begin(), trail.end(), [](Vec2 q) { return q.x >= -1.0001f; }));
    EXPECT_EQ(walker.InitPosition(), walker.TRObj().WorldPosition());
}

TEST_F(HiddenObjectTest, TheMagnetCollectsTheThreeNearestObjectsOfAWantedGoal) {
    struct Case {
        const char* name;
        bool fourCollected;
        bool nineCollected;
        std::vector<int> expected;  // indexes of the objects of id 9 collected by the magnet
    };
    const std::vector<Case> cases = {
        {"only goal 9 has objects left: the three nearest", true, false, {0, 2, 4}},
        {"nothing left: nothing happens", true, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LocationStage s;
        s.NewLocation({40, 60});
        s.objects->SetGoals({{4, 3}, {9, 3}});
        std::vector<HiddenLocationObject*> fours, nines;
        for (int i = 0; i < 3; ++i)
            fours.push_back(&s.AddObject("Four", {-8.0f + static_cast<float>(i), 8}, 0.3f, 1, nullptr, 4));
        // Each value is an x on the axis: the three smallest, 1, 2 and 3, sit at indexes 0, 2 and
        // 4.
        const std::vector<float> distances = {1, 6, 2, 9, 3};
        for (float d : distances) nines.push_back(&s.AddObject("Nine", {d, 0}, 0.3f, 1, nullptr, 9));
        s.Activate(10);
        for (auto* o : fours) o->SetInGoal(k.fourCollected);
        for (auto* o : nines) o->SetInGoal(k.nineCollected);
        // Drops earlier selections, so the list holds just the magnet's picks. Comparing vectors
        // also fixes their order, nearest first.
        s.selected.clear();
        s.objects->Magneto3Objects();
        std::vector<HiddenLocationObject*> expected;
        for (int i : k.expected) expected.push_back(nines[static_cast<std::size_t>(i)]);
        EXPECT_EQ(s.selected, expected);
    }
}

// A is already collected, B is still to be found and C has an id no goal asks for, so only B may
// be added. FindLocationObject returns A although it is collected, and spawn ids count from 0 in
// the order of adding.
TEST_F(HiddenObjectTest, CountsAndLookupsOfTheObjectSet) {
    LocationStage s;
    s.NewLocation({40, 60});
    s.objects->SetGoals({{4, 3}});
    HiddenLocationObject& a = s.AddObject("A", {0, 0}, 0.3f, 1, nullptr, 4);
    HiddenLocationObject& b = s.AddObject("B", {1, 0}, 0.3f, 1, nullptr, 4);
    HiddenLocationObject& c = s.AddObject("C", {2, 0}, 0.3f, 1, nullptr, 5);
    s.Activate(10);
    a.SetInGoal(true);
    EXPECT_EQ(s.objects->FindCountGoal(4), 1);
    EXPECT_EQ(s.objects->FindLocationObject(4), &a);
    EXPECT_EQ(s.objects->FindLocationObjectNotGoal(4), &b);
    EXPECT_TRUE(s.objects->CheckInCanGoalAdd(b));
    EXPECT_FALSE(s.objects->CheckInCanGoalAdd(a));
    EXPECT_FALSE(s.objects->CheckInCanGoalAdd(c));
    EXPECT_EQ(s.objects->FindLevelGoal(7).count, 0);
    EXPECT_EQ(c.IDSpawn(), 2);
    EXPECT_EQ(c.GetGameObject().Name(), "C_2");
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

// The expected factor is 1 - y / 40, held between 0 and 2: y 20 gives 0.5 and z -1, while y -90
// would give 3.25, is held at 2 and ends at z -4.
TEST(DepthLayeringTest, DepthFollowsHeight) {
    struct Case {
        float y, z;
    };
    // Defaults: size 40, maximum -2.
    for (const Case& k :
         std::vector<Case>{{0, -2}, {20, -1}, {40, 0}, {80, 0}, {-20, -3}, {-40, -4}, {-90, -4}}) {
        SCOPED_TRACE(k.y);
        EXPECT_FLOAT_EQ(HeightPositionObject::Factor(k.y, 40) * -2, k.z);
    }
}

// The area spans -10 to 10 on both axes, so a sprite starting at exactly 10 still touches it and
// stays. The last sprite has no corner inside the area, so testing corners alone would lose it.
TEST(AreaLocationViewTest, BackgroundPiecesWhollyOutsideGo) {
    const Rect area{-10, -10, 20, 20};
    struct Case {
        const char* name;
        Rect sprite;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"inside", {-2, -2, 4, 4}, true},
        {"overlapping the edge", {8, 0, 4, 4}, true},
        {"touching the edge from outside", {10, 0, 4, 4}, true},
        {"just outside", {10.5f, 0, 4, 4}, false},
        {"beyond a corner", {11, 11, 4, 4}, false},
        {"larger than the area", {-30, -30, 60, 60}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(AreaLocationView::Keeps(area, k.sprite), k.kept);
    }
}

}  // namespace
}  // namespace tt::test
