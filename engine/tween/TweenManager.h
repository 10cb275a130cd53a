#pragma once
// Plays every tween of the process: the engine advances it once a frame with the frame's scaled and
// unscaled durations. Finished and killed tweens are dropped.
#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace tt {

class TweenManager {
public:
    static TweenManager& Get();

    void Add(std::shared_ptr<TweenCore> tween);
    // Tweens added while updating start on the next update.
    void Update(float deltaTime, float unscaledDeltaTime);
    void KillAll(bool complete = false);
    // Tweens still playing or waiting at top level (members of sequences are not counted).
    std::size_t Count() const;
    // Whether adding a tween makes sure a TweenRunner advances them each frame (on by default;
    // tests that step the manager themselves may turn it off).
    void SetAutoRun(bool on) { autoRun_ = on; }

private:
    bool autoRun_ = true;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace tt
