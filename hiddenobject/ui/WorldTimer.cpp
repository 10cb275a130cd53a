/*
 * Turns the entity's tick events into timer text, a blinking alarm and a warning sound, and its
 * freeze events into the frozen look. Start subscribes to both, so Construct has to supply the
 * player first; without one nothing is subscribed. Each tick picks a blink period from the seconds
 * left, and a period of 0 switches the alarm off and rearms the sound.
 */
#include "hiddenobject/ui/WorldTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/timings/CoreUtil.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/AudioClipType.h"
#include "hiddenobject/ui/HudTweens.h"

namespace tt {

void WorldTimer::Describe(FieldTable<WorldTimer>& t) {
    t.Field("timerText", &WorldTimer::timerText);
    t.Field("alarm", &WorldTimer::alarm);
    t.Field("alarmSprite", &WorldTimer::alarmSprite);
    t.Field("freezeTimer", &WorldTimer::freezeTimer);
}

void WorldTimer::Construct(GamePlayer* p, AudioManager* audio) {
    player_ = p;
    audioManager_ = audio;
}

void WorldTimer::Start() {
    if (!player_) return;
    hiddenEntity_ = &player_->GetOneEntity<HiddenGameEntity>();
    Connections().Add(hiddenEntity_->onTickTime.Subscribe([this](std::int64_t left) { TickTime(left); }));
    Connections().Add(hiddenEntity_->onFreezeTime.Subscribe([this](bool frozen) { FreezeTime(frozen); }));
}

// Each bound belongs to the faster step: 30 left gives 3 seconds, 20 gives 2, 10 gives 1 and 5
// gives 0.5.
float WorldTimer::BlinkPeriod(std::int64_t left) {
    if (left > 30) return 0;
    if (left > 20) return 3;
    if (left > 10) return 2;
    if (left > 5) return 1;
    return 0.5f;
}

void WorldTimer::TickTime(std::int64_t left) {
    const float period = BlinkPeriod(left);
    if (period == 0) {
        if (alarm) alarm->SetActive(false);
        isPlaySound_ = false;
    } else {
        // The flag limits the sound to one play until the time goes back above 30. A timer whose
        // first tick is already at 20 or less stays silent.
        if (left > 20 && !isPlaySound_) {
            isPlaySound_ = true;
            if (audioManager_) audioManager_->PlayClip(AudioClipType::EndTimer, 1);
        }
        Blink(period);
    }
    if (timerText) timerText->SetText(CoreUtil::Instance().FormatTimePoint(left));
}

void WorldTimer::Blink(float period) {
    if (alarm) alarm->SetActive(true);
    const double now = Time::TimeSinceStart();
    // Ticks that arrive during a blink, or within one period of its start, must not restart the
    // fade. The initial time of -1e9 lets the first blink through.
    if (now - lastTimeAlarm_ <= period || lastTween_.IsPlaying() || !alarmSprite) return;
    alarmSprite->SetAlpha(0);
    // Two yoyo loops of half a period each fade in and back out, so at period 2 one blink takes 2
    // seconds.
    lastTween_ = hud_tweens::Fade(*alarmSprite, 1, period / 2);
    lastTween_.SetLoops(2, LoopType::Yoyo);
    lastTimeAlarm_ = now;
}

void WorldTimer::FreezeTime(bool frozen) {
    if (freezeTimer) freezeTimer->SetActive(frozen);
}

}  // namespace tt
