#include "engine/tween/TweenManager.h"

#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace tt {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    tweens_.push_back(std::move(tween));
    if (autoRun_) TweenRunner::Ensure();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Hold it: a callback may add tweens (moving the list) or drop the last handle.
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->parent != nullptr || !tween->IsActive()) continue;
        tween->Advance(tween->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenCore>& t) { return t->parent != nullptr || !t->IsActive(); });
}

void TweenManager::KillAll(bool complete) {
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
