/*
 * Keeps children and callbacks in one list ordered by time and plays it as a single timeline.
 * RenderAt steps through whole loops, TimelineTime turns loop time into a timeline position, and
 * PlayTo moves the children there from lastTime_. Placing entries also grows `duration`, which is
 * where the next Append goes.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace tt {

// upper_bound inserts after entries with an equal time, so ties keep the order in which they were
// added.
void SequenceCore::Place(Entry entry) {
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                                [](double at, const Entry& e) { return at < e.at; });
    entries_.insert(pos, std::move(entry));
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    if (!child || child.get() == this) return false;
    if (child->parent != nullptr || child->IsStarted() || !child->IsActive()) {
        log::Warning("tween: a tween that already plays or belongs to a sequence cannot be added to one");
        return false;
    }
    // Without an end, the child would leave the sequence no finite length to compute below.
    if (child->Infinite()) {
        log::Warning("tween: a tween that loops forever cannot be added to a sequence");
        return false;
    }
    if (at < 0.0) at = 0.0;
    child->parent = this;
    // The delay becomes part of the entry's time: at = 2, delay 0.5 and length 1 give an entry at
    // 2.5 and an end of 3.5. lastStart_ stays 2, so a joined tween does not inherit this delay.
    const double start = at + child->delay;
    const double end = start + child->FullDuration();
    Place({start, child, {}});
    lastStart_ = at;
    if (end > duration) duration = static_cast<float>(end);
    return true;
}

void SequenceCore::AppendInterval(double seconds) {
    if (seconds > 0.0) duration = static_cast<float>(duration + seconds);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!callback) return;
    if (at < 0.0) at = 0.0;
    Place({at, nullptr, std::move(callback)});
    if (at > duration) duration = static_cast<float>(at);
}

double SequenceCore::TimelineTime(int loop, double time) const {
    if (duration <= 0.0f) return 0.0;
    // Odd Yoyo loops run backwards: with duration 4, time 1 becomes 3.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) time = duration - time;
    if (ease == Ease::Linear) return time;  // exact: children land on their own times
    const double f = time / duration;
    return duration * static_cast<double>(EvaluateEase(ease, static_cast<float>(f)));
}

void SequenceCore::PlayTo(double target, bool callbacks) {
    // Forward, a callback fires only within (from, target]. Starting from -1 lets one at time 0
    // fire too.
    if (target >= lastTime_) {
        const double from = lastTime_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            // Copy: a callback may add entries or kill the sequence.
            const Entry e = entries_[i];
            // An earlier callback or child may have ended the sequence, so this is tested before
            // every entry.
            if (!IsActive()) return;
            if (e.callback) {
                if (callbacks && e.at > from && e.at <= target) e.callback();
                continue;
            }
            if (target < e.at) continue;
            e.tween->Goto(std::min(target - e.at, e.tween->FullDuration()));
        }
    } else {
        // Reverse order lets earlier children write last, so they win where several drive the same
        // value.
        for (std::size_t i = entries_.size(); i-- > 0;) {
            const Entry e = entries_[i];
            if (e.callback) continue;
            if (target < e.at) {
                // Children not yet started are left alone, since rewinding would start them
                // needlessly.
                if (e.tween->IsStarted()) e.tween->Goto(0.0);
                continue;
            }
            e.tween->Goto(std::min(target - e.at, e.tween->FullDuration()));
        }
    }
    lastTime_ = target;
}

void SequenceCore::RenderAt(int loop, double time) {
    const double end = duration;
    // A large step may cross several loops; each is played to its end so its callbacks are not
    // skipped. Restart then rewinds silently and resets lastTime_ to -1, so callbacks at 0 fire
    // again. Yoyo needs no rewind, as the next loop begins where this one ended.
    while (lastLoop_ < loop && IsActive()) {
        PlayTo(TimelineTime(lastLoop_, end), true);
        if (loopType == LoopType::Restart) {
            PlayTo(0.0, false);
            lastTime_ = -1.0;
        }
        ++lastLoop_;
    }
    // Going back, each loop is rewound to its start; Restart then jumps to the end, where the
    // previous loop is entered.
    while (lastLoop_ > loop && IsActive()) {
        PlayTo(TimelineTime(lastLoop_, 0.0), false);
        if (loopType == LoopType::Restart) PlayTo(end, false);
        --lastLoop_;
    }
    if (IsActive()) PlayTo(TimelineTime(loop, time), true);
}

}  // namespace tt
