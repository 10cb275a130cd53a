// A point drawing an object to itself frame by frame, and on along a chain of points.
#include "gamecore/flysystem/FlyPointDestination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace tt {
namespace {

// Owns the routine, as the league list owns its row's flight.
class Flyer : public Component {};

class FlyPointDestinationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = &GameObject::Create("Host")->AddComponent<Flyer>();
    }

    FlyPointDestination& Point(const std::string& name, Vec2 at, float speed = 1000) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetWorldPosition(at);
        auto& point = object->AddComponent<FlyPointDestination>();
        point.speed = speed;
        return point;
    }
    Transform& Target(Vec2 at) {
        GameObject* object = GameObject::Create("Target");
        object->GetTransform().SetWorldPosition(at);
        return object->GetTransform();
    }
    // Runs the flight to its end (at most `limit` frames), noting where the target is each frame.
    int Run(FlyPointDestination& point, Transform& target, FlyPointDestination* continuePoint = nullptr,
            int limit = 200) {
        Frame();  // a frame has passed: the first step has a frame's time
        RoutineHandle flight = host->StartRoutine(
            point.FlyRoutine(target, continuePoint, [this](float f) { ticks.push_back(f); }));
        int frames = 0;
        while (flight.Running() && frames < limit) {
            Frame();
            ++frames;
            path.push_back(target.WorldPosition());
        }
        EXPECT_FALSE(flight.Running()) << "still flying after " << limit << " frames";
        return frames;
    }

    Flyer* host = nullptr;
    std::vector<float> ticks;
    std::vector<Vec2> path;
};

struct WayCase {
    const char* name;
    Vec2 from, to;
    float speed;  // units a second; a frame is 16 ms
    int frames;   // after the start, until the flight has ended (one tick each)
};

class FlyPointWayTest : public FlyPointDestinationTest, public ::testing::WithParamInterface<WayCase> {};

// The target moves `speed` a second straight at the point, lands exactly on it and the flight
// ends; each frame but the first reports the share of the way done a frame before, by squared
// distance.
TEST_P(FlyPointWayTest, TheTargetMovesAtItsSpeedAndLandsOnThePoint) {
    const WayCase c = GetParam();
    FlyPointDestination& point = Point("Point", c.to, c.speed);
    Transform& target = Target(c.from);
    EXPECT_EQ(Run(point, target), c.frames);
    EXPECT_FLOAT_EQ(target.WorldPosition().x, c.to.x);
    EXPECT_FLOAT_EQ(target.WorldPosition().y, c.to.y);
    const float dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    const float full = dx * dx + dy * dy;
    const float step = c.speed * 0.016f;
    ASSERT_EQ(static_cast<int>(ticks.size()), c.frames);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // After i steps the target is i steps nearer (the last one lands).
        const float left = std::max(std::sqrt(full) - step * static_cast<float>(i), 0.0f);
        EXPECT_NEAR(ticks[i], (full - left * left) / full, 1e-4f) << "tick " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FlyPointWayTest,
                         ::testing::Values(
                             // 16 a frame over 100: the first step at the start, five more and a
                             // landing, then the end is seen a frame later.
                             WayCase{"Right", {0, 0}, {100, 0}, 1000, 7},
                             WayCase{"Diagonal", {0, 0}, {-30, -40}, 1250, 3},  // 20 a frame over 50
                             WayCase{"ExactSteps", {0, 0}, {0, 64}, 1000, 4},
                             WayCase{"AlreadyThere", {5, 5}, {5, 5}, 1000, 0}),  // ends at once, no tick
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(FlyPointDestinationTest, TheTargetFliesOnAlongTheChainAndThenToTheContinuePoint) {
    FlyPointDestination& first = Point("First", {100, 0});
    FlyPointDestination& second = Point("Second", {100, 100});
    FlyPointDestination& last = Point("Last", {0, 100});
    first.nextPoint = &second;
    Transform& target = Target({0, 0});
    Run(first, target, &last);
    EXPECT_FLOAT_EQ(target.WorldPosition().x, 0);
    EXPECT_FLOAT_EQ(target.WorldPosition().y, 100);
    // It passed both corners.
    const auto visited = [this](Vec2 at) {
        for (const Vec2& p : path)
            if (p.x == at.x && p.y == at.y) return true;
        return false;
    };
    EXPECT_TRUE(visited({100, 0}));
    EXPECT_TRUE(visited({100, 100}));
}

TEST_F(FlyPointDestinationTest, AHiddenSpriteEndsTheFlightAtOnceAndTheChainToo) {
    FlyPointDestination& first = Point("First", {100, 0});
    FlyPointDestination& second = Point("Second", {100, 100});
    first.nextPoint = &second;
    Transform& target = Target({0, 0});
    target.GetGameObject().AddComponent<SpriteRenderer>().SetEnabled(false);
    EXPECT_LE(Run(first, target), 2);
    EXPECT_TRUE(ticks.empty());
    EXPECT_FLOAT_EQ(target.WorldPosition().x, 0);
}

TEST_F(FlyPointDestinationTest, TurnsTowardsThePointWhenAskedAndRotateAroundMovesNothing) {
    FlyPointDestination& point = Point("Point", {0, 100});
    point.isRotateToTarget = true;
    point.offsetRotateMoveTo = -90;
    Transform& target = Target({0, 0});
    Frame();
    host->StartRoutine(point.FlyRoutine(target, nullptr, nullptr));
    EXPECT_FLOAT_EQ(target.LocalRotation(), 0);  // straight up: 90 degrees, less the offset

    FlyPointDestination& still = Point("Still", {300, 0});
    still.flyType = FlyPointDestination::FlyType::RotateAround;
    Transform& other = Target({0, 0});
    RoutineHandle flight = host->StartRoutine(still.FlyRoutine(other, nullptr, nullptr));
    Frame(10);
    EXPECT_TRUE(flight.Running());
    EXPECT_FLOAT_EQ(other.WorldPosition().x, 0);
    // The target gone ends it.
    GameObject::Destroy(&other.GetGameObject());
    Frame(2);
    EXPECT_FALSE(flight.Running());
}

}  // namespace
}  // namespace tt
