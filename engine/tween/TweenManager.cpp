/*
 * Keeps the shared list of tweens and passes each frame's time to those at top level. The frame
 * hook calls Update unless auto run is off, and dead tweens leave the list after the pass.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace tt {

TweenManager::TweenManager() {
    frameHook_ = World::onAfterUpdate.Subscribe([this] {
        if (autoRun_) Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

// The first call builds the manager, and its constructor subscribes the frame hook.
TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // The count is taken first, so tweens that callbacks append wait for the next update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Hold it: a callback may add tweens (moving the list) or drop the last handle.
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->parent != nullptr || !tween->IsActive()) continue;
        tween->Advance(tween->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    // Tweens that joined a sequence leave the list too, since their parent drives them.
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenCore>& t) { return t->parent != nullptr || !t->IsActive(); });
}

void TweenManager::KillAll(bool complete) {
    // The list is moved out first, so a tween added by a kill or completion callback lands in the
    // emptied member list and survives.
    const std::vector<std::shared_ptr<TweenCore>> all = std::move(tweens_);
    tweens_.clear();
    for (const auto& tween : all)
        if (tween->parent == nullptr) tween->Kill(complete);
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& t) { return t->parent == nullptr && t->IsActive(); }));
}

}  // namespace tt
