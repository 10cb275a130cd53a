#pragma once
// A handle to a sequence: tweens placed one after another (Append), together (Join) or at a time
// (Insert), with pauses and callbacks. Build it right away: a sequence starts playing on the next
// update, and tweens that already play cannot join it.
#include "engine/tween/Tween.h"

namespace tt {

class Sequence : public Tween {
public:
    // A new, empty sequence, already registered to play.
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
};

}  // namespace tt
