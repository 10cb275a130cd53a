#pragma once
// A burst of sparkles: the object's children (small images laid out in the template, hidden) fly out
// from a point in a ring, grow and fade. The in-level screen plays one where three objects
// merge, each goal view one when its goal is met, and the screen a big one on the last goal before
// the win. Playing again while a burst runs starts it afresh.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace tt {

template <typename T>
class FieldTable;

class SparkleBurst : public Component {
public:
    static void Describe(FieldTable<SparkleBurst>& table);

    float radius = 110;    // canvas units the sparkles travel
    float seconds = 0.6f;  // how long a burst lasts
    float startScale = 0.3f;
    float endScale = 1.0f;

    // Bursts at a world point of the interface (screen pixels, as rectangles' world positions are).
    void Play(Vec2 worldPoint);
    bool IsPlaying() const { return !tweens_.empty(); }
    // Where sparkle i of n flies, in local units: evenly round the ring, the first straight up.
    static Vec2 Direction(int i, int n);

protected:
    void Awake() override;

private:
    void Stop();

    std::vector<Tween> tweens_;
};

}  // namespace tt
