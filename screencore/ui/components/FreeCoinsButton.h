#pragma once
// The shop's free coins: a rewarded ad (place FreeGold) pays the ads entity's `reward` coins and
// starts the wait until the next one. While the wait runs `timerState` shows the time left and a
// press does nothing; otherwise `normState` shows. A watched ad whose coins were not taken yet (the
// game closed in between) pays on the next press without another ad. Put it on the tile's Button.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class Button;
class GameObject;
class GamePlayer;
class Text;

class FreeCoinsButton : public Component {
public:
    static constexpr EnumID FreeGoldPlace{1003};

    static void Describe(FieldTable<FreeCoinsButton>& table);

    void Construct(GamePlayer* player);

    GameObject* normState = nullptr;
    GameObject* timerState = nullptr;
    Text* timerText = nullptr;
    Text* rewardText = nullptr;  // the coins a watched ad pays

    // What the press does (AddGoldForAds of the shop).
    void Press();
    void Refresh();

protected:
    void Start() override;

private:
    void TakeReward();

    AdsEntity* ads_ = nullptr;
    Button* button_ = nullptr;
};

}  // namespace tt
