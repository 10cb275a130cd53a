#pragma once
// A timeline of tweens and callbacks played as one tween. Children are placed at a time (their own
// delay shifts them further); callbacks run when the timeline passes their time going forward.
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace tt {

class SequenceCore final : public TweenCore {
public:
    // False (and nothing added) when the child already plays, belongs elsewhere or loops forever.
    bool Insert(double at, const std::shared_ptr<TweenCore>& child);
    bool Append(const std::shared_ptr<TweenCore>& child) { return Insert(duration, child); }
    bool Join(const std::shared_ptr<TweenCore>& child) { return Insert(lastStart_, child); }
    void AppendInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }

protected:
    void RenderAt(int loop, double time) override;

private:
    struct Entry {
        double at;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
    };
    void Place(Entry entry);
    double TimelineTime(int loop, double time) const;
    void PlayTo(double target, bool callbacks);

    std::vector<Entry> entries_;  // by time, then in the order added
    double lastStart_ = 0.0;      // where the last child was placed (Join puts the next one there)
    double lastTime_ = -1.0;      // timeline time last shown; below 0 = before the start of a loop
    int lastLoop_ = 0;
};

}  // namespace tt
