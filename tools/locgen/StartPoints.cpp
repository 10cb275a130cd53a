/*
 * Sets the start points in two columns around the middle of the opening view and checks a plan
 * that has them. PlaceStartPoints reads the highest object order, so it has to run once the
 * objects have their final orders. CheckStartPoints works out the same area and top order again
 * from the plan, so later changes to the zoom or the objects are caught.
 */
#include "tools/locgen/StartPoints.h"

#include <fmt/format.h>

#include <algorithm>

#include "hiddenobject/data/PlayerPace.h"
#include "tools/locgen/LocationCheck.h"

namespace tt::locgen {

namespace {
constexpr float kScale = 1.5f;
constexpr float kHalfCollider = 0.6f;  // sprite units, about the drawn disc
}  // namespace

Box DefaultView(const LocationPlan& plan) {
    const float halfHeight = plan.maxZoom;
    const float halfWidth = halfHeight * pace::kScreenWidth / pace::kScreenHeight;
    // Centred on the world origin, with maxZoom as half the height.
    return {-halfWidth, -halfHeight, halfWidth, halfHeight};
}

Box StartPointArea(const LocationPlan& plan) {
    const Box view = DefaultView(plan);
    // The goals panel takes the top fifth of the screen, the slot row and the boosters the bottom
    // fifth; the points keep a margin from both and from the sides.
    return {view.x0 * 0.8f, view.y0 * 0.55f, view.x1 * 0.8f, view.y1 * 0.55f};
}

void PlaceStartPoints(LocationPlan& plan) {
    // Starting from 0 means the points get orders from 1 up even when there are no objects or all
    // their orders are negative.
    int top = 0;
    for (const HiddenObjectPlan& o : plan.objects) top = std::max(top, o.order);
    const Box area = StartPointArea(plan);
    // The remaining 0.3 of the area must hold half a scaled collider, 0.6 * 1.5 = 0.9 units, so
    // each half side of the area needs at least 3 units for the points to pass the check.
    const float x = area.x1 * 0.7f, y = area.y1 * 0.7f;
    // Pairs from the top: a magnet on the left, a time point on the right.
    const Point places[kStartPoints] = {{-x, y}, {x, y}, {-x, 0}, {x, 0}, {-x, -y}, {x, -y}};
    plan.startPoints.clear();
    for (int i = 0; i < kStartPoints; ++i) {
        StartPointPlan p;
        p.pose.position = places[i];
        p.pose.scale = kScale;
        // Each point gets an order of its own: above a top of 40 they run 41, 42 and so on.
        p.order = top + 1 + i;
        p.spriteMagnet = kStartPointMagnet;
        p.spriteTimer = kStartPointTimer;
        p.collider = {{-kHalfCollider, -kHalfCollider},
                      {kHalfCollider, -kHalfCollider},
                      {kHalfCollider, kHalfCollider},
                      {-kHalfCollider, kHalfCollider}};
        plan.startPoints.push_back(p);
    }
}

void CheckStartPoints(const LocationPlan& plan, SpriteBook& sprites, bool expected,
                      const std::string& label) {
    if (!expected) {
        if (!plan.startPoints.empty())
            throw CheckFault(fmt::format("{}: {} start points before the level where start boosters begin",
                                         label, plan.startPoints.size()));
        return;
    }
    if (static_cast<int>(plan.startPoints.size()) != kStartPoints)
        throw CheckFault(
            fmt::format("{}: {} start points, not {}", label, plan.startPoints.size(), kStartPoints));
    int top = 0;
    for (const HiddenObjectPlan& o : plan.objects) top = std::max(top, o.order);
    const Box area = StartPointArea(plan);
    for (size_t i = 0; i < plan.startPoints.size(); ++i) {
        const StartPointPlan& p = plan.startPoints[i];
        // Throws on the first fault, so each test below can rely on the earlier ones having
        // passed.
        auto fail = [&](const std::string& what) {
            throw CheckFault(fmt::format("{}: start point {}: {}", label, i, what));
        };
        for (const std::string& sprite : {p.spriteMagnet, p.spriteTimer}) {
            if (!sprites.Has(sprite)) fail(fmt::format("sprite \"{}\" does not exist", sprite));
        }
        if (p.collider.size() < 3 || Area(p.collider) <= 1e-4) fail("the collider is empty");
        // The area is a rectangle, so having all corners inside puts the whole collider inside.
        for (const Point& corner : Transform(p.collider, p.pose)) {
            if (!area.Contains(corner))
                fail(fmt::format("reaches ({:.2f}, {:.2f}), outside the free part of the opening view",
                                 corner.x, corner.y));
        }
        if (p.order <= top) fail(fmt::format("drawn at order {}, under an object at {}", p.order, top));
        for (size_t j = 0; j < i; ++j) {
            const Point a = plan.startPoints[j].pose.position, b = p.pose.position;
            const float dx = a.x - b.x, dy = a.y - b.y;
            // Centres must be at least one scaled collider side apart, compared as squares: at
            // scale 1.5 that is 1.8 units, or 3.24. Looking only at j below i tests each pair
            // once.
            if (dx * dx + dy * dy < 4 * kHalfCollider * kHalfCollider * p.pose.scale * p.pose.scale)
                fail(fmt::format("lies on start point {}", j));
        }
    }
}

}  // namespace tt::locgen
