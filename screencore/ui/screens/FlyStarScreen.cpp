/*
 * Plays the star flight as one coroutine, started by InitScreen after InitParam has stored the
 * parameter. FlyStars launches the stars at intervals, and each one that lands calls Arrive, which
 * pays a league star and raises arrived_. The coroutine waits for arrived_ to reach the launch
 * count before it marks the shared parameter complete and closes. OnDestroy sets the same mark, so
 * a caller waiting on it is released either way.
 */
#include "screencore/ui/screens/FlyStarScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "screencore/ui/screensparam/FlyStarsScreenParam.h"

namespace tt {

namespace {
constexpr float kShowTime = 1.0f;
constexpr float kFadeTime = 0.8f;
constexpr float kBetweenStars = 0.3f;
constexpr float kMoveTime = 0.6f;
constexpr float kShrinkTime = 0.4f;
constexpr float kPulseTime = 0.07f;
}  // namespace

void FlyStarScreen::Describe(FieldTable<FlyStarScreen>& t) {
    t.Field("backgroundImage", &FlyStarScreen::backgroundImage);
    t.Field("stars", &FlyStarScreen::stars);
}

void FlyStarScreen::InitParam(const std::shared_ptr<IScreenParam>& param) {
    screenParam_ = std::dynamic_pointer_cast<FlyStarsScreenParam>(param);
}

void FlyStarScreen::InitScreen() {
    BaseScreen::InitScreen();
    StartRoutine(FlyStars());
}

Routine FlyStarScreen::FlyStars() {
    const MainPlayEntity* progress = player_ ? player_->FindOneEntity<MainPlayEntity>() : nullptr;
    // The smaller of the last result and the requested count wins, capped by the pictures there
    // are: 3 stars won, a Count of 2 and 3 pictures give 2. Without a player or a parameter it is
    // 0, so Arrive never runs with a null player_.
    const int won = std::min(progress ? progress->LastStars() : 0, screenParam_ ? screenParam_->Count : 0);
    const int count = std::clamp(won, 0, static_cast<int>(stars.size()));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->GetGameObject().SetActive(static_cast<int>(i) < count);
    }
    co_await Seconds(kShowTime);
    // Without a target the stars are still counted: the league must not lose them.
    const bool hasTarget = screenParam_ && screenParam_->ToFlyObject;
    const Vec2 to = hasTarget ? screenParam_->ToFly->WorldPosition() : Vec2{};
    if (backgroundImage) Tweens::Fade(*backgroundImage, 0, kFadeTime);
    for (int i = 0; i < count; ++i) {
        RectTransform* star = stars[static_cast<std::size_t>(i)];
        if (!star) {
            // An empty slot counts as arrived, or the wait below would never end; it pays nothing
            // and leaves the parameter's Arrived alone.
            ++arrived_;
            continue;
        }
        if (!hasTarget) {
            Arrive(*star);
            continue;
        }
        // Flights overlap: a star leaves every 0.3 s and moves for 0.6 s, so with three the last
        // lands about 1.2 s after the first leaves. The shrink and turn take 0.4 s and finish
        // before Arrive destroys the star.
        Tweens::Move(*star, to, kMoveTime).SetEase(Ease::InCubic).OnComplete([this, star] { Arrive(*star); });
        Tweens::Scale(*star, {0.3f, 0.3f}, kShrinkTime);
        Tweens::Rotate(*star, 0, kShrinkTime);
        if (i + 1 < count) co_await Seconds(kBetweenStars);
    }
    Until allArrived([this, count] { return arrived_ >= count; });
    co_await allArrived;
    if (screenParam_) screenParam_->IsComplete = true;
    CloseLast();
}

// Closed early (the game went away from it): the caller goes on and counts the stars not flown.
void FlyStarScreen::OnDestroy() {
    if (screenParam_) screenParam_->IsComplete = true;
    BaseScreen::OnDestroy();
}

void FlyStarScreen::Arrive(RectTransform& star) {
    GameObject::Destroy(&star.GetGameObject());
    ++arrived_;
    player_->Add(1, CurrencyTypeReserved::StarReserved, -1);
    if (screenParam_) screenParam_->Arrived += 1;
    // The target is tested again on each arrival rather than relying on the check made before the
    // flights.
    if (screenParam_ && screenParam_->ToFlyObject) {
        Tweens::Scale(*screenParam_->ToFly, {1.6f, 1.6f}, kPulseTime).SetLoops(2, LoopType::Yoyo);
    }
}

}  // namespace tt
