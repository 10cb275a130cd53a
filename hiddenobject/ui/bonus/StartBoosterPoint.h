#pragma once
// A start-booster point: a marker in a location that the win streak turns into a free booster.
// The points of a location alternate magnet, time, magnet, time... and a streak of n shows at
// most n pairs; the rest hide. A tap on a magnet point pulls objects as the magnet booster does;
// a time point flies to the timer, which pulses and gains the start bonus time. Either way the
// point then hides.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "hiddenobject/world/SelectLocationObject.h"

namespace tt {

template <typename T>
class FieldTable;
class GamePlayer;
class HiddenGameEntity;
class SpriteRenderer;

class StartBoosterPoint : public SelectLocationObject {
public:
    static void Describe(FieldTable<StartBoosterPoint>& table);

    Sprite spriteMagento;
    Sprite spriteTimer;
    SpriteRenderer* view = nullptr;  // the renderer on this object when not set

    void Construct(GamePlayer* player);
    void OnSelect(Vec2 touchPosition) override;

    bool IsPointTimer() const { return isPointTimer_; }

    // Shared by the points of the running location; both reset when a point goes (the location
    // is unloaded).
    static int CurrentWinStreak() { return currentWinStreak; }
    static bool IsTimerNext() { return isTimer; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetUp();

    static int currentWinStreak;
    static bool isTimer;

    GamePlayer* player_ = nullptr;
    HiddenGameEntity* hiddenEntity_ = nullptr;
    bool isPointTimer_ = false;
    bool isSetUp_ = false;
};

}  // namespace tt
