/*
 * Runs named countdowns against a millisecond clock supplied by the owner. Registration fills the
 * slots, RunAfterTime turns a slot into an absolute deadline, and TickFrame compares deadlines
 * with the clock and calls the end or progress callback. Restoring passes saved records to
 * RestoreRun, which takes off the time spent away and starts what still has to run through
 * RunAfterTime. Deadlines are built on currentTimePassed_, so the clock must be current before
 * actions are started or restored. An action must be registered before a call looks it up, because
 * FindAction throws otherwise.
 */
#include "gamecore/model/TickTimeProcessor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "gamecore/saves/SaveItemLists.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {

TickTimeProcessor::TickTimeProcessor(std::int32_t idProcessor, bool isSave)
    : idProcessor_(idProcessor), isSave_(isSave) {}

void TickTimeProcessor::RegisterRunAction(std::uint8_t nameAction, TimeRun runAction, ProcessRun processRun) {
    if (runs_.size() >= CapacityRuns) {
        throw std::out_of_range(
            fmt::format("Timed-action processor {} holds {} actions already", idProcessor_, CapacityRuns));
    }
    // Adding a slot may move the vector's storage, so references obtained from FindAction do not
    // survive a registration.
    DelayRun& run = runs_.emplace_back();
    run.EndTimeAction = std::move(runAction);
    run.ProcessRunAction = std::move(processRun);
    run.Save.NameAction = nameAction;
}

DelayRun& TickTimeProcessor::FindAction(std::uint8_t name) {
    for (DelayRun& run : runs_) {
        if (run.Save.NameAction == name) return run;
    }
    throw std::invalid_argument(fmt::format("Action \"{}\" is not registered. Try call \"{}\" method before.",
                                            static_cast<int>(name), "RegisterRunAction"));
}

void TickTimeProcessor::RunAfterTime(float time, std::uint8_t nameAction, bool isRepeat, float restoreDelay,
                                     ActionData otherData) {
    DelayRun& run = FindAction(nameAction);
    run.Save.OtherData = std::move(otherData);
    run.Save.DelayTime = time * 1000.0f;
    run.Save.IsRepeat = isRepeat;
    run.Save.TimeLeft = run.Save.DelayTime;
    run.IsRun = true;
    // Only the first deadline uses the restore delay; DelayTime keeps the full period for later
    // repeats. With time 10, restoreDelay 3 and the clock at 50000, the first end is due at 53000
    // and the period stays 10000.
    const float first = restoreDelay > 0 ? restoreDelay * 1000.0f : run.Save.DelayTime;
    run.Time = first + static_cast<float>(currentTimePassed_);
}

DelayRun& TickTimeProcessor::StopAction(std::uint8_t nameAction, bool forceStopRun) {
    DelayRun& run = FindAction(nameAction);
    // A zero deadline has passed for any clock value, so the next unpaused tick takes the end
    // branch. Clearing IsRepeat makes that branch finish the action instead of arming it again.
    run.Time = 0;
    run.Save.IsRepeat = false;
    run.StopManually = true;
    if (forceStopRun) run.IsRun = false;
    return run;
}

void TickTimeProcessor::BackwardTime(std::uint8_t nameAction, float timeRemove) {
    DelayRun& run = FindAction(nameAction);
    if (!run.IsRun) return;
    // Deadline and period grow together, which keeps the progress ratio consistent: 4 s left of 10
    // plus 2 s becomes 6 of 12, so progress goes from 0.4 to 0.5. A repeating action keeps the
    // longer period afterwards.
    run.Time += timeRemove * 1000.0f;
    run.Save.DelayTime += timeRemove * 1000.0f;
}

void TickTimeProcessor::SetPauseTick(std::uint8_t action, bool pause) {
    if (pause) {
        FindAction(action).IsPauseTick = true;
        savedPauseTime_ = currentTimePassed_;
        return;
    }
    if (currentTimePassed_ == savedPauseTime_) return;
    const float paused = static_cast<float>(currentTimePassed_ - savedPauseTime_);
    for (DelayRun& run : runs_) {
        if (!run.IsPauseTick) continue;
        run.IsPauseTick = false;
        // Shifting by the paused time preserves what was left: paused at 20000 with a deadline of
        // 25000 and released at 50000, the action ends at 55000.
        if (run.IsRun) run.Time += paused;
    }
}

std::int64_t TickTimeProcessor::LeftTimeForAction(std::uint8_t actionName, float progress) {
    const DelayRun& run = FindAction(actionName);
    // Progress is the remaining share, as TickFrame passes it: 0.25 of a 10000 ms period is 2.5 s,
    // cut to 2.
    return static_cast<std::int64_t>(progress * run.Save.DelayTime / 1000.0f);
}

std::int64_t TickTimeProcessor::CountRepeatsByDate(Date dateRun, float repeatTime) {
    const std::chrono::duration<double> since = TimeUtil::CurrentDate() - dateRun;
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<std::int64_t>(std::nearbyint(since.count() / repeatTime));
}

bool TickTimeProcessor::RunAtTime(Date dateRun, std::uint8_t nameAction, float duration, float repeatTime,
                                  ActionData otherData) {
    const Date now = TimeUtil::CurrentDate();
    if (now < dateRun) return false;
    if (repeatTime > 0) {
        // A window at least as long as its period would leave no gap between repeats, so it is
        // refused.
        if (duration >= repeatTime) return false;
        const auto periods = static_cast<double>(CountRepeatsByDate(dateRun, repeatTime));
        dateRun +=
            std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(periods * repeatTime));
    }
    const auto windowEnd =
        dateRun + std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(duration));
    // The name is looked up only once the time fits, so an unregistered one throws only inside the
    // window.
    if (!(dateRun <= now && now < windowEnd) || FindAction(nameAction).IsRun) return false;
    const std::chrono::duration<double> into = now - dateRun;
    // With a period of 100 s and a duration of 30 s, a call 220 s after the start date rounds to
    // period 2, is 20 s into its window and runs the action for 10 s. At 260 s it rounds to period
    // 3, which has not begun, and nothing starts.
    RunAfterTime(duration - static_cast<float>(into.count()), nameAction, false, 0, std::move(otherData));
    return true;
}

void TickTimeProcessor::AdvanceClock(std::uint64_t passedTime) {
    // The maximum keeps an older value from turning the clock back, whereas TickFrame takes its
    // argument as it is.
    currentTimePassed_ = std::max(currentTimePassed_, passedTime);
}

void TickTimeProcessor::TickFrame(std::uint64_t passedTime) {
    currentTimePassed_ = passedTime;
    const float now = static_cast<float>(passedTime);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        DelayRun& run = runs_[i];
        if (!run.IsRun) continue;
        if (run.Time <= now && !run.IsPauseTick) {
            // The slot is settled before the callback runs, so a restart or stop made inside the
            // callback is not overwritten afterwards.
            if (run.Save.IsRepeat) {
                // The next deadline counts from this tick, not from the missed one: a 1000 ms
                // action due at 5000 but ticked at 5300 ends next at 6300, and a long gap between
                // ticks still gives a single end.
                run.Time = run.Save.DelayTime + static_cast<float>(currentTimePassed_);
            } else {
                run.IsRun = false;
            }
            // Held by value: the callback may restart the action with other data.
            const ActionData data = run.Save.OtherData;
            if (run.EndTimeAction) run.EndTimeAction(false, 1, run.StopManually, data);
            continue;
        }
        run.Save.TimeLeft = run.Time - static_cast<float>(currentTimePassed_);
        if (!run.IsPauseTick && run.ProcessRunAction) {
            // Progress falls from 1 to 0. The clamp matters when the first delay is longer than
            // the period, and the check avoids dividing by a zero period.
            const float progress = run.Save.DelayTime > 0
                                       ? std::clamp(run.Save.TimeLeft / run.Save.DelayTime, 0.0f, 1.0f)
                                       : 0.0f;
            const ActionData data = run.Save.OtherData;
            run.ProcessRunAction(progress, data);
        }
    }
}

void TickTimeProcessor::ProcessSave(SaveItemsGroup& group) {
    if (!isSave_) return;
    std::vector<const DelayRun*> running;
    for (const DelayRun& run : runs_) {
        if (run.IsRun) running.push_back(&run);
    }
    group.GetItem(RunActionsKey, true)->SetValue(running);
}

void TickTimeProcessor::ProcessRestore(SaveItemsGroup& group) {
    const auto saved =
        group.GetItem(RunActionsKey, true)
            ->GetList<std::optional<SaveItemRun>>([](const SaveJson& element) -> std::optional<SaveItemRun> {
                if (element.is_null()) return std::nullopt;
                return element.get<SaveItemRun>();
            });
    for (const auto& record : saved) {
        if (!record) break;
        RestoreRun(*record);
    }
}

void TickTimeProcessor::RestoreRun(const SaveItemRun& saved) {
    DelayRun& run = FindAction(saved.NameAction);
    // A paused action ignores its saved record and keeps its present state.
    if (run.IsPauseTick) return;
    const float left = saved.TimeLeft;
    const float delay = saved.DelayTime;
    const float away = static_cast<float>(passedRestoreTime_);
    if (left > away) {
        // With a 10 s period, 7 s left and 3 s away, the first end comes after 4 s. The cap keeps
        // an overflowing difference finite.
        const float rest = std::min(left - away, std::numeric_limits<float>::max());
        RunAfterTime(delay / 1000.0f, saved.NameAction, saved.IsRepeat, rest / 1000.0f, saved.OtherData);
    } else if (!saved.IsRepeat) {
        // The first argument tells the callback that the action ended during a restore rather than
        // on a tick.
        if (run.EndTimeAction) run.EndTimeAction(true, 1, false, saved.OtherData);
        run.IsRun = false;
    } else {
        // Whole periods that ended while away, and what is left of the current one.
        const float periods = delay > 0 ? std::trunc(away / delay) : 1.0f;
        const float remainder = delay > 0 ? away - periods * delay : 0.0f;
        if (run.EndTimeAction) run.EndTimeAction(true, static_cast<int>(periods), false, saved.OtherData);
        RunAfterTime(delay / 1000.0f, saved.NameAction, true, remainder / 1000.0f, saved.OtherData);
    }
    run.Save.IsAddTimeLeftOnRestore = saved.IsAddTimeLeftOnRestore;
}

}  // namespace tt
