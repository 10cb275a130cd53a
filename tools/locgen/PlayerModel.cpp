/*
 * Plays a location one pick at a time and adds up the time of each search. EstimateEffort first
 * measures the goal objects, then loops: it works out which kinds are wanted, chooses one copy,
 * passes its situation to pace::FindSeconds and takes the copy off the board. The helpers above it
 * turn the plan into screen measures, reading maxZoom as half the height in view, in world units.
 */
#include "tools/locgen/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "hiddenobject/data/PlayerPace.h"
#include "tools/locgen/LocationCheck.h"

namespace tt::locgen {

float DefaultViewPixelsPerUnit(const LocationPlan& plan) {
    // The floor of 0.1 keeps the division finite for a zero or negative maxZoom. At maxZoom 5 the
    // screen height spans 10 units.
    return pace::kScreenHeight / (2 * std::max(0.1f, plan.maxZoom));
}

float OutOfViewShare(const LocationPlan& plan) {
    const float viewHeight = 2 * plan.maxZoom;
    const float viewWidth = viewHeight * pace::kScreenWidth / pace::kScreenHeight;
    // Each side is capped at the location's own, so a view reaching past the edge counts nothing
    // extra: a 20 by 10 view of a 40 by 10 location sees 200 of 400, leaving 0.5 outside.
    const float seen = std::min(viewWidth, plan.width) * std::min(viewHeight, plan.height);
    return std::clamp(1 - seen / (plan.width * plan.height), 0.0f, 1.0f);
}

float TapPoints(const LocationPlan& plan, const HiddenObjectPlan& object) {
    const Box box = BoundsOf(object.collider);
    // The scale is applied after the root because it stretches lengths, not area: a 2 by 8 box at
    // scale 0.5 has side 4 * 0.5 = 2.
    const float side = std::sqrt(std::max(0.0f, (box.x1 - box.x0) * (box.y1 - box.y0))) * object.pose.scale;
    return side * DefaultViewPixelsPerUnit(plan) / pace::kPixelsPerPoint;
}

std::map<int, std::string> FamiliesById(const art::Catalogue& catalogue) {
    std::map<int, std::string> families;
    for (const auto& [name, o] : catalogue.objects) families[o.id] = o.family;
    return families;
}

EffortEstimate EstimateEffort(const LocationPlan& plan, const std::map<int, std::string>& families) {
    EffortEstimate estimate;
    const size_t n = plan.objects.size();
    // Taken once for the full location, so removing an object during the simulation does not raise
    // the share of those it covered.
    const std::vector<float> visible = VisibleShares(plan);
    std::vector<char> nested(n, 0), left(n, 1);
    for (size_t i = 0; i < n; ++i) {
        // Both ends of the link are marked, the object inside and the one holding it. A parent is
        // an index into plan.objects, negative for none.
        if (plan.objects[i].parent >= 0) nested[i] = nested[static_cast<size_t>(plan.objects[i].parent)] = 1;
    }
    auto familyOf = [&](int id) -> std::string {
        const auto it = families.find(id);
        return it == families.end() ? std::string() : it->second;
    };
    std::map<int, int> needed, inRow;
    for (const GoalPlan& g : plan.goals) needed[g.idObject] = g.count;
    for (size_t i = 0; i < n; ++i) {
        if (needed.count(plan.objects[i].idObject)) {
            const float points = TapPoints(plan, plan.objects[i]);
            if (points < estimate.smallestGoalPoints)
                estimate.smallestGoalPoints = points, estimate.smallestGoalObject = static_cast<int>(i);
        }
    }
    const float outOfView = OutOfViewShare(plan);
    int objectsLeft = static_cast<int>(n);
    estimate.seconds = pace::kReadGoalsSeconds;
    for (;;) {
        std::set<int> open, wanted;
        for (const auto& [id, count] : needed) {
            if (count <= 0) continue;
            wanted.insert(id);
            // inRow counts every copy taken and is not reset when a triple completes, hence the
            // remainder: 1 or 2 copies leave the kind open, 3 close it, a fourth opens it again.
            if (inRow[id] % 3 != 0) open.insert(id);
        }
        if (wanted.empty()) break;
        // Two triples under way fill four to six slots: a careful player finishes one first.
        const std::set<int>& sought = open.size() >= 2 ? open : wanted;
        std::set<std::string> soughtFamilies;
        for (int id : sought) {
            // Kinds without a family stay out of the set; otherwise all of them would count as
            // look-alikes of each other.
            if (!familyOf(id).empty()) soughtFamilies.insert(familyOf(id));
        }
        int candidates = 0, lookAlikes = 0;
        std::map<int, int> copies;
        for (size_t i = 0; i < n; ++i) {
            if (!left[i]) continue;
            const int id = plan.objects[i].idObject;
            if (sought.count(id)) {
                ++candidates, ++copies[id];
            } else if (soughtFamilies.count(familyOf(id))) {
                ++lookAlikes;
            }
        }
        if (candidates == 0) break;  // the check reports goals that cannot be met
        // An open triple first, else the kind with the most copies left; its easiest copy.
        int kind = -1;
        for (const auto& [id, count] : copies) {
            // An open kind with 1 copy beats an unopened one with 9. On equal counts the strict
            // comparison keeps the lower id, since the map runs in id order.
            const bool better = kind < 0 || (open.count(id) && !open.count(kind)) ||
                                (open.count(id) == open.count(kind) && count > copies[kind]);
            if (better) kind = id;
        }
        size_t pick = n;
        // Starting below zero lets a fully hidden copy, with ease 0, still be picked, so pick ends
        // up a valid index.
        float easiest = -1;
        for (size_t i = 0; i < n; ++i) {
            if (!left[i] || plan.objects[i].idObject != kind) continue;
            const float ease = TapPoints(plan, plan.objects[i]) * visible[i];
            if (ease > easiest) easiest = ease, pick = i;
        }
        pace::FindSituation s;
        s.objectsLeft = objectsLeft;
        s.candidates = candidates;
        s.kindsSought = static_cast<int>(sought.size());
        // The total still includes the copy being sought; it is lowered only after the time is
        // computed.
        s.lookAlikeShare = static_cast<float>(lookAlikes) / static_cast<float>(objectsLeft);
        s.sizePoints = TapPoints(plan, plan.objects[pick]);
        s.visibleShare = visible[pick];
        s.outOfView = outOfView;
        s.walking = plan.objects[pick].walking;
        s.nested = nested[pick] != 0;
        const float seconds = pace::FindSeconds(s);
        estimate.findSeconds.push_back(seconds);
        estimate.seconds += seconds;
        left[pick] = 0;
        --objectsLeft;
        --needed[kind];
        ++inRow[kind];
    }
    return estimate;
}

}  // namespace tt::locgen
