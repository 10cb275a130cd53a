#pragma once
// The home screen between levels: the path of levels, the start button, the hearts and coins
// counters and the tab bar (Shop, Main, Leaderboard; the side screens open over this one and share
// one ControlMainScreens with it). Each time it starts it catches up on what happened elsewhere:
// coins and an unlimited-hearts gift fly into their counters, a heart lost on a level is
// announced, a level left unfinished (the game was closed during it) costs its heart, and a
// finished league period is announced.
//
// The widgets are components of their own (HeartDisplay, CurrencyViewComponent, StartLevel,
// LevelsScroll, MainButton); this screen runs the catch-up and the tabs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/sfx/AudioManager.h"
#include "screencore/ui/components/TypeMainButton.h"
#include "screencore/ui/screensparam/ControlMainScreens.h"

namespace tt {

class AssetDatabase;
class LeaderBoardEntity;
class MainButton;
class MainPlayEntity;
class RectTransform;
class TutorialController;

class SelectLevelScreen : public BaseScreen {
public:
    static void Describe(FieldTable<SelectLevelScreen>& table);
    // The welcome sound has played in this run.
    static bool isPlaySoundStart;

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, TutorialController* tutorial,
                   AudioManager* audioManager, AssetDatabase* assets);

    std::vector<MainButton*> mainButtons;
    RectTransform* toFlyCoin = nullptr;
    RectTransform* toFlyHeart = nullptr;
    RectTransform* flyCoin = nullptr;
    RectTransform* flyHeart = nullptr;

    void InitScreen() override;
    void OnClose() override;

    void SelectButton(TypeMainButton typeButton);
    void DirectOpenShop() { SelectButton(TypeMainButton::Shop); }
    void CompleteLeague();
    void RunCheckStartProcess();
    bool CheckFlyRewardCoin();
    bool CheckFlyHeartsInfinity();

    TypeMainButton SelectTypeButton() const { return selectTypeButton_; }
    ControlMainScreens& ControlScreen() { return *controlScreen_; }
    bool IsCompleteFlyGold() const { return isCompleteFlyGold_; }

    static constexpr const char* FlyNameStartCoins = "start_coins";
    static constexpr const char* FlyNameInfinityHeart = "infinity_heart";

private:
    Routine CheckShowProcessOnMainScreen();
    Routine RemoveHeartForExit();
    Routine ShowLeaguesComplete();
    // The named reward flight from `from` to `to`; false when it could not start (nothing flies).
    bool FlyIcon(RectTransform& from, RectTransform& to, const std::string& flyName,
                 std::function<void()> onLanded);
    bool IsSideScreenBuilt(TypeMainButton typeButton) const;
    void BlockInput(bool isBlock);

    TutorialController* tutorial_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    MainPlayEntity* mainPlayEntity_ = nullptr;
    LeaderBoardEntity* leaderBoardEntity_ = nullptr;
    std::shared_ptr<ControlMainScreens> controlScreen_ = std::make_shared<ControlMainScreens>();
    TypeMainButton selectTypeButton_ = TypeMainButton::none;
    bool isCompleteFlyGold_ = false;
    bool isCompleteInfinityHearts_ = false;
    bool coinFlight_ = false;
    bool inputBlocked_ = false;
    bool isSelectProcessScreen_ = false;
    bool isLockTabSwitch_ = false;
    RoutineHandle checkStart_;
    ScopedConnection leagueComplete_;  // made once the catch-up has shown the league's end
};

}  // namespace tt
