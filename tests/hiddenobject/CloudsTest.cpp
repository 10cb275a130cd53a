#include "hiddenobject/world/Clouds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocationFixture.h"

namespace tt::test {
namespace {

// The band's edges in world units: (bottom, top).
Vec2 BandEdges(const Rect& bounds, Vec2 band) {
    const float a = std::clamp(band.x, 0.0f, 1.0f), b = std::clamp(band.y, 0.0f, 1.0f);
    return {bounds.YMax() - std::max(a, b) * bounds.h, bounds.YMax() - std::min(a, b) * bounds.h};
}

struct PlanCase {
    std::string name;
    Rect bounds;
    Vec2 band;
    Vec2 cloud;
};

// Every cloud crosses the bounds from just outside one side to just outside the other, level, and
// wholly inside its band: whatever the draws, wherever the bounds stand.
TEST(CloudsPlanTest, ACloudCrossesTheBoundsInsideItsBand) {
    const std::vector<PlanCase> cases = {
        {"bounds centred on the origin, the whole height", {-9.5f, -16, 19, 32}, {0, 1}, {4.5f, 1.8f}},
        {"a sky band at the top", {-9.5f, -16, 19, 32}, {0.02f, 0.165f}, {5.3f, 1.8f}},
        {"bounds away from the origin", {-3, 10, 23, 38}, {0.02f, 0.187f}, {3.5f, 1.8f}},
        {"edges given bottom first", {-9.5f, -16, 19, 32}, {0.3f, 0.1f}, {4.5f, 1.8f}},
        {"a band reaching past the bounds is cut to them", {-9.5f, -16, 19, 32}, {-0.5f, 1.5f}, {4.5f, 1.8f}},
    };
    const Vec2 speed{30, 45};
    for (const PlanCase& c : cases) {
        const Vec2 edges = BandEdges(c.bounds, c.band);
        for (float height : {0.0f, 0.5f, 1.0f}) {
            for (float side : {0.0f, 0.5f, 0.51f, 1.0f}) {
                const Clouds::Flight f =
                    Clouds::Plan(c.bounds, c.band, c.cloud, speed, {height, side, height});
                SCOPED_TRACE(c.name + ", height " + std::to_string(height) + ", side " +
                             std::to_string(side));
                EXPECT_EQ(f.from.y, f.to.y);
                EXPECT_GE(f.from.y - c.cloud.y / 2, edges.x - 1e-4f);
                EXPECT_LE(f.from.y + c.cloud.y / 2, edges.y + 1e-4f);
                const bool fromRight = side > 0.5f;
                const float left = c.bounds.x - c.cloud.x / 2, right = c.bounds.XMax() + c.cloud.x / 2;
                EXPECT_NEAR(f.from.x, fromRight ? right : left, 1e-4f);
                EXPECT_NEAR(f.to.x, fromRight ? left : right, 1e-4f);
                EXPECT_GE(f.duration, speed.x);
                EXPECT_LE(f.duration, speed.y);
            }
        }
    }
}

TEST(CloudsPlanTest, ABandLowerThanTheCloudKeepsItOnTheMiddleLine) {
    const Rect bounds{-9.5f, -16, 19, 32};
    for (float height : {0.0f, 1.0f}) {
        const Clouds::Flight f = Clouds::Plan(bounds, {0.1f, 0.12f}, {4, 1.8f}, {30, 30}, {height, 0, 0});
        EXPECT_NEAR(f.from.y, 16 - 0.11f * 32, 1e-4f);
        EXPECT_FLOAT_EQ(f.duration, 30);
    }
}

// The component in a location: copies of the templates drift across, each inside the band for its
// whole way, and go once across; the templates stay hidden.
TEST(CloudsTest, CopiesDriftAcrossInsideTheBandAndGo) {
    LocationStage s;
    GameObject* root = s.NewLocation({19, 32}, {2, 4});
    GameObject* sky = GameObject::Create("Clouds", root);
    Clouds& clouds = sky->AddComponent<Clouds>();
    clouds.waitTimeShow = {0.2f, 0.4f};
    clouds.speedFly = {1.0f, 1.5f};
    clouds.bandShow = {0.02f, 0.2f};
    clouds.boundShow = s.area;
    auto frame = std::make_shared<SpriteFrame>();
    frame->rect = {0, 0, 400, 180};
    std::vector<SpriteRenderer*> templates;
    for (const char* name : {"Cloud0", "Cloud1"}) {
        SpriteRenderer& look = GameObject::Create(name, sky)->AddComponent<SpriteRenderer>();
        look.SetSprite(Sprite(frame));
        look.SetSortingOrder(-900);
        clouds.clouds.push_back(&look);
        templates.push_back(&look);
    }
    s.Activate();

    const Rect bounds = s.area->WorldRect();
    const Vec2 edges = BandEdges(bounds, clouds.bandShow);
    int most = 0, launched = 0, before = 0;
    for (int i = 0; i < 600; ++i) {  // about ten seconds
        s.Frame();
        for (const SpriteRenderer* template_ : templates)
            EXPECT_FALSE(template_->GetGameObject().ActiveInHierarchy());
        const int flying = clouds.CountFlying();
        most = std::max(most, flying);
        launched += std::max(flying - before, 0);
        before = flying;
        for (std::size_t c = 0; c < sky->ChildCount(); ++c) {
            const GameObject* copy = sky->Child(c);
            if (copy->Name() != "Cloud") continue;
            const Vec2 at = copy->GetTransform().WorldPosition();
            ASSERT_GE(at.y - 0.9f, edges.x - 1e-3f) << "frame " << i;
            ASSERT_LE(at.y + 0.9f, edges.y + 1e-3f) << "frame " << i;
            ASSERT_GE(at.x, bounds.x - 2 - 1e-3f);
            ASSERT_LE(at.x, bounds.XMax() + 2 + 1e-3f);
            EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->SortingOrder(), -900);
        }
    }
    EXPECT_GE(launched, 10);
    // Each goes once across: with a cloud every 0.2-0.4 s crossing in at most 1.5 s, few fly at once.
    EXPECT_GE(most, 2);
    EXPECT_LE(most, 8);
}

// Until a template's artwork has arrived it has nothing to show, and no copy flies for it.
TEST(CloudsTest, NoCopyFliesForATemplateWithoutArtwork) {
    LocationStage s;
    GameObject* root = s.NewLocation({19, 32});
    GameObject* sky = GameObject::Create("Clouds", root);
    Clouds& clouds = sky->AddComponent<Clouds>();
    clouds.waitTimeShow = {0.1f, 0.1f};
    clouds.boundShow = s.area;
    clouds.clouds.push_back(&GameObject::Create("Cloud0", sky)->AddComponent<SpriteRenderer>());
    s.Activate();
    s.Frame(60);
    EXPECT_EQ(clouds.CountFlying(), 0);
}

}  // namespace
}  // namespace tt::test
