/*
 * Runs the league table after a level as a chain of coroutines: InitScreen() fills the texts and
 * hides the buttons, EarnStars() or LoseStars() changes the star balance, and both end in
 * Settle(), which moves the player's row, may open the promotion and shows the buttons. A rewarded
 * ad can add DoubleStars(), which credits the stars once more and passes through Settle() again.
 * The balance has to change before Settle(), because the new place is worked out there.
 * isContinued_ marks that the player has left, and it blocks further taps and late rewards.
 */
#include "hiddenobject/ui/league/CompleteLevelLeaderboardScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/flysystem/FlyCoins.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/ui/LocalizedText.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/league/LeaderBoardItem.h"
#include "hiddenobject/ui/league/LeaderBoardScroll.h"
#include "hiddenobject/ui/league/LeaderboardPlayer.h"
#include "hiddenobject/ui/league/LeagueNames.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"
#include "screencore/ui/screens/BuyHeartsScreen.h"
#include "screencore/ui/screensparam/FlyStarsScreenParam.h"

namespace tt {

namespace {
constexpr float kMoveAfter = 0.7f;
constexpr float kFlightAfter = 0.35f;
constexpr float kStayTime = 0.5f;  // a place kept is shown a moment before the buttons
constexpr float kPromotionAfter = 0.2f;
}  // namespace

void CompleteLevelLeaderboardScreen::Describe(FieldTable<CompleteLevelLeaderboardScreen>& t) {
    t.Field("table", &CompleteLevelLeaderboardScreen::table);
    t.Field("header", &CompleteLevelLeaderboardScreen::header);
    t.Field("leagueName", &CompleteLevelLeaderboardScreen::leagueName);
    t.Field("starsText", &CompleteLevelLeaderboardScreen::starsText);
    t.Field("flyStar", &CompleteLevelLeaderboardScreen::flyStar);
    t.Field("coinsText", &CompleteLevelLeaderboardScreen::coinsText);
    t.Field("continueButton", &CompleteLevelLeaderboardScreen::continueButton);
    t.Field("adsButton", &CompleteLevelLeaderboardScreen::adsButton);
    t.Field("restartButton", &CompleteLevelLeaderboardScreen::restartButton);
    t.Field("coinIcon", &CompleteLevelLeaderboardScreen::coinIcon);
}

void CompleteLevelLeaderboardScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                               AudioManager* audioManager, AssetDatabase* assets) {
    BaseScreen::Construct(root, data, player);
    audioManager_ = audioManager;
    assets_ = assets;
}

void CompleteLevelLeaderboardScreen::InitScreen() {
    flow_ = &player_->GetOneEntity<HiddenGameEntity>();
    ads_ = &player_->GetOneEntity<AdsEntity>();
    leaderboard_ = &player_->GetOneEntity<LeaderBoardEntity>();
    BlurBackScreen::InitScreen();
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::OpenLeaderboard, 1);
    // The level flow has already counted the win; the first table is made here.
    leaderboard_->TryStartLeagueFirst();
    // Read before the star balance changes, so that Settle() can tell a kept place from a new one.
    placeBefore_ = leaderboard_->PlacePlayer();
    isWon_ = flow_->IsWinLastLevel();

    // Zero after a loss, which also keeps the ad callback from treating stars as doubled.
    gained_ = isWon_ ? CurrencyController::Instance().GetValue(CurrencyTypeReserved::StarTempReserved) : 0;
    ShowLeague();
    if (starsText)
        starsText->SetText(isWon_ ? fmt::format("+{}", gained_.get_str())
                                  : fmt::format("-{}", leaderboard_->MinusStarForLose()));
    if (isWon_) {
        ShowCoins();
    } else {
        if (coinsText) coinsText->GetGameObject().SetActive(false);
        if (coinIcon) coinIcon->SetActive(false);
    }
    if (adsButton) Connections().Add(adsButton->onClick.Subscribe([this] { RewardX2(); }));
    if (restartButton) Connections().Add(restartButton->onClick.Subscribe([this] { RestartLevel(); }));
    // The table as it was before this level's stars.
    if (table) table->SetPositionToCurrentPlayer();
    if (continueButton) {
        if (auto* button = continueButton->GetComponent<Button>())
            Connections().Add(button->onClick.Subscribe([this] { Continue(); }));
    }
    ShowButtons(false);
    StartRoutine(isWon_ ? EarnStars() : LoseStars());
}

void CompleteLevelLeaderboardScreen::ShowLeague() {
    if (header) header->ShowLeague();
    if (!leagueName) return;
    leagueName->SetKey(LeagueNameKey(leaderboard_->GetLeague()));
    leagueName->SetLocale(true);
}

// The ad offer needs a won level, coins not yet doubled and an ad ready; Restart needs a loss, so
// the two never show together. When neither is shown, Continue stands alone and is centred at
// once.
void CompleteLevelLeaderboardScreen::ShowButtons(bool isShown) {
    const bool withAds = isShown && isWon_ && factorGold == 1 && ads_->IsAvailableReward();
    const bool withRestart = isShown && !isWon_ && restartButton;
    if (adsButton) adsButton->GetGameObject().SetActive(withAds);
    if (restartButton) restartButton->GetGameObject().SetActive(withRestart);
    // The table is the routine's while the buttons are away: a finger would fight the moving row.
    if (table) table->BlockInput(!isShown);
    if (!continueButton) return;
    continueButton->SetActive(isShown);
    if (!isShown) return;
    if (!withAds && !withRestart) CentreContinue(0);
    continueButton->GetTransform().SetLocalScale({0.6f, 0.6f});
    Tweens::Scale(continueButton->GetTransform(), {1, 1}, 0.25f).SetEase(Ease::OutBack);
}

// The level's stars fly into the player's row one by one, each a league star; the table is then
// ranked again and the row moves to its new place. Without the star flight they count at once.
Routine CompleteLevelLeaderboardScreen::EarnStars() {
    LeaderBoardItem* row = table ? table->PlayerRow() : nullptr;
    // What the flight has not credited. With gained_ 5 and LastStars() 3, three stars fly; if all
    // three arrive, owed falls to 2 and that rest is added in one go below. With no flight, owed
    // stays 5.
    mpz_class owed = gained_;
    if (gained_ > 0 && row && row->star &&
        ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::FlyStar))) {
        const int count = static_cast<int>(std::min(gained_, mpz_class(flow_->LastStars())).get_si());
        auto flight =
            std::make_shared<FlyStarsScreenParam>(row->star, ObjectRef(&row->star->GetGameObject()), count);
        co_await Seconds(kFlightAfter);  // the table has faded in and its backdrop is captured
        // The row's count climbs with each star that lands.
        ConnectionSet counting;
        counting.Add(CurrencyController::Instance().onUpdateView.Subscribe([row, this](EnumID kind) {
            if (kind == CurrencyTypeReserved::StarReserved && row->starsText)
                row->starsText->SetText(player_->GetValue(CurrencyTypeReserved::StarReserved, -1).get_str());
        }));
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::FlyStar, flight);
        Until starsArrived([flight] { return flight->IsComplete; });
        co_await starsArrived;
        owed -= flight->Arrived;
    } else {
        co_await Seconds(kMoveAfter);
    }
    // A reward doubled while the stars flew counts its stars with the rest.
    if (isStarsDoubled_) owed += gained_;
    if (owed > 0) player_->Add(owed, CurrencyTypeReserved::StarReserved, -1);
    // From here on a doubled reward has to start DoubleStars() itself, as this routine no longer
    // looks at isStarsDoubled_.
    isStarsEarned_ = true;
    co_await Settle();
}

Routine CompleteLevelLeaderboardScreen::LoseStars() {
    co_await Seconds(kMoveAfter);
    flow_->RemoveHeart();
    flow_->ClearWinStreak();
    // Paid and shown here: the home screen neither takes the heart for leaving the level again nor
    // opens its lost-heart popup.
    flow_->MarkLevelExit();
    flow_->MarkLossShown();
    const int lost = leaderboard_->MinusStarForLose();
    if (lost > 0) player_->Decrement(mpz_class(lost), CurrencyTypeReserved::StarReserved, -1);
    co_await Settle();
}

Routine CompleteLevelLeaderboardScreen::Settle() {
    // The place must be ranked anew before it is read, or the row would move to its old place.
    leaderboard_->UpdatePlacePlayer();
    placeAfter_ = leaderboard_->PlacePlayer();
    if (table) {
        // Place() is still the place shown in the row, because the move has not started; the sound
        // is played when the row is about to change place.
        if (table->PlayerRow() && table->PlayerRow()->Place() != placeAfter_ && audioManager_)
            audioManager_->PlayOneShotClip(AudioClipScreenCore::RewardLeaderboard, 1);
        const RoutineHandle moving = table->StartChangePlace();
        co_await moving;
    }
    if (placeAfter_ == placeBefore_) co_await Seconds(kStayTime);
    // First place promotes at once; the table of the next league follows.
    if (isWon_ && placeAfter_ == 1 && !isPromoted_ &&
        ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::CompleteLeagueFirst))) {
        // Set before the wait: after a doubled reward Settle() runs again, and first place there
        // must not open a second promotion.
        isPromoted_ = true;
        co_await Seconds(kPromotionAfter);
        // Shared, since the callback can still be held elsewhere after this coroutine has been
        // destroyed; a local bool would then be written after its frame was gone.
        auto closed = std::make_shared<bool>(false);
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::CompleteLeagueFirst, nullptr,
                                 [closed](const std::any&) { *closed = true; });
        Until promotionClosed([closed] { return *closed; });
        co_await promotionClosed;
        // Closing the promotion has moved the player to the next league and cleared the stars, so
        // name, place and list are read afresh.
        ShowLeague();
        placeAfter_ = leaderboard_->PlacePlayer();
        if (table) table->SetPositionToCurrentPlayer();
    }
    ShowButtons(true);
}

// The factor multiplies a 64-bit value: 40 coins with factorGold 2 give "+80". This changes the
// text; the coins are paid in Continue().
void CompleteLevelLeaderboardScreen::ShowCoins() {
    if (coinsText)
        coinsText->SetText(fmt::format("+{}", static_cast<long long>(flow_->PrepareAddGold()) * factorGold));
}

// A factorGold other than 1 means the reward was already granted, so another tap does nothing.
void CompleteLevelLeaderboardScreen::RewardX2() {
    if (isContinued_ || factorGold != 1) return;
    ads_->ShowRewardWithPlace(
        // The ad may end after the screen has gone.
        [this, screen = ObjectRef(&GetGameObject())] {
            // The screen reference is tested first, since isContinued_ is read through this and
            // must not be touched once the object is gone.
            if (!screen || isContinued_) return;
            factorGold = 2;
            ShowCoins();
            if (coinsText)
                Tweens::Scale(coinsText->GetTransform(), {1.2f, 1.2f}, 0.1f).SetLoops(2, LoopType::Yoyo);
            if (adsButton) adsButton->GetGameObject().SetActive(false);
            isStarsDoubled_ = gained_ > 0;
            if (isStarsDoubled_ && starsText) {
                starsText->SetText(fmt::format("+{}", mpz_class(gained_ * 2).get_str()));
                Tweens::Scale(starsText->GetTransform(), {1.2f, 1.2f}, 0.1f).SetLoops(2, LoopType::Yoyo);
            }
            // Before isStarsEarned_ is set, EarnStars() adds the doubled stars itself; starting
            // DoubleStars() too would credit them twice.
            if (isStarsDoubled_ && isStarsEarned_) StartRoutine(DoubleStars());
            CentreContinue(0.1f);
        },
        CompleteLevelPlace, nullptr);
}

Routine CompleteLevelLeaderboardScreen::DoubleStars() {
    ShowButtons(false);
    // Settle() then compares against the place held before the doubled stars, not the one before
    // the level.
    placeBefore_ = leaderboard_->PlacePlayer();
    player_->Add(gained_, CurrencyTypeReserved::StarReserved, -1);
    if (table) {
        // Shows the new star count while the row keeps its old place; the scroll then brings the
        // row into view, so the flight has a visible target.
        table->UpdatePlayerInfo();
        const RoutineHandle inView = table->ScrollToPlayer();
        co_await inView;
    }
    LeaderBoardItem* row = table ? table->PlayerRow() : nullptr;
    auto landed = std::make_shared<bool>(false);
    // A missing piece, or a flight that Fly() does not start, leaves flying false and the wait
    // below is skipped; otherwise it would never end.
    const bool flying = flyStar && row && row->star &&
                        FlyCoins::Fly(*flyStar, *row->star, FlyNameCompleteStar,
                                      Connections().Guard([landed](CompleteCallbackType type, int) {
                                          if (type == CompleteCallbackType::Full) *landed = true;
                                      }));
    Until starsLanded([landed] { return *landed; });
    if (flying) co_await starsLanded;
    co_await Settle();
}

// Zero or less places the button at once, for a button that is about to appear; a positive time
// slides one that is already visible.
void CompleteLevelLeaderboardScreen::CentreContinue(float seconds) {
    auto* rect = continueButton ? dynamic_cast<RectTransform*>(&continueButton->GetTransform()) : nullptr;
    if (!rect) return;
    if (seconds <= 0) {
        rect->SetAnchoredPosition({0, 0});
        return;
    }
    Tweens::AnchoredPosition(*rect, {0, 0}, seconds);
}

void CompleteLevelLeaderboardScreen::Continue() {
    if (isContinued_) return;
    isContinued_ = true;
    HiddenGameEntity* flow = flow_;
    AdsEntity* ads = ads_;
    const bool won = isWon_;
    CloseLast();
    ads->HideBanner();
    if (won) flow->AddGoldForWin(static_cast<float>(factorGold));
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::SelectLevel);
}

void CompleteLevelLeaderboardScreen::RestartLevel() {
    if (isContinued_ || isWon_) return;
    // Without hearts the popup opens and isContinued_ stays false, so Restart can be pressed again
    // after buying. The heart for the loss was already taken in LoseStars().
    if (flow_->IsNoneHearts() && !flow_->IsInfinityHearts()) {
        BuyHeartsScreen::Open(player_);
        return;
    }
    isContinued_ = true;
    // Copied before CloseLast() so that HideBanner() does not depend on a member of a screen that
    // may be gone.
    AdsEntity* ads = ads_;
    CloseLast();
    ads->HideBanner();
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::MainGame);
}

}  // namespace tt
