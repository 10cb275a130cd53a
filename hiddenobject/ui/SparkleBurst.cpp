/*
 * Hides its child objects until a burst is played, then sends them out from one point with move,
 * scale and fade tweens of equal length. The tween list is the only running state: Play fills it,
 * Stop or the last tween's completion empties it, and IsPlaying just asks whether it is empty.
 * Every child counts as a sparkle, so anything else placed under the object would fly too.
 */
#include "hiddenobject/ui/SparkleBurst.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "hiddenobject/ui/HudTweens.h"

namespace tt {

void SparkleBurst::Describe(FieldTable<SparkleBurst>& t) {
    t.Field("radius", &SparkleBurst::radius);
    t.Field("seconds", &SparkleBurst::seconds);
    t.Field("startScale", &SparkleBurst::startScale);
    t.Field("endScale", &SparkleBurst::endScale);
}

Vec2 SparkleBurst::Direction(int i, int n) {
    // Sine gives x and cosine gives y, so of four sparkles number 0 flies to (0, 1) and number 1
    // to (1, 0). With n at zero the angle is 0, which avoids the division.
    const double angle = n > 0 ? 2 * std::numbers::pi * i / n : 0;
    return {static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle))};
}

void SparkleBurst::Awake() {
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i) GetGameObject().Child(i)->SetActive(false);
}

void SparkleBurst::Stop() {
    for (Tween& tween : tweens_) tween.Kill();
    tweens_.clear();
}

void SparkleBurst::Play(Vec2 worldPoint) {
    // The old tweens must be killed before the resets below, or they would go on moving and fading
    // the same children.
    Stop();
    GetTransform().SetWorldPosition(worldPoint);
    const int count = static_cast<int>(GetGameObject().ChildCount());
    for (int i = 0; i < count; ++i) {
        GameObject& sparkle = *GetGameObject().Child(static_cast<std::size_t>(i));
        Transform& t = sparkle.GetTransform();
        sparkle.SetActive(true);
        t.SetLocalPosition({0, 0});
        t.SetLocalScale({startScale, startScale});
        t.SetLocalRotation(0);
        // Every other sparkle goes a little less far, so the ring does not look drawn with a compass.
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.7f);
        tweens_.push_back(
            hud_tweens::MoveLocal(t, Direction(i, count) * reach, seconds).SetEase(Ease::OutQuad));
        tweens_.push_back(hud_tweens::Scale(t, {endScale, endScale}, seconds).SetEase(Ease::OutQuad));
        // A child without a Graphic still moves and grows; it just does not fade.
        if (auto* graphic = sparkle.GetComponent<Graphic>()) {
            graphic->SetAlpha(1);
            tweens_.push_back(hud_tweens::Fade(*graphic, 0, seconds).SetEase(Ease::InQuad));
        }
    }
    // The last tween to end puts the sparkles away.
    if (!tweens_.empty())
        tweens_.back().OnComplete([this] {
            tweens_.clear();
            for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i)
                GetGameObject().Child(i)->SetActive(false);
        });
}

}  // namespace tt
