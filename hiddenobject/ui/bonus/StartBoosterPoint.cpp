/*
 * Turns the win streak into free boosters lying in a location. Each point sets itself up one frame
 * after Start and takes its turn through two shared statics: isTimer says which kind comes next,
 * and currentWinStreak counts the pairs handed out. A tap on a magnet point acts at once, while a
 * time point sends a copy of itself to the timer and adds the time when the animation ends.
 */
#include "hiddenobject/ui/bonus/StartBoosterPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/model/GamePlayer.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/WorldTimer.h"

namespace tt {

// Counts finished pairs, not points: it goes up only when a time point is set up.
int StartBoosterPoint::currentWinStreak = 0;
bool StartBoosterPoint::isTimer = false;

namespace {

constexpr float kFlight = 0.3f;
constexpr float kPulse = 0.15f;

// Looks through every loaded scene, since the timer needn't be in the same scene as the point; the
// first one found is used.
WorldTimer* SceneTimer() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (WorldTimer* timer = scene->Root(i)->GetComponentInChildren<WorldTimer>()) return timer;
        }
    }
    return nullptr;
}

}  // namespace

void StartBoosterPoint::Describe(FieldTable<StartBoosterPoint>& t) {
    t.Field("spriteMagento", &StartBoosterPoint::spriteMagento);
    t.Field("spriteTimer", &StartBoosterPoint::spriteTimer);
    t.Field("view", &StartBoosterPoint::view);
}

void StartBoosterPoint::Construct(GamePlayer* p) {
    player_ = p;
}

void StartBoosterPoint::Start() {
    if (!view) view = GetGameObject().GetComponent<SpriteRenderer>();
    // One frame later, so every point of the location has started and they take turns in order.
    RunNextFrame(this, [this] { SetUp(); });
}

void StartBoosterPoint::OnDestroy() {
    // Statics outlive the scene, so without this reset the next location would begin with the old
    // count and perhaps with a time point.
    currentWinStreak = 0;
    isTimer = false;
}

void StartBoosterPoint::SetUp() {
    if (!player_) return;
    hiddenEntity_ = &player_->GetOneEntity<HiddenGameEntity>();
    isSetUp_ = true;
    const int streak = std::min(hiddenEntity_->CountWinStreakGame(), MainPlayEntity::MaxStreak);
    // With a streak of 1 the first point becomes a magnet (count still 0), the second a time point
    // (count 1), and the third finds 1 >= 1 and hides. A streak of 0 hides them all.
    if (currentWinStreak >= streak) {
        GetGameObject().SetActive(false);
        return;
    }
    isPointTimer_ = isTimer;
    if (isPointTimer_) ++currentWinStreak;
    if (view) view->SetSprite(isPointTimer_ ? spriteTimer : spriteMagento);
    isTimer = !isTimer;
}

void StartBoosterPoint::OnSelect(Vec2) {
    // A tap in the frame before SetUp is ignored, because the point doesn't know its kind yet.
    if (!isSetUp_ || !hiddenEntity_) return;
    log::Info("select start point");
    if (!isPointTimer_) {
        hiddenEntity_->Magneto3Objects();
        GetGameObject().SetActive(false);
        return;
    }
    WorldTimer* timer = SceneTimer();
    // With no timer to fly to or no picture to copy, the time is added at once, so the player
    // still gets it.
    if (!timer || !view) {
        hiddenEntity_->AddTimeFromStartBonus();
        GetGameObject().SetActive(false);
        return;
    }
    // The flight belongs to the timer: this point hides at once.
    HiddenGameEntity* level = hiddenEntity_;
    const Camera* camera = Camera::Main();
    GameObject* copy = GameObject::Create("StartTimeFlight");
    copy->GetTransform().SetWorldPosition(GetTransform().WorldPosition());
    copy->GetTransform().SetLocalScale(GetTransform().LocalScale());
    SpriteRenderer& look = copy->AddComponent<SpriteRenderer>();
    look.SetSprite(view->GetSprite());
    look.SetSortingLayer(SortingLayers::kUI);
    look.SetSortingOrder(100);
    Vec2 target = copy->GetTransform().WorldPosition();
    if (camera) {
        const Rect r = static_cast<RectTransform&>(timer->GetTransform()).WorldRect();
        // The two calls count y from opposite ends, hence the flip: on a canvas 1080 high, a
        // centre at 1000 becomes 80.
        target = camera->ScreenToWorldPoint({r.Center().x, Canvas::ScreenSize().y - r.Center().y});
    }
    // The timer may be destroyed during the flight; the reference shows that on landing, and the
    // time is then added without a pulse.
    const ObjectRef timerRef(&timer->GetGameObject());
    // The completion captures the level and not `this`, so it doesn't depend on the point still
    // existing when the copy lands.
    Tweens::Move(copy->GetTransform(), target, kFlight).OnComplete([copy, timerRef, level] {
        GameObject::Destroy(copy);
        GameObject* timerObject = timerRef.Get();
        if (!timerObject) {
            level->AddTimeFromStartBonus();
            return;
        }
        // The time is added only after both halves of the pulse, growing and shrinking back, 0.15
        // seconds each.
        Tweens::Scale(timerObject->GetTransform(), {1.2f, 1.2f}, kPulse)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([level] { level->AddTimeFromStartBonus(); });
    });
    GetGameObject().SetActive(false);
}

}  // namespace tt
