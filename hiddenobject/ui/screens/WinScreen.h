#pragma once
// The level is won: the stars fly in one by one with their sounds and a word of praise, the time
// that was left and the level's coins count up, and after a moment the continue button appears.
// Continue goes on to the league's level result (which pays the coins) once the league is open,
// otherwise it pays the coins and returns home; an interstitial advertisement may come first.
#include <memory>
#include <string>
#include <vector>

#include "gamecore/screensystem/BlurBackScreen.h"
#include "gamecore/sfx/AudioManager.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class HiddenGameEntity;
class LeaderBoardEntity;
class LocalizedText;
class RectTransform;
class Text;

class WinScreen : public BlurBackScreen {
public:
    static void Describe(FieldTable<WinScreen>& table);
    // The star animations by the number of stars won.
    static constexpr const char* Fly1 = "Fly1";
    static constexpr const char* Fly2 = "Fly2";
    static constexpr const char* Fly3 = "Fly3";

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager);

    Text* endTimerText = nullptr;
    LocalizedText* topText = nullptr;
    GameObject* continueButton = nullptr;  // with the Button that runs Continue()
    // The won stars, left to right; each is hidden until it flies in.
    std::vector<RectTransform*> stars;
    Text* rewardText = nullptr;          // the level's coins
    LocalizedText* levelText = nullptr;  // "Level {0}"

    void InitScreen() override;
    void Continue();

    // The star animation that played ("" for none).
    const std::string& PlayedFly() const { return playedFly_; }

private:
    void FlyStars(int count);
    void PlayStarSound(int source, int clip);
    void Finish();

    AudioManager* audioManager_ = nullptr;
    HiddenGameEntity* flow_ = nullptr;
    AdsEntity* ads_ = nullptr;
    LeaderBoardEntity* leaderboard_ = nullptr;
    std::string playedFly_;
    bool isContinued_ = false;
    bool isFinished_ = false;
};

}  // namespace tt
