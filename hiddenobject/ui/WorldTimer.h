#pragma once
// The level timer on the interface: minutes and seconds left, a warning that blinks faster as the
// end comes near (with a sound once the last half minute begins), and the frozen look.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace tt {

template <typename T>
class FieldTable;
class AudioManager;
class GameObject;
class GamePlayer;
class HiddenGameEntity;
class Image;
class Text;

class WorldTimer : public Component {
public:
    static void Describe(FieldTable<WorldTimer>& table);

    Text* timerText = nullptr;
    GameObject* alarm = nullptr;
    Image* alarmSprite = nullptr;
    GameObject* freezeTimer = nullptr;

    void Construct(GamePlayer* player, AudioManager* audioManager);

    void TickTime(std::int64_t leftTime);
    void FreezeTime(bool frozen);
    // The blink period for the seconds left; 0 when the warning is off.
    static float BlinkPeriod(std::int64_t leftTime);

protected:
    void Start() override;

private:
    void Blink(float period);

    GamePlayer* player_ = nullptr;
    HiddenGameEntity* hiddenEntity_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    double lastTimeAlarm_ = -1e9;
    Tween lastTween_;
    bool isPlaySound_ = false;
};

}  // namespace tt
