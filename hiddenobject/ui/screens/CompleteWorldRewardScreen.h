#pragma once
// A part of the world is complete: a chest of coins (the checkpoint's reward) and a spell of
// unlimited lives. A rewarded advertisement doubles the coins; the offer is left out when no
// advertisement is ready. Whatever closes the popup pays the coins (with the factor in force) and
// starts the unlimited lives.
#include <cstdint>
#include <memory>

#include "gamecore/screensystem/BlurBackScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class Button;
class HiddenGameEntity;
class LocalizedText;
class RectTransform;
class Text;
class Transform;

class CompleteWorldRewardScreen : public BlurBackScreen {
public:
    static void Describe(FieldTable<CompleteWorldRewardScreen>& table);
    // The framework's placement of the world reward's advertisement.
    static constexpr EnumID CompleteWorldPlace{1005};

    Text* textReward = nullptr;
    // Its table text has a {0} for the minutes of unlimited lives.
    LocalizedText* textTimeHearts = nullptr;
    Button* adsButton = nullptr;          // RewardGet()
    RectTransform* nextButton = nullptr;  // with the Button that runs Continue()
    Transform* iconGold = nullptr;
    int rewardFactor = 1;

    void InitScreen() override;
    void OnBeforeClose() override;

    // The coins this popup pays, with the factor in force.
    std::int64_t Reward() const;
    void RewardGet();
    void Continue();

private:
    void Refresh();
    // With the advertisement gone the next button takes the middle.
    void CentreNextButton(float duration);

    HiddenGameEntity* flow_ = nullptr;
    AdsEntity* ads_ = nullptr;
    bool isPaid_ = false;
    bool isClosing_ = false;
    std::int64_t shownReward_ = 0;
    bool isShown_ = false;
};

}  // namespace tt
