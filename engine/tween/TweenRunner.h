#pragma once
// Advances the tweens once a frame with the frame's scaled and unscaled time. The tween manager
// puts one on a hidden object of the active scene when tweens exist and none runs; when its scene
// goes, the next frame brings a new one.
#include "engine/core/Component.h"

namespace tt {

class TweenRunner final : public Component {
public:
    // Makes sure a runner exists (cheap when one does).
    static void Ensure();
    static bool Exists();
    ~TweenRunner() override;

protected:
    void Update() override;
};

}  // namespace tt
