/*
 * Checks a finished location plan and throws at the first fault, so each later check can rely on
 * the earlier ones. Object checks also gather the count per id, which the multiple-of-three and
 * goal checks then use. Visibility comes last: the still objects are painted onto a coverage grid
 * in drawing order, and what remains of each is compared with its full outline.
 */
#include "tools/locgen/LocationCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "tools/locgen/CoverageGrid.h"

namespace tt::locgen {
namespace {

// The index keeps names distinct when several objects share a kind.
std::string ObjectName(const LocationPlan& plan, size_t i) {
    return fmt::format("{}_{}", plan.objects[i].name, i);
}

}  // namespace

// Object indices serve as grid owners. Shares are read only after all painting is done, because
// any later object may still cover an earlier one. For example, an outline of 200 cells with 50
// painted over gives 0.75.
std::vector<float> VisibleShares(const LocationPlan& plan) {
    CoverageGrid grid(plan.Bounds(), 0.1f);
    std::vector<size_t> drawOrder(plan.objects.size());
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
    // A stable sort keeps objects of equal order in list order, so the later one in the list
    // counts as being on top.
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [&](size_t a, size_t b) { return plan.objects[a].order < plan.objects[b].order; });
    std::vector<int> own(plan.objects.size(), 0);
    for (size_t i : drawOrder) {
        const HiddenObjectPlan& o = plan.objects[i];
        if (o.walking) continue;
        const std::vector<int> cells = grid.Cells(Transform(o.collider, o.pose));
        // The full cell count is taken before painting and serves as the divisor below. Cells
        // outside the bounds are not in it.
        own[i] = static_cast<int>(cells.size());
        grid.Paint(cells, static_cast<int>(i));
    }
    // Walkers keep this 1, as do outlines too small to reach any cell's centre.
    std::vector<float> shares(plan.objects.size(), 1.0f);
    for (size_t i = 0; i < plan.objects.size(); ++i) {
        if (!plan.objects[i].walking && own[i] > 0) {
            shares[i] =
                static_cast<float>(grid.VisibleCells(static_cast<int>(i))) / static_cast<float>(own[i]);
        }
    }
    return shares;
}

LocationSummary CheckLocation(const LocationPlan& plan, SpriteBook& sprites, const std::set<int>& movingIds,
                              const std::string& label) {
    // Both helpers always throw, so the code after a failed check does not run; the indexing
    // further down depends on that.
    auto fail = [&](const std::string& what) -> void { throw CheckFault(label + ": " + what); };
    auto failObject = [&](size_t i, const std::string& what) -> void {
        throw CheckFault(fmt::format("{}: object \"{}\": {}", label, ObjectName(plan, i), what));
    };
    if (plan.width <= 0 || plan.height <= 0) fail("the bounds have no size");
    if (!sprites.Has(plan.background))
        fail(fmt::format("background sprite \"{}\" does not exist", plan.background));
    for (const SceneryPlan& s : plan.scenery) {
        if (!sprites.Has(s.sprite))
            fail(fmt::format("scenery \"{}\": sprite \"{}\" does not exist", s.name, s.sprite));
    }
    if (plan.objects.empty()) fail("the location has no hidden objects");

    const Box bounds = plan.Bounds();
    std::map<int, int> counts;
    LocationSummary summary;
    for (size_t i = 0; i < plan.objects.size(); ++i) {
        const HiddenObjectPlan& o = plan.objects[i];
        if (!sprites.Has(o.sprite)) failObject(i, fmt::format("sprite \"{}\" does not exist", o.sprite));
        if (o.idObject <= 0) failObject(i, "has no object id");
        // The area is measured in the sprite's local units, before the pose's scale is applied.
        if (o.collider.size() < 3 || Area(o.collider) <= 1e-4) failObject(i, "the collider is empty");
        // Walkers are tested here too, at their starting pose. Their waypoints are tested below by
        // position alone, without the outline.
        for (const Point& p : Transform(o.collider, o.pose)) {
            if (!bounds.Contains(p))
                failObject(
                    i, fmt::format("the collider reaches outside the bounds at ({:.2f}, {:.2f})", p.x, p.y));
        }
        // A parent must have a smaller index, with -1 meaning none. This rules out cycles and
        // makes the lookup of the parent below valid.
        if (o.parent >= static_cast<int>(i) || o.parent < -1)
            failObject(i, "is nested in an object that does not come before it");
        if (o.parent >= 0) {
            ++summary.nested;
            if (plan.objects[static_cast<size_t>(o.parent)].idObject == o.idObject)
                failObject(i, "is nested in its own kind");
        }
        if (o.walking) {
            ++summary.walkers;
            if (!movingIds.count(o.idObject))
                failObject(i, fmt::format("walks but object id {} has no movement record", o.idObject));
            if (o.path.size() < 2) failObject(i, "walks but its path has fewer than two waypoints");
            if (o.speed <= 0) failObject(i, "walks at no speed");
            if (o.parent >= 0) failObject(i, "walks while nested in another object");
            for (size_t w = 0; w < o.path.size(); ++w) {
                if (!bounds.Contains(o.path[w].position))
                    failObject(i, fmt::format("waypoint {} is outside the bounds", w));
                for (int n : o.path[w].next) {
                    // `next` holds indices into the same path, so each must name an existing
                    // waypoint. An empty list passes.
                    if (n < 0 || n >= static_cast<int>(o.path.size()))
                        failObject(i, fmt::format("waypoint {} leads nowhere", w));
                }
            }
        }
        // Walkers are counted as well, so they can make up a kind's threes and meet a goal.
        ++counts[o.idObject];
    }
    for (const auto& [id, count] : counts) {
        if (count % 3 != 0) {
            // The search needs no end test, since every id in `counts` came from an object. The
            // fault names the first object of that kind.
            size_t first = 0;
            while (plan.objects[first].idObject != id) ++first;
            failObject(first,
                       fmt::format("there are {} objects with id {}, not a multiple of three", count, id));
        }
    }
    if (plan.goals.empty()) fail("the location has no goals");
    std::set<int> goalIds;
    for (const GoalPlan& g : plan.goals) {
        if (!goalIds.insert(g.idObject).second)
            fail(fmt::format("two goals ask for object id {}", g.idObject));
        if (g.count <= 0) fail(fmt::format("the goal for object id {} asks for {}", g.idObject, g.count));
        const int available = counts.count(g.idObject) ? counts.at(g.idObject) : 0;
        // A goal may ask for fewer objects than the location holds, but not more.
        if (available < g.count) {
            fail(fmt::format("the goal for object id {} asks for {} but the location holds {}", g.idObject,
                             g.count, available));
        }
        summary.goalObjects += g.count;
    }
    // By now every collider has passed the area and bounds checks, so the shares describe whole
    // outlines.
    const std::vector<float> shares = VisibleShares(plan);
    for (size_t i = 0; i < plan.objects.size(); ++i) {
        if (plan.objects[i].walking) continue;
        summary.leastVisible = std::min(summary.leastVisible, shares[i]);
        // A share of exactly kLeastVisibleShare passes. The message rounds to whole percent, so a
        // share of 0.248 fails yet is reported as 25%.
        if (shares[i] < kLeastVisibleShare) {
            failObject(i, fmt::format("only {:.0f}% of it can be seen", shares[i] * 100));
        }
    }
    summary.objects = static_cast<int>(plan.objects.size());
    summary.goals = static_cast<int>(plan.goals.size());
    summary.kinds = static_cast<int>(counts.size());
    return summary;
}

}  // namespace tt::locgen
