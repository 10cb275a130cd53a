#include "hiddenobject/ui/league/LeaderboardScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/ui/LocalizedText.h"
#include "hiddenobject/ui/league/LeaderBoardScroll.h"
#include "hiddenobject/ui/league/LeagueNames.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"
#include "screencore/ui/screensparam/ControlMainScreens.h"

namespace tt {

void LeaderboardScreen::Describe(FieldTable<LeaderboardScreen>& t) {
    t.Field("table", &LeaderboardScreen::table);
    t.Field("leagueName", &LeaderboardScreen::leagueName);
    t.Field("timeLeftText", &LeaderboardScreen::timeLeftText);
    t.Field("timeOverState", &LeaderboardScreen::timeOverState);
    t.Field("progressText", &LeaderboardScreen::progressText);
    t.Field("progressStars", &LeaderboardScreen::progressStars);
    t.Field("infoButton", &LeaderboardScreen::infoButton);
    t.Field("cupsComplete", &LeaderboardScreen::cupsComplete);
    t.Field("cupsGift", &LeaderboardScreen::cupsGift);
}

void LeaderboardScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                  AudioManager* audioManager, AssetDatabase* assets) {
    BaseScreen::Construct(root, data, player);
    audioManager_ = audioManager;
    assets_ = assets;
}

void LeaderboardScreen::InitParam(const std::shared_ptr<IScreenParam>& param) {
    BlurBackScreen::InitParam(param);
    control_ = std::dynamic_pointer_cast<ControlMainScreens>(param);
    if (!control_) return;
    Connections().Add(control_->onClose.Subscribe([this] {
        if (isClosing_) return;
        isClosing_ = true;
        AnimateClose();
    }));
}

void LeaderboardScreen::InitScreen() {
    leaderboard_ = &player_->GetOneEntity<LeaderBoardEntity>();
    BlurBackScreen::InitScreen();
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::OpenLeaderboard, 1);
    if (leagueName) {
        leagueName->SetKey(LeagueNameKey(leaderboard_->GetLeague()));
        leagueName->SetLocale(true);
    }
    SetTimeLeft(leaderboard_->LeftTimeOfLeague());
    Connections().Add(
        leaderboard_->onTimeLeftLeague.Subscribe([this](std::int64_t left, float) { SetTimeLeft(left); }));
    Connections().Add(leaderboard_->onCompleteLeague.Subscribe([this] { ShowComplete(); }));
    if (leaderboard_->Complete()) ShowComplete();
    Connections().Add(CurrencyController::Instance().onUpdateProgressView2.Subscribe(
        [this](EnumID currency, const mpz_class&) {
            if (currency == CurrencyTypeReserved::StarReserved) UpdateProgress(true);
        }));
    UpdateProgress(false);
    ShowCups();

    if (infoButton) {
        if (ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::LeagueInfo))) {
            Connections().Add(infoButton->onClick.Subscribe(
                [] { ScreenHelper::ShowScreen(ScreenCoreIdentificator::LeagueInfo); }));
        } else {
            infoButton->GetGameObject().SetActive(false);
        }
    }
    if (!table) return;
    table->SetPositionToCurrentPlayer();
    // After a loss of stars the table is ranked again here, so the drop is seen.
    if (control_ && control_->IsDecrementLeaderBoard) {
        control_->IsDecrementLeaderBoard = false;
        RunNextFrame(this, [this] {
            leaderboard_->UpdatePlacePlayer();
            (void)table->StartChangePlace();
        });
    }
}

void LeaderboardScreen::SetTimeLeft(std::int64_t seconds) {
    if (timeLeftText) timeLeftText->SetValues({CoreUtil::Instance().FormatTime(seconds < 0 ? 0 : seconds)});
}

void LeaderboardScreen::ShowComplete() {
    if (timeOverState) timeOverState->SetActive(true);
    if (timeLeftText) timeLeftText->GetGameObject().SetActive(false);
}

// The cups of the leagues below the current one are won; the rest are still to win, unless the
// highest league was won too.
void LeaderboardScreen::ShowCups() {
    const int won = static_cast<int>(leaderboard_->GetLeague()) - 1;
    const std::size_t count = std::max(cupsComplete.size(), cupsGift.size());
    for (std::size_t i = 0; i < count; ++i) {
        const bool isLast = i + 1 == count;
        const bool isWon = static_cast<int>(i) < won || (isLast && leaderboard_->IsCompleteLast());
        if (i < cupsComplete.size() && cupsComplete[i]) cupsComplete[i]->SetActive(isWon);
        if (i < cupsGift.size() && cupsGift[i]) cupsGift[i]->SetActive(!isWon);
    }
}

void LeaderboardScreen::UpdateProgress(bool isAnim) {
    if (!leaderboard_) return;
    const LeagueData* rules = leaderboard_->GetLeagueData();
    const mpz_class stars = CurrencyController::Instance().GetValue(CurrencyTypeReserved::StarReserved);
    const bool hasCeiling = rules && rules->maxStars > 0;
    if (progressText)
        progressText->SetText(hasCeiling ? fmt::format("{}/{}", stars.get_str(), rules->maxStars)
                                         : stars.get_str());
    if (!progressStars) return;
    // The bar spans the share of its track reached (full at the ceiling and past it).
    const float share = hasCeiling ? std::clamp(leaderboard_->ProgressToNextLeague(), 0.0f, 1.0f) : 0.0f;
    RectTransform* bar = progressStars;
    if (!isAnim) {
        bar->SetAnchorMax({share, 1});
        return;
    }
    Tween grow = Tweens::Value<float>(bar->AnchorMax().x, share, 0.2f, [bar](const float& x) {
        bar->SetAnchorMax({x, 1});
    });
    Tweens::LinkTo(grow, bar->GetGameObject());
}

}  // namespace tt
