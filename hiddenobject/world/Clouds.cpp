/*
 * Sends copies of hidden cloud templates across the bounds. A routine started once waits a random
 * time, picks a template and launches a copy, for as long as it runs. The path is worked out by a
 * function that gets its random draws as arguments, so equal draws give an equal flight. Each copy
 * is a child of this object and is destroyed when its movement tween completes.
 */
#include "hiddenobject/world/Clouds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "gamecore/model/SRandom.h"
#include "hiddenobject/world/AreaLocationView.h"

namespace tt {
namespace {

constexpr const char* kCopyName = "Cloud";

float Between(Vec2 range, float draw) {
    return range.x + (range.y - range.x) * std::clamp(draw, 0.0f, 1.0f);
}

}  // namespace

void Clouds::Describe(FieldTable<Clouds>& t) {
    t.Field("waitTimeShow", &Clouds::waitTimeShow);
    t.Field("speedFly", &Clouds::speedFly);
    t.Field("bandShow", &Clouds::bandShow);
    t.Field("clouds", &Clouds::clouds);
    t.Field("boundShow", &Clouds::boundShow);
}

Clouds::Flight Clouds::Plan(const Rect& bounds, Vec2 band, Vec2 cloudSize, Vec2 speed, const Draws& draws) {
    // The band counts down from the top while world y grows upward, hence the subtraction; min and
    // max accept the edges in either order. Bounds reaching up to y = 10 with a height of 20 and a
    // band of {0, 0.5} give top 10 and bottom 0, so a cloud 4 high has its centre between 2 and 8.
    const float top = bounds.YMax() - std::clamp(std::min(band.x, band.y), 0.0f, 1.0f) * bounds.h;
    const float bottom = bounds.YMax() - std::clamp(std::max(band.x, band.y), 0.0f, 1.0f) * bounds.h;
    const float low = bottom + cloudSize.y / 2, high = top - cloudSize.y / 2;
    const float y = low <= high ? Between({low, high}, draws.height) : (top + bottom) / 2;
    const float centre = bounds.Center().x;
    // Half of both widths puts the cloud just out of sight: bounds 100 wide and a cloud 10 wide
    // start it 55 from the centre.
    const float edge = bounds.w / 2 + cloudSize.x / 2;
    const bool fromRight = draws.side > 0.5f;
    Flight f;
    f.from = {fromRight ? centre + edge : centre - edge, y};
    f.to = {fromRight ? centre - edge : centre + edge, y};
    f.duration = std::max(Between(speed, draws.speed), 0.0f);
    return f;
}

int Clouds::CountFlying() const {
    int count = 0;
    const GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        const GameObject* child = self.Child(i);
        // Copies are told from other children by name, and one already marked for destruction may
        // still be listed.
        if (child->Name() == kCopyName && !child->IsBeingDestroyed()) ++count;
    }
    return count;
}

void Clouds::Start() {
    for (SpriteRenderer* look : clouds) {
        if (look) look->GetGameObject().SetActive(false);
    }
    // The routine indexes `clouds` and reads `boundShow` without checking them again, so both must
    // stay filled after this test.
    if (!clouds.empty() && boundShow) StartRoutine(Drift());
}

Routine Clouds::Drift() {
    co_await NextFrame();
    for (;;) {
        co_await Seconds(Between(waitTimeShow, SRandom::Value()));
        const auto pick =
            static_cast<size_t>(SRandom::RangeOf(SRandom::Value(), 0, static_cast<int>(clouds.size())));
        // A template whose artwork has not arrived yet has nothing to show: the turn is skipped.
        if (const SpriteRenderer* look = clouds[pick]; look && look->GetSprite()) Launch(*look);
    }
}

void Clouds::Launch(const SpriteRenderer& look) {
    const Transform& from = look.GetTransform();
    const Vec2 scale = from.LocalScale();
    const Vec2 size = look.LocalSize();
    // The elements of a braced list are evaluated left to right, so the draws are taken in the
    // order height, side, speed.
    const Flight flight = Plan(boundShow->WorldRect(), bandShow, {size.x * scale.x, size.y * scale.y},
                               speedFly, {SRandom::Value(), SRandom::Value(), SRandom::Value()});
    GameObject* copy = GameObject::Create(kCopyName, &GetGameObject());
    Transform& at = copy->GetTransform();
    at.SetLocalScale(scale);
    at.SetLocalRotation(from.LocalRotation());
    at.SetWorldPosition(flight.from);
    at.SetLocalZ(0);
    SpriteRenderer& view = copy->AddComponent<SpriteRenderer>();
    view.SetSprite(look.GetSprite());
    view.SetColor(look.GetColor());
    view.SetFlipX(look.FlipX());
    view.SetSortingLayer(look.SortingLayer());
    view.SetSortingOrder(look.SortingOrder());
    Tweens::Move(at, flight.to, flight.duration).SetEase(Ease::Linear).OnComplete([copy] {
        GameObject::Destroy(copy);
    });
}

}  // namespace tt
