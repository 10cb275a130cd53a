/*
 * Fly looks up the named record and gives each icon a two-leg path and a scale tween, all started
 * together. The end of a path destroys its icon and calls Arrive, which reports to the caller,
 * advances the currency view, plays the sound, vibrates and pulses the target. The arrivals share
 * one FlightState, kept alive by the path callbacks after Fly has returned. The flight table, the
 * pulses, the audio manager and the vibration are static, so all flights share them.
 */
#include "gamecore/flysystem/FlyCoins.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/model/SRandom.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/sfx/AudioManager.h"

namespace tt {

// What the arrivals of one flight share; it lives as long as an icon is still on its way.
struct FlyCoins::FlightState {
    FlyParam param;
    std::string name;
    CompleteFly onComplete;
    // The target may go before the icons arrive: then its pulses are skipped.
    RectTransform* target = nullptr;
    ObjectRef targetObject;
};

namespace {

// Positive degrees turn x towards y: (1, 0) by 90 becomes (0, 1).
Vec2 Rotated(Vec2 v, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Above the interface's own drawing (0), below the loading screen and the store's sheets.
constexpr int kFlightSortingOrder = 10;

// A copy that looks like the icon, in the same place under the same parent, drawn above it.
RectTransform& MakeVariant(RectTransform& icon) {
    GameObject* copy =
        GameObject::Create(icon.GetGameObject().Name() + " (fly)", icon.GetGameObject().Parent());
    RectTransform& rect = copy->UseTransform<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With both anchors on one point the size delta is the full size, however the original icon is
    // anchored.
    rect.SetSizeDelta(icon.Size());
    rect.SetLocalScale(icon.LocalScale());
    rect.SetWorldPosition(icon.WorldPosition());
    Image& image = copy->AddComponent<Image>();
    if (const Image* look = icon.GetGameObject().GetComponent<Image>()) {
        image.SetSprite(look->sprite);
        image.color = look->color;
    }
    image.raycastTarget = false;
    copy->SetAsLastSibling();
    // Inside an interface the copy draws above the rest of it (the rows after the icon's, the
    // panels over the counter), so the whole way to the counter can be seen.
    if (icon.GetGameObject().GetComponentInParent<Canvas>()) {
        Canvas& above = copy->AddComponent<Canvas>();
        above.overrideSorting = true;
        above.sortingOrder = kFlightSortingOrder;
    }
    return rect;
}

}  // namespace

const FlyData& FlyCoins::Data() {
    // The returned reference lasts only until the next SetData. Setting a null table makes the
    // next call load the packaged file again.
    if (!flyData) flyData = std::make_shared<const FlyData>(FlyData::Load(FlyData::PackagedFile()));
    return *flyData;
}

void FlyCoins::SetData(std::shared_ptr<const FlyData> data) {
    flyData = std::move(data);
}

bool FlyCoins::Fly(RectTransform& flyIcon, RectTransform& toRect, const std::string& flyName,
                   CompleteFly onComplete, Transform* startPositionTr) {
    const FlyParam* found = Data().FindParamByName(flyName);
    // A table given through SetData has not passed the checks of FlyData::Load, so the count is
    // tested here too; Arrive divides by it.
    if (!found || found->countFly < 1) {
        log::Error("Not find fly with name \"{}\"", flyName);
        return false;
    }
    auto flight = std::make_shared<FlightState>();
    // Copied, because SetData may replace the table while icons are still on their way.
    flight->param = *found;
    flight->name = flyName;
    flight->onComplete = std::move(onComplete);
    flight->target = &toRect;
    flight->targetObject = ObjectRef(&toRect.GetGameObject());
    const FlyParam& p = flight->param;
    if (p.currencyType.value != 0 && CurrencyController::HasInstance())
        CurrencyController::Instance().UpdateProgressViewAdd(p.currencyType, 0);

    const Vec2 from = flyIcon.WorldPosition();
    const Vec2 to = toRect.WorldPosition();
    const Vec2 offset = to - from;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    const Ease ease = ParseEase(p.easyFly).value_or(Ease::InQuad);
    for (int i = 0; i < p.countFly; ++i) {
        // Without variants the caller's own icon flies and is destroyed on arrival.
        RectTransform& icon = p.isCreateVariant ? MakeVariant(flyIcon) : flyIcon;
        if (startPositionTr) icon.SetWorldPosition(startPositionTr->WorldPosition());
        const Vec2 start = icon.WorldPosition();
        const Vec2 toTarget = to - start;
        const float length = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
        // An icon that starts on the target has no direction; the zero vector avoids a division by
        // zero and leaves its path without a bend.
        const Vec2 direction = length < 0.00001f ? Vec2{} : toTarget * (1.0f / length);

        // A minimum of 4 and a maximum of 10 degrees give 4 plus a random part of up to 6.
        float bend =
            p.rotationDirectionMin + SRandom::Range(0.0f, p.rotationDirectionDeg - p.rotationDirectionMin);
        // Random flips the sign about half the time; Left negates the bend and Right keeps it.
        if (p.sideMove == SideMove::Random && SRandom::Value() > 0.5f) bend = -bend;
        const Vec2 side = Rotated(direction, p.sideMove == SideMove::Left ? -bend : bend);
        const float reach = SRandom::Range(0.2f, 0.4f);
        // Later icons fly longer instead of starting later: with duration 0.5 and betweenFly 0.1,
        // icon 0 takes 0.5 s and icon 3 takes 0.8 s.
        const float total = p.duration + p.betweenFly * static_cast<float>(i);
        const float half = total * 0.5f;

        const Vec2 startScale = icon.LocalScale();
        const Vec2 changeScale{p.changeScale.x, p.changeScale.y};
        if (p.isBackChangeScaleOnHalf) {
            Sequence scale = Sequence::Create();
            scale.Append(Tweens::Scale(icon, changeScale, half))
                .Append(Tweens::Scale(icon, startScale, half));
            Tweens::LinkTo(scale, icon.GetGameObject());
        } else {
            Tweens::Scale(icon, changeScale, total);
        }
        Sequence path = Sequence::Create();
        // The first leg goes 20 to 40 % of the distance along the bent direction, so 20 to 40
        // units for a distance of 100. The second leg covers the rest in the same time.
        path.Append(Tweens::Move(icon, start + side * (distance * reach), half))
            .Append(Tweens::Move(icon, to, half));
        path.SetEase(ease);
        Tweens::LinkTo(path, icon.GetGameObject());
        GameObject* moving = &icon.GetGameObject();
        // The callback holds the shared state, so the last arrival still finds the record and the
        // caller's callback.
        path.OnComplete([flight, i, moving] {
            GameObject::Destroy(moving);
            Arrive(flight, i);
        });
    }
    return true;
}

void FlyCoins::Arrive(const std::shared_ptr<FlightState>& flight, int index) {
    const FlyParam& p = flight->param;
    // First belongs to icon 0 and Full to icon countFly - 1, by index and not by counting
    // landings; a betweenFly above 0 makes them land in that order.
    if (index == 0 && flight->onComplete) flight->onComplete(CompleteCallbackType::First, 0);
    if (flight->onComplete) flight->onComplete(CompleteCallbackType::Each, index + 1);
    const bool counts = p.currencyType.value != 0 && CurrencyController::HasInstance();
    if (counts) {
        // Five icons report 0, 0.2, 0.4, 0.6 and 0.8; the value 1 is sent only after the Full
        // callback below.
        CurrencyController::Instance().UpdateProgressViewAdd(
            p.currencyType, static_cast<float>(index) / static_cast<float>(p.countFly));
    }
    if (p.playOnEach.value != 0 && audioManager) audioManager->PlayOneShotClip(p.playOnEach, 0);
    // Icons 0 and 1 land without vibration.
    if (index > 1 && p.isVibro && vibrateDefault) vibrateDefault();
    if (flight->targetObject) {
        Tween& pulse = tweensScale[flight->name];
        // Completes the pulse still running under this flight name, which brings the target back
        // to its resting scale. Otherwise the new pulse would start from a half-changed scale and
        // return to that.
        pulse.Kill(true);
        pulse = Tweens::Scale(*flight->target, {p.toScale.x, p.toScale.y}, p.timeScale)
                    .SetLoops(2, LoopType::Yoyo);
    }
    if (index + 1 == p.countFly) {
        if (flight->onComplete) flight->onComplete(CompleteCallbackType::Full, index);
        if (counts) CurrencyController::Instance().UpdateProgressViewAdd(p.currencyType, 1);
    }
}

}  // namespace tt
