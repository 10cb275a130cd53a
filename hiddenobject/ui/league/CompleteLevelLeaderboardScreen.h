#pragma once
// The league after a won level: the level's stars fly into the player's row as league stars (the
// star flight screen), the table is ranked again and the player's row moves from its old place
// to its new one. Reaching first place opens the promotion once the row has come to rest, and the
// table of the next league is listed when it closes. The buttons appear when all of that is over.
// A rewarded ad doubles the level's coins and its stars (the button is left out when none is
// ready). Continue pays the coins and goes home.
// After a level lost past the league's opening it costs the level's league stars, a heart and the
// win streak, the player's row drops, and Restart plays the level again (or asks for hearts).
#include <memory>
#include <vector>

#include <gmpxx.h>

#include "engine/core/Routine.h"
#include "gamecore/model/leaderboard/LeaderboardDataItem.h"
#include "gamecore/screensystem/BlurBackScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class AssetDatabase;
class AudioManager;
class HiddenGameEntity;
class LeaderBoardEntity;
class LeaderBoardScroll;
class LeaderboardPlayer;
class Button;
class LocalizedText;
class RectTransform;
class Text;

class CompleteLevelLeaderboardScreen : public BlurBackScreen {
public:
    // The rewarded-ad place of the doubled coins.
    static constexpr EnumID CompleteLevelPlace{1001};
    static constexpr const char* FlyNameCompleteStar = "complete_star";

    static void Describe(FieldTable<CompleteLevelLeaderboardScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets);

    LeaderBoardScroll* table = nullptr;
    LeaderboardPlayer* header = nullptr;  // the league's time left and stars, above the table
    LocalizedText* leagueName = nullptr;
    Text* starsText = nullptr;             // "+n" league stars from this level
    RectTransform* flyStar = nullptr;      // where the doubled stars fly from
    Text* coinsText = nullptr;             // the level's coins
    GameObject* continueButton = nullptr;  // with the Button that runs Continue()
    Button* adsButton = nullptr;           // runs RewardX2()
    Button* restartButton = nullptr;       // after a lost level: runs RestartLevel()
    GameObject* coinIcon = nullptr;        // shown with the coins of a won level
    int factorGold = 1;

    void InitScreen() override;
    void Continue();
    // A rewarded ad; watched to the end, the coins are doubled and the level's stars count again.
    void RewardX2();
    // After a lost level: the level again, or the heart popup without hearts.
    void RestartLevel();
    bool IsWon() const { return isWon_; }

    int PlaceBefore() const { return placeBefore_; }
    int PlaceAfter() const { return placeAfter_; }

private:
    Routine EarnStars();
    // A lost level's league stars, heart and streak are taken; the row drops.
    Routine LoseStars();
    // The player's row moves to the league's place for it (the promotion follows at first place);
    // then the buttons appear.
    Routine Settle();
    // The doubled reward's stars: credited, flown into the row, and the row moves again.
    Routine DoubleStars();
    void ShowButtons(bool isShown);
    void ShowLeague();
    void ShowCoins();
    // With one button left, Continue moves to the middle.
    void CentreContinue(float seconds);

    AudioManager* audioManager_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    HiddenGameEntity* flow_ = nullptr;
    AdsEntity* ads_ = nullptr;
    LeaderBoardEntity* leaderboard_ = nullptr;
    mpz_class gained_;
    int placeBefore_ = 0;
    int placeAfter_ = 0;
    bool isPromoted_ = false;
    bool isWon_ = true;
    bool isStarsEarned_ = false;  // the level's stars are in the table
    bool isStarsDoubled_ = false;
    bool isContinued_ = false;
};

}  // namespace tt
