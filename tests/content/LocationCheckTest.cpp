/*
 * Breaks a generated level in one way at a time and expects CheckLocation to throw a CheckFault
 * that tells what is wrong. One garden plan is generated and first shown to pass, so a fault found
 * later comes from the edit. Each case then edits its own copy of that plan, and the message is
 * compared by its start and by a fragment.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LevelParams.h"
#include "tools/locgen/LocationCheck.h"
#include "tools/locgen/LocationGenerator.h"

namespace tt::locgen {
namespace {

struct FaultCase {
    const char* name;
    void (*edit)(LocationPlan&);
    const char* message;  // must appear in the fault
};

// Walkers and nested objects are both passed over. When none is left the front object is returned,
// so the plan must hold at least one object.
HiddenObjectPlan& FirstStill(LocationPlan& p) {
    for (HiddenObjectPlan& o : p.objects) {
        if (!o.walking && o.parent < 0) return o;
    }
    return p.objects.front();
}

HiddenObjectPlan& FirstWalker(LocationPlan& p) {
    for (HiddenObjectPlan& o : p.objects) {
        if (o.walking) return o;
    }
    return p.objects.front();
}

TEST(LocationCheckTest, NamesTheLevelAndObjectAtFault) {
    const art::Catalogue catalogue = art::LoadCatalogue(std::string(TT_ASSETS_DIR) + "/art/catalogue.json");
    SpriteBook sprites(TT_GENERATED_ASSETS_DIR);
    const LocationPlan good = GenerateLocation(catalogue, sprites, "garden", 0, 11, ParamsForLevel(20));
    // The ids that count as having a movement record are those of the plan's own walkers. A walker
    // given a still object's id then falls outside the set.
    std::set<int> moving;
    for (const HiddenObjectPlan& o : good.objects) {
        if (o.walking) moving.insert(o.idObject);
    }
    // Without a walker, FirstWalker would fall back to the front object and the walker cases would
    // edit the wrong thing.
    ASSERT_FALSE(moving.empty());
    ASSERT_NO_THROW(CheckLocation(good, sprites, moving, "level 20"));

    const std::vector<FaultCase> cases = {
        {"a kind not in threes", [](LocationPlan& p) { p.objects.pop_back(); }, "not a multiple of three"},
        {"a goal asking for more than there is", [](LocationPlan& p) { p.goals[0].count += 3; },
         "but the location holds"},
        {"a goal for a missing kind",
         [](LocationPlan& p) {
             // A count of three keeps the goal itself well formed, so the unknown id is what is
             // wrong.
             p.goals.push_back({9999, 3});
         },
         "object id 9999"},
        {"an empty collider", [](LocationPlan& p) { FirstStill(p).collider.resize(2); },
         "the collider is empty"},
        {"a collider past the bounds", [](LocationPlan& p) { FirstStill(p).pose.position.x = p.width / 2; },
         "outside the bounds"},
        {"a missing sprite",
         [](LocationPlan& p) { FirstStill(p).sprite = "atlases/garden.json#unicorn-pie"; },
         "\"atlases/garden.json#unicorn-pie\" does not exist"},
        {"a missing atlas", [](LocationPlan& p) { p.background = "backgrounds/moon_0.json#back"; },
         "background sprite"},
        {"a walker without a path", [](LocationPlan& p) { FirstWalker(p).path.resize(1); },
         "fewer than two waypoints"},
        {"a walker without a movement record",
         [](LocationPlan& p) { FirstWalker(p).idObject = FirstStill(p).idObject; }, "has no movement record"},
        {"an object hidden under another",
         [](LocationPlan& p) {
             // A copy of an object drawn right on top of it (three times, to keep the count in threes).
             const HiddenObjectPlan top = FirstStill(p);
             for (int i = 0; i < 3; ++i) {
                 HiddenObjectPlan copy = top;
                 // Orders 100000, 100001 and 100002 also stack the copies on one another.
                 copy.order = 100000 + i;
                 p.objects.push_back(copy);
             }
         },
         "of it can be seen"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocationPlan plan = good;
        c.edit(plan);
        try {
            CheckLocation(plan, sprites, moving, "level 20");
            ADD_FAILURE() << "no fault found";
        } catch (const CheckFault& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(what.rfind("level 20: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace tt::locgen
