#pragma once
// Plays every tween of the process: it advances them once a frame on World::onAfterUpdate (after every
// Update, before the routines) with the frame's scaled and unscaled durations. Finished and killed
// tweens are dropped.
#include "engine/core/Event.h"
#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace tt {

class TweenManager {
public:
    static TweenManager& Instance();

    void Add(std::shared_ptr<TweenCore> tween);
    // Tweens added while updating start on the next update.
    void Update(float deltaTime, float unscaledDeltaTime);
    void KillAll(bool complete = false);
    // Tweens still playing or waiting at top level (members of sequences are not counted).
    std::size_t Count() const;
    // Whether the frame advances the tweens (on by default; tests that step the manager themselves
    // turn it off).
    void SetAutoRun(bool on) { autoRun_ = on; }

private:
    TweenManager();

    bool autoRun_ = true;
    ScopedConnection frameHook_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace tt
