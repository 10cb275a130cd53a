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
    player = p;
    audioManager = audio;
}

void WorldTimer::Start() {
    if (!player) return;
    hiddenEntity = &player->GetOneEntity<HiddenGameEntity>();
    Connections().Add(hiddenEntity->onTickTime.Subscribe([this](std::int64_t left) { TickTime(left); }));
    Connections().Add(hiddenEntity->onFreezeTime.Subscribe([this](bool frozen) { FreezeTime(frozen); }));
}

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
        isPlaySound = false;
    } else {
        if (left > 20 && !isPlaySound) {
            isPlaySound = true;
            if (audioManager) audioManager->PlayClip(AudioClipType::EndTimer, 1);
        }
        Blink(period);
    }
    if (timerText) timerText->SetText(CoreUtil::Instance().FormatTimePoint(left));
}

void WorldTimer::Blink(float period) {
    if (alarm) alarm->SetActive(true);
    const double now = Time::TimeSinceStart();
    if (now - lastTimeAlarm <= period || lastTween.IsPlaying() || !alarmSprite) return;
    alarmSprite->SetAlpha(0);
    lastTween = hud_tweens::Fade(*alarmSprite, 1, period / 2);
    lastTween.SetLoops(2, LoopType::Yoyo);
    lastTimeAlarm = now;
}

void WorldTimer::FreezeTime(bool frozen) {
    if (freezeTimer) freezeTimer->SetActive(frozen);
}

}  // namespace tt
