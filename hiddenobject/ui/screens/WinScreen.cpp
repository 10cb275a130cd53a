/*
 * Runs the win screen as a short timeline started in InitScreen: delayed steps bring in the stars,
 * their sounds, the coin count and the continue button. The coins counted up here are display
 * only; they are paid after Continue. Continue may show an advertisement first, and both its
 * outcomes lead to Finish, which closes the screen and picks the next one. Two flags let each of
 * these steps happen once.
 */
#include "hiddenobject/ui/screens/WinScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/ui/LocalizedText.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/screens/CountUpText.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

namespace {

// Times are in seconds from InitScreen. With three stars they start at 0.2, 0.5 and 0.8 and the
// last lands at 1.25, while the coins count from 0.4 to 1.0 and the button appears at 0.7, so the
// player can go on before the show ends.
constexpr float kShowContinueAfter = 0.7f;
constexpr float kFirstStarAt = 0.2f;
constexpr float kBetweenStars = 0.3f;
constexpr float kStarFlyTime = 0.45f;
constexpr float kCountCoinsFrom = 0.4f;
constexpr float kCountCoinsTime = 0.6f;
// The scene's sources: sound, interface, music. Star sounds never take the music's.
constexpr int kLastSoundSource = 1;

}  // namespace

void WinScreen::Describe(FieldTable<WinScreen>& t) {
    t.Field("endTimerText", &WinScreen::endTimerText);
    t.Field("topText", &WinScreen::topText);
    t.Field("continueButton", &WinScreen::continueButton);
    t.Field("stars", &WinScreen::stars);
    t.Field("rewardText", &WinScreen::rewardText);
    t.Field("levelText", &WinScreen::levelText);
}

void WinScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                          AudioManager* audioManager) {
    BaseScreen::Construct(root, data, player);
    audioManager_ = audioManager;
}

void WinScreen::InitScreen() {
    // The player must already hold all three entities; they are used below and in Finish without a
    // null check.
    flow_ = &player_->GetOneEntity<HiddenGameEntity>();
    ads_ = &player_->GetOneEntity<AdsEntity>();
    leaderboard_ = &player_->GetOneEntity<LeaderBoardEntity>();
    BlurBackScreen::InitScreen();
    if (audioManager_) {
        audioManager_->TransitionToSnapshot(0, 0.3f);
        audioManager_->PlayOneShotClip(AudioClipScreenCore::Win, 0);
    }
    if (endTimerText)
        endTimerText->SetText(CoreUtil::Instance().FormatTimePoint(flow_->LeftTimeCurrentLevel()));
    // The level that was just won: the index has moved on to the next one.
    if (levelText)
        levelText->SetValues({std::to_string(flow_->GetCurrentLevelForIndexLevel(flow_->LevelIndex() - 1))});
    if (continueButton) {
        // Hidden until the delay has passed, so a tap left over from the level cannot skip the
        // screen at once.
        continueButton->SetActive(false);
        if (auto* button = continueButton->GetComponent<Button>())
            Connections().Add(button->onClick.Subscribe([this] { Continue(); }));
        RunAfter(this, kShowContinueAfter, [this] {
            continueButton->SetActive(true);
            continueButton->GetTransform().SetLocalScale({0.6f, 0.6f});
            Tweens::Scale(continueButton->GetTransform(), {1, 1}, 0.25f).SetEase(Ease::OutBack);
        });
    }
    // The level result screen shows these as this level's gain.
    CurrencyController::Instance().ClearValue(CurrencyTypeReserved::StarTempReserved);
    // Added to a value just cleared, so it holds this level's stars alone and not a sum with an
    // earlier win.
    player_->Add(mpz_class(flow_->LastStars()), CurrencyTypeReserved::StarTempReserved, -1);

    // Must come before FlyStars, which shows only the won ones: with two of three won, the third
    // stays hidden.
    for (RectTransform* star : stars) {
        if (star) star->GetGameObject().SetActive(false);
    }
    FlyStars(flow_->LastStars());
    if (rewardText) {
        rewardText->SetText("0");
        // PrepareAddGold() is read when the delay ends, not now, and the text shows 0 until then.
        RunAfter(this, kCountCoinsFrom,
                 [this] { CountUpText(*rewardText, 0, flow_->PrepareAddGold(), kCountCoinsTime); });
    }
}

void WinScreen::FlyStars(int count) {
    static const char* const kFly[] = {Fly1, Fly2, Fly3};
    static const char* const kPraise[] = {"GOOD", "EXCELLENT", "PERFECT"};
    // Keeps count - 1 within the two three-entry tables; for any other count no star flies, no
    // praise is set and PlayedFly() stays empty.
    if (count < 1 || count > 3) return;
    playedFly_ = kFly[count - 1];
    if (topText) {
        topText->SetKey(kPraise[count - 1]);
        topText->SetLocale(true);
    }
    // Limited by the template's list as well, so three stars won with two in the list fly two; the
    // sounds further down still follow count.
    for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i) {
        RectTransform* star = stars[static_cast<std::size_t>(i)];
        if (!star) continue;
        const float at = kFirstStarAt + kBetweenStars * static_cast<float>(i);
        RunAfter(this, at, [star] {
            star->GetGameObject().SetActive(true);
            star->SetLocalScale({2.2f, 2.2f});
            star->SetLocalRotation(-40);
            Tweens::Scale(*star, {1, 1}, kStarFlyTime).SetEase(Ease::OutBack);
            Tweens::Rotate(*star, 0, kStarFlyTime).SetEase(Ease::OutCubic);
        });
    }
    // One star: its sound alone; two or three: one sound per star, each on its own source.
    if (count == 1) {
        RunAfter(this, kFirstStarAt, [this] { PlayStarSound(1, 0); });
        return;
    }
    // The delays match those of the flights above, so a sound starts as its star appears.
    for (int i = 0; i < count; ++i) {
        RunAfter(this, kFirstStarAt + kBetweenStars * static_cast<float>(i),
                 [this, i] { PlayStarSound(i, i); });
    }
}

// The source is capped at 1 while the clip is not: the third star asks for source 2 and plays clip
// 2 on source 1.
void WinScreen::PlayStarSound(int source, int clip) {
    if (audioManager_)
        audioManager_->PlayClipByIndex(EnumID::Parse(AudioClipScreenCore::Star),
                                       std::min(source, kLastSoundSource), clip);
}

void WinScreen::Continue() {
    if (isContinued_) return;
    isContinued_ = true;
    // The visual level less one is compared with the limit: with a limit of 3, visual level 4
    // gives 3 >= 3 and skips the advertisement, while visual level 5 gives 3 >= 4 and asks for
    // one.
    if (leaderboard_->LevelStartShowingInterstitial() >= flow_->GetVisualLevel() - 1) {
        Finish();
        return;
    }
    // No advertisement (or a failing one) still finishes the win.
    const auto finish = Connections().Guard([this] { Finish(); });
    // One callback serves both outcomes; should both be reported, isFinished_ lets only the first
    // through, so the coins are not paid twice.
    ads_->ShowInterstitial(finish, finish);
}

void WinScreen::Finish() {
    if (isFinished_) return;
    isFinished_ = true;
    // Strictly less: with LevelOpen() at 5, visual level 6 gives 5 < 5 and goes home, visual level
    // 7 gives 5 < 6 and goes to the league result.
    const bool leagueOpen = leaderboard_->LevelOpen() < flow_->GetVisualLevel() - 1;
    // Copied before CloseLast(), so the lines after the close do not read members of a closed
    // screen.
    HiddenGameEntity* flow = flow_;
    AdsEntity* ads = ads_;
    CloseLast();
    if (leagueOpen) {
        // The league's level result pays the coins (doubled for an advertisement).
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::CompleteLevelLeaderboard);
        return;
    }
    ads->HideBanner();
    flow->AddGoldForWin(1);
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::SelectLevel);
}

}  // namespace tt
