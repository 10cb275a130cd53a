#pragma once
// The end of a league period in first place (promotion) or second place: the coins won, doubled
// by a rewarded advertisement. Whatever closes it settles the period: the league stars are
// cleared, the coins paid and a new period (in the next league after first place) begins.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamecore/screensystem/BlurBackScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class AudioManager;
class Button;
class LeaderBoardEntity;
class LocalizedText;
class RectTransform;
class Text;
class Transform;

class CongratulationLeague : public BlurBackScreen {
public:
    static void Describe(FieldTable<CongratulationLeague>& table);
    // The framework's placement of the league reward's advertisement.
    static constexpr EnumID RewardLeaguePlace{1002};

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager);

    Text* rewardCountText = nullptr;
    LocalizedText* rewardTextDesc = nullptr;  // first place: where the player moves up to
    LocalizedText* leagueName = nullptr;
    Button* adsButton = nullptr;
    RectTransform* nextButton = nullptr;  // with the Button that closes it
    Transform* iconGold = nullptr;
    std::vector<GameObject*> cups;  // one per league, from Bronze: the cup of the league played
    int factorAdd = 1;

    void InitScreen() override;
    void OnBeforeClose() override;

    bool IsFirstPlace() const;
    std::int64_t Reward() const;  // with the factor in force
    void RewardX2();
    void Next();

private:
    void CentreNextButton(float duration);

    AudioManager* audioManager_ = nullptr;
    AdsEntity* ads_ = nullptr;
    LeaderBoardEntity* leaderboard_ = nullptr;
    bool isClosing_ = false;
    bool isSettled_ = false;
};

}  // namespace tt
