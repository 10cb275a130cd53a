/*
 * Runs the home screen's start-up catch-up and its tab switching. InitScreen looks up the two
 * entities, subscribes to the tab buttons and starts CheckShowProcessOnMainScreen, which goes
 * through the reward flights, the lost heart, the league result and the unfinished level in that
 * order, each step waiting on flags that callbacks set. SelectButton is the one way to change tab,
 * for presses and routines alike, and it hands the shared controlScreen_ to the side screens.
 * Routines block input around their own tab changes, and OnClose releases a block that is still
 * held.
 */
#include "screencore/ui/SelectLevelScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/flysystem/FlyCoins.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/rateus/AppReview.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/PageIdScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"
#include "screencore/ui/components/MainButton.h"

namespace tt {

bool SelectLevelScreen::isPlaySoundStart = false;

namespace {
EnumID Page(PageIdScreenCore page) {
    return EnumID::Parse(page);
}

const char* TabName(TypeMainButton type) {
    switch (type) {
        case TypeMainButton::Shop:
            return "Shop";
        case TypeMainButton::Main:
            return "Main";
        case TypeMainButton::Leaderboard:
            return "Leaderboard";
        case TypeMainButton::none:
            break;
    }
    return "none";
}

// Anything that is not Shop maps to Leaderboard, Main and none included, so callers rule those two
// out first.
ScreenCoreIdentificator SideScreenOf(TypeMainButton type) {
    return type == TypeMainButton::Shop ? ScreenCoreIdentificator::Shop
                                        : ScreenCoreIdentificator::Leaderboard;
}
}  // namespace

// The registered references may stay null: loops over mainButtons skip empty entries, and a flight
// with a missing end does not start.
void SelectLevelScreen::Describe(FieldTable<SelectLevelScreen>& t) {
    t.Field("mainButtons", &SelectLevelScreen::mainButtons);
    t.Field("toFlyCoin", &SelectLevelScreen::toFlyCoin);
    t.Field("toFlyHeart", &SelectLevelScreen::toFlyHeart);
    t.Field("flyCoin", &SelectLevelScreen::flyCoin);
    t.Field("flyHeart", &SelectLevelScreen::flyHeart);
}

// Must run before InitScreen, which reads player_ and audioManager_. A null tutorial or audio
// manager is tolerated; with null assets only screens that have a scene entry of their own count
// as available.
void SelectLevelScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                  TutorialController* tutorial, AudioManager* audioManager,
                                  AssetDatabase* assets) {
    BaseScreen::Construct(root, data, player);
    tutorial_ = tutorial;
    audioManager_ = audioManager;
    assets_ = assets;
}

void SelectLevelScreen::InitScreen() {
    if (audioManager_) {
        // The flag is static, so a second SelectLevelScreen in the same process starts without
        // this sound.
        if (!isPlaySoundStart) audioManager_->PlayOneShotClip(AudioClipScreenCore::PlayGame, 0);
        audioManager_->TransitionToSnapshot(0, 0);
        audioManager_->PlayMusic(AudioManager::HomeMusic);
    }
    isPlaySoundStart = true;
    mainPlayEntity_ = player_ ? player_->FindOneEntity<MainPlayEntity>() : nullptr;
    leaderBoardEntity_ = player_ ? player_->FindOneEntity<LeaderBoardEntity>() : nullptr;
    for (MainButton* button : mainButtons) {
        if (!button) continue;
        Connections().Add(button->onSelect.Subscribe([this](TypeMainButton type) { SelectButton(type); }));
        if (button->TypeButton() == TypeMainButton::Leaderboard && mainPlayEntity_ && leaderBoardEntity_) {
            // With LevelOpen() at 10, visual level 10 gives 9 < 10 and locks the tab; level 11
            // gives 10 < 10, so the tab opens as long as there is leaderboard data.
            button->SetLock(mainPlayEntity_->GetVisualLevel() - 1 < leaderBoardEntity_->LevelOpen() ||
                            leaderBoardEntity_->LeaderboardData().empty());
        }
    }
    if (mainPlayEntity_)
        Connections().Add(
            mainPlayEntity_->onForceRunCheckStartProcess.Subscribe([this] { RunCheckStartProcess(); }));
    RunCheckStartProcess();
}

// coinFlight_ is true only from the start of a coin flight until it lands, so closing at another
// time leaves the currency records alone.
void SelectLevelScreen::OnClose() {
    // A coin flight cut short still lands its coins, so the counters and the last-add record agree.
    if (coinFlight_ && CurrencyController::HasInstance()) {
        CurrencyController& currency = CurrencyController::Instance();
        currency.UpdateProgressViewAdd(CurrencyTypeReserved::GoldReserved, 1);
        currency.ClearLastAdded(CurrencyTypeReserved::GoldReserved);
        coinFlight_ = false;
    }
    // Input this screen held (a flight, a forced tab change) must not outlive it.
    if (inputBlocked_) BlockInput(false);
}

// The entity's event can ask for the catch-up while one is still running; the old routine is
// stopped first so that two do not wait on the same flags side by side.
void SelectLevelScreen::RunCheckStartProcess() {
    EnsureRoutineStopped(this, checkStart_);
    checkStart_ = StartRoutine(CheckShowProcessOnMainScreen());
}

// Runs outside checkStart_, so a restart of the catch-up does not stop it through that handle.
void SelectLevelScreen::CompleteLeague() {
    StartRoutine(ShowLeaguesComplete());
}

// inputBlocked_ is a flag and not a count: after two calls with true, one call with false clears
// it. It is kept even without a tutorial controller.
void SelectLevelScreen::BlockInput(bool isBlock) {
    inputBlocked_ = isBlock;
    if (tutorial_) tutorial_->BlockInput(isBlock);
}

Routine SelectLevelScreen::CheckShowProcessOnMainScreen() {
    co_await NextFrame();
    if (CheckFlyRewardCoin()) {
        const bool heartFlight = CheckFlyHeartsInfinity();
        // The result of the heart check is captured because isCompleteInfinityHearts_ stays false
        // when no heart flight began; waiting on it then would never end.
        Until flightsDone([this, heartFlight] {
            return isCompleteFlyGold_ && (!heartFlight || isCompleteInfinityHearts_);
        });
        co_await flightsDone;
    }
    MainPlayEntity* progress = mainPlayEntity_;
    if (!progress) co_return;
    // A level still in process is left out here because RemoveHeartForExit, further down, takes
    // the heart and shows the same LoseHeart screen itself.
    if (!progress->IsLevelProcess() && progress->IsPlayRunning() && !progress->IsWinLastLevel() &&
        !progress->IsLossShown() && !progress->IsInfinityHearts() && !progress->IsFullHeart()) {
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::LoseHeart);
    }
    co_await ShowLeaguesComplete();
    // This routine can run again on the same screen, so the handle is tested to keep a single
    // subscription. Subscribing after the wait above keeps the event from starting a second league
    // announcement during it.
    if (leaderBoardEntity_ && !leagueComplete_.Connected())
        leagueComplete_ = leaderBoardEntity_->onCompleteLeague.Subscribe([this] { CompleteLeague(); });
    if (progress->IsLevelProcess() && !progress->IsInfinityHearts()) co_await RemoveHeartForExit();
    // Marked shown only when the store's prompt went through; the entity outlives this screen.
    if (progress->IsCanShowReview()) AppReview::RequestReview([progress] { progress->ShowReview(); });
}

// Needs mainPlayEntity_ to be set; the calling routine has already returned when it is null.
Routine SelectLevelScreen::RemoveHeartForExit() {
    MainPlayEntity& progress = *mainPlayEntity_;
    log::Info("Level {} was left unfinished: one heart is taken", progress.GetVisualLevel());
    progress.RemoveHeart();
    progress.ClearWinStreak();
    progress.MarkLevelExit();
    const int starsLost = leaderBoardEntity_ ? leaderBoardEntity_->MinusStarForLose() : 0;
    if (player_ && starsLost > 0) player_->Decrement(starsLost, CurrencyTypeReserved::StarReserved, -1);
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::LoseHeart);
    // The move to the leaderboard is only for players past its opening level: with LevelOpen() at
    // 10, visual level 11 ends here (10 >= 10) and level 12 goes on (10 >= 11 is false). Losing no
    // stars ends it too, as there is nothing to show.
    if (!leaderBoardEntity_ || leaderBoardEntity_->LevelOpen() >= progress.GetVisualLevel() - 1 ||
        starsLost <= 0)
        co_return;
    co_await NextFrame();
    // The tab may change only once this screen is on top again, which means the LoseHeart popup
    // has been closed.
    Until selectLevelOnTop(
        [this] { return root_ && root_->TopShowScreen() == ToID(ScreenCoreIdentificator::SelectLevel); });
    co_await selectLevelOnTop;
    BlockInput(true);
    // Set before SelectButton, because that call passes controlScreen_ to the leaderboard screen
    // as its parameter.
    controlScreen_->IsDecrementLeaderBoard = true;
    SelectButton(TypeMainButton::Leaderboard);
    // Input returns after 0.2 s, a little before the 0.25 s tab lock set by SelectButton runs out,
    // so a tab press in between is still ignored.
    co_await Seconds(0.2);
    BlockInput(false);
}

Routine SelectLevelScreen::ShowLeaguesComplete() {
    if (!leaderBoardEntity_ || !leaderBoardEntity_->Complete() || !root_) co_return;
    const int place = leaderBoardEntity_->PlacePlayer();
    // Place 1 and place 2 have screens of their own; every other value shows CompleteLeagueLose.
    // The same two places are the ones expected to bring coins below.
    const ScreenCoreIdentificator result = place == 1   ? ScreenCoreIdentificator::CompleteLeagueFirst
                                           : place == 2 ? ScreenCoreIdentificator::CompleteLeagueSecond
                                                        : ScreenCoreIdentificator::CompleteLeagueLose;
    // The result screen's close ends the wait below: without the screen there is nothing to wait for.
    if (!ScreenAvailability::Has(assets_, ToID(result))) {
        log::Info("League period over (place {}); its result screen {} is not part of this build", place,
                  ScreenName(ToID(result)));
        co_return;
    }
    const EnumID selectLevel = ToID(ScreenCoreIdentificator::SelectLevel);
    if (root_->TopShowScreen() != selectLevel) {
        // The home screen or either side tab on top is good enough, since the tab is put back to
        // Main below. Any other screen, such as LoseHeart from earlier in the catch-up, has to
        // close first.
        Until mainScreenOnTop([this, selectLevel] {
            const EnumID top = root_->TopShowScreen();
            return top == selectLevel || top == ToID(ScreenCoreIdentificator::Leaderboard) ||
                   top == ToID(ScreenCoreIdentificator::Shop);
        });
        co_await mainScreenOnTop;
    }
    BlockInput(true);
    // Going back to Main also matters for the end of this routine: SelectButton ignores the tab
    // that is already selected, so the final switch to Leaderboard would do nothing if the player
    // were still there.
    if (selectTypeButton_ == TypeMainButton::Shop || selectTypeButton_ == TypeMainButton::Leaderboard) {
        if (isSelectProcessScreen_) {
            Until selectDone([this] { return !isSelectProcessScreen_; });
            co_await selectDone;
            co_await Seconds(0.1);
        }
        SelectButton(TypeMainButton::Main);
        // Longer than the 0.25 s tab lock, so the lock is over before input returns and the result
        // shows.
        co_await Seconds(0.3);
    }
    BlockInput(false);
    // Shared by the close callback and the wait, so the flag stays valid for whichever of them
    // lives longer.
    auto closed = std::make_shared<bool>(false);
    const bool expectCoins = place == 1 || place == 2;
    ScreenHelper::ShowScreen(result, nullptr, [this, closed, expectCoins](const std::any&) {
        *closed = true;
        if (expectCoins) CheckFlyRewardCoin();
    });
    Until resultClosed([closed] { return *closed; });
    co_await resultClosed;
    BlockInput(true);
    // CheckFlyRewardCoin lowers this flag when a flight starts and the landing raises it. Places
    // without coins skip the wait.
    Until coinsArrived([this] { return isCompleteFlyGold_; });
    if (expectCoins && !isCompleteFlyGold_) co_await coinsArrived;
    co_await Seconds(0.5);
    SelectButton(TypeMainButton::Leaderboard);
    co_await Seconds(0.3);
    BlockInput(false);
}

// Returns true when a flight was started or landed at once, false when there is nothing to fly: no
// currency controller, no last-added coins or a missing icon or target.
bool SelectLevelScreen::CheckFlyRewardCoin() {
    if (!CurrencyController::HasInstance()) return false;
    CurrencyController& currency = CurrencyController::Instance();
    const EnumID coins = CurrencyTypeReserved::GoldReserved;
    if (!currency.IsLastAdded(coins) || !flyCoin || !toFlyCoin) return false;
    // Lowered before FlyIcon is called, since landed may run within this call and raise it again.
    isCompleteFlyGold_ = false;
    coinFlight_ = true;
    BlockInput(true);
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::CollectMoney, 0);
    auto landed = [this, coins] {
        BlockInput(false);
        isCompleteFlyGold_ = true;
        coinFlight_ = false;
        CurrencyController& c = CurrencyController::Instance();
        c.ClearLastAdded(coins);
        c.UpdateAllView();
    };
    // A flight that cannot start lands immediately; otherwise input would stay blocked and the
    // routines waiting for the coins would hang.
    if (!FlyIcon(*flyCoin, *toFlyCoin, FlyNameStartCoins, landed)) landed();
    return true;
}

// Works like the coin flight with its own completion flag. The landing uses mainPlayEntity_
// without a test because a null one has already returned here.
bool SelectLevelScreen::CheckFlyHeartsInfinity() {
    if (!mainPlayEntity_ || !mainPlayEntity_->IsInfinityHeartsAdded() || !flyHeart || !toFlyHeart)
        return false;
    isCompleteInfinityHearts_ = false;
    BlockInput(true);
    auto landed = [this] {
        isCompleteInfinityHearts_ = true;
        mainPlayEntity_->InfinityHeartsCompleteFly();
        mainPlayEntity_->NotifyHeartRestore();
        BlockInput(false);
    };
    if (!FlyIcon(*flyHeart, *toFlyHeart, FlyNameInfinityHeart, landed)) landed();
    return true;
}

// The copies are made while the icon shows; it hides again at once.
bool SelectLevelScreen::FlyIcon(RectTransform& from, RectTransform& to, const std::string& flyName,
                                std::function<void()> onLanded) {
    from.GetGameObject().SetActive(true);
    const bool started =
        FlyCoins::Fly(from, to, flyName, Connections().Guard([onLanded](CompleteCallbackType type, int) {
            // Other callback types are passed over, so the landing waits for Full.
            if (type == CompleteCallbackType::Full) onLanded();
        }));
    from.GetGameObject().SetActive(false);
    return started;
}

bool SelectLevelScreen::IsSideScreenBuilt(TypeMainButton typeButton) const {
    return ScreenAvailability::Has(assets_, ToID(SideScreenOf(typeButton)));
}

// Moves the main page and opens or closes side screens to match the tab. A call for the current
// tab, during the lock or for a side screen that is not available changes nothing, and it is
// dropped rather than queued.
void SelectLevelScreen::SelectButton(TypeMainButton typeButton) {
    if (typeButton == selectTypeButton_ || isLockTabSwitch_) return;
    if (typeButton != TypeMainButton::Main && typeButton != TypeMainButton::none &&
        !IsSideScreenBuilt(typeButton)) {
        log::Info("Tab {}: screen {} ({}) is not part of this build", TabName(typeButton),
                  ScreenName(ToID(SideScreenOf(typeButton))), ToID(SideScreenOf(typeButton)).value);
        return;
    }
    for (MainButton* button : mainButtons) {
        if (!button) continue;
        if (button->TypeButton() == typeButton) {
            // Raised before SelectNorm so that a callback arriving at once is not overwritten;
            // ShowLeaguesComplete waits for it to fall.
            isSelectProcessScreen_ = true;
            button->SelectNorm([this] { isSelectProcessScreen_ = false; });
        } else {
            button->Deselect();
        }
    }
    const TypeMainButton previous = selectTypeButton_;
    const bool fromSide = previous == TypeMainButton::Shop || previous == TypeMainButton::Leaderboard;
    switch (typeButton) {
        case TypeMainButton::Shop:
        case TypeMainButton::Leaderboard: {
            const TypeMainButton other =
                typeButton == TypeMainButton::Shop ? TypeMainButton::Leaderboard : TypeMainButton::Shop;
            // True when going from one side tab directly to the other. Shop to Leaderboard closes
            // the shop and uses MainMoveRightMax; Main to Leaderboard closes nothing and uses
            // MainMoveRight.
            const bool straight = previous == other;
            // IsMax is written before ShowScreen hands over controlScreen_, and the old side
            // screen is closed before the new one is asked for.
            controlScreen_->IsMax = straight;
            if (straight) controlScreen_->CloseCurrent();
            const PageIdScreenCore page =
                typeButton == TypeMainButton::Shop
                    ? (straight ? PageIdScreenCore::MainMoveLeftMax : PageIdScreenCore::MainMoveLeft)
                    : (straight ? PageIdScreenCore::MainMoveRightMax : PageIdScreenCore::MainMoveRight);
            ShowPage(Page(page), true, nullptr, true);
            ScreenHelper::ShowScreen(SideScreenOf(typeButton), controlScreen_);
            break;
        }
        case TypeMainButton::Main:
            // The page moves back opposite to the way it went: Shop opens with MainMoveLeft and
            // returns with MainMoveRight. Selecting Main from none has nothing to close or move.
            if (fromSide) {
                controlScreen_->CloseCurrent();
                ShowPage(Page(previous == TypeMainButton::Leaderboard ? PageIdScreenCore::MainMoveLeft
                                                                      : PageIdScreenCore::MainMoveRight),
                         true);
            }
            break;
        case TypeMainButton::none:
            break;
    }
    isLockTabSwitch_ = true;
    // Gives each accepted switch 0.25 s before another can begin, so close and open calls of two
    // switches do not mix.
    RunAfter(this, 0.25f, [this] { isLockTabSwitch_ = false; });
    selectTypeButton_ = typeButton;
}

}  // namespace tt
