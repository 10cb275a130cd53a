/*
 * Places the start points on a generated garden level, sends the plan through the written template
 * and back, and then damages it in one way per case. CheckStartPoints must accept both the placed
 * and the reread plan, and must throw a CheckFault with a fitting message for each damaged copy.
 * The points have to be placed before anything else, since GenerateLocation's plan is checked only
 * after PlaceStartPoints has filled it.
 */
#include "tools/locgen/StartPoints.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LevelParams.h"
#include "tools/locgen/LocationCheck.h"
#include "tools/locgen/LocationGenerator.h"
#include "tools/locgen/LocationTemplate.h"

namespace tt::locgen {
namespace {

struct FaultCase {
    const char* name;
    void (*edit)(LocationPlan&);
    const char* message;
};

// Six points above every object in the free part of the opening view; written and read back the
// same; a point that cannot be seen or tapped, a missing look, or points before the level where
// start boosters begin, are faults naming the level and the point.
TEST(StartPointsTest, PlacedPointsPassTheCheckAndEveryFaultIsNamed) {
    const art::Catalogue catalogue = art::LoadCatalogue(std::string(TT_ASSETS_DIR) + "/art/catalogue.json");
    SpriteBook sprites(TT_GENERATED_ASSETS_DIR);
    LocationPlan good = GenerateLocation(catalogue, sprites, "garden", 0, 11, ParamsForLevel(20));
    PlaceStartPoints(good);
    // Stops the test if points are lacking, because the cases below edit them by index, up to 4.
    ASSERT_EQ(static_cast<int>(good.startPoints.size()), kStartPoints);
    ASSERT_NO_THROW(CheckStartPoints(good, sprites, true, "level 20"));
    // The very same plan is at fault once the flag says that this level may not have start points.
    EXPECT_THROW(CheckStartPoints(good, sprites, false, "level 5"), CheckFault);

    const LocationPlan back = ReadLocationTemplate(WriteLocationTemplate(good), "written");
    ASSERT_EQ(back.startPoints.size(), good.startPoints.size());
    for (size_t i = 0; i < back.startPoints.size(); ++i) {
        // Positions pass through text, so they may differ by up to a hundredth; orders and sprite
        // names must be equal.
        EXPECT_NEAR(back.startPoints[i].pose.position.x, good.startPoints[i].pose.position.x, 0.01);
        EXPECT_NEAR(back.startPoints[i].pose.position.y, good.startPoints[i].pose.position.y, 0.01);
        EXPECT_EQ(back.startPoints[i].order, good.startPoints[i].order);
        EXPECT_EQ(back.startPoints[i].spriteTimer, good.startPoints[i].spriteTimer);
        EXPECT_EQ(back.startPoints[i].collider.size(), 4u);
    }
    EXPECT_NO_THROW(CheckStartPoints(back, sprites, true, "level 20"));

    // Points are numbered from zero in the messages, as in the list. When point 3 is given the
    // pose of point 2, the later one is named as lying on the earlier.
    const FaultCase cases[] = {
        {"too few", [](LocationPlan& p) { p.startPoints.pop_back(); }, "level 20: 5 start points, not 6"},
        {"under an object", [](LocationPlan& p) { p.startPoints[2].order = 0; },
         "start point 2: drawn at order 0"},
        {"behind the goals panel",
         [](LocationPlan& p) { p.startPoints[0].pose.position.y = p.maxZoom * 0.9f; },
         "start point 0: reaches"},
        {"a missing look", [](LocationPlan& p) { p.startPoints[1].spriteTimer = "atlases/ui.json#nothing"; },
         "\"atlases/ui.json#nothing\" does not exist"},
        {"on another point", [](LocationPlan& p) { p.startPoints[3].pose = p.startPoints[2].pose; },
         "start point 3: lies on start point 2"},
        {"no collider", [](LocationPlan& p) { p.startPoints[4].collider.clear(); }, "the collider is empty"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the sound plan, so one edit does not hide the next.
        LocationPlan bad = good;
        c.edit(bad);
        try {
            CheckStartPoints(bad, sprites, true, "level 20");
            ADD_FAILURE() << "no fault";
        } catch (const CheckFault& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tt::locgen
