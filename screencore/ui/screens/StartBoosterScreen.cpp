/*
 * Shows the level about to start and the win streak, then leads on to the level, the booster help
 * or back. InitScreen connects the buttons before it reads progress, so they work even if there is
 * nothing to show. Play, OpenInfo and Close share closing_, so only the first one taken has an
 * effect. Play and OpenInfo pass the next screen as a callback to the closing animation.
 */
#include "screencore/ui/screens/StartBoosterScreen.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/ui/LocalizedText.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"

namespace tt {

void StartBoosterScreen::Describe(FieldTable<StartBoosterScreen>& t) {
    t.Field("fillProgress", &StartBoosterScreen::fillProgress);
    t.Field("textCount", &StartBoosterScreen::textCount);
    t.Field("levelText", &StartBoosterScreen::levelText);
    t.Field("rocketTextCount", &StartBoosterScreen::rocketTextCount);
    t.Field("notAvailableText", &StartBoosterScreen::notAvailableText);
    t.Field("streakGroup", &StartBoosterScreen::streakGroup);
    t.Field("playButton", &StartBoosterScreen::playButton);
    t.Field("infoButton", &StartBoosterScreen::infoButton);
    t.Field("closeButton", &StartBoosterScreen::closeButton);
}

void StartBoosterScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                   AudioManager* audioManager, AssetDatabase* assets) {
    MenuScreen::Construct(root, data, player, audioManager);
    assets_ = assets;
}

void StartBoosterScreen::InitScreen() {
    MenuScreen::InitScreen();
    if (playButton) Connections().Add(playButton->onClick.Subscribe([this] { Play(); }));
    if (infoButton) Connections().Add(infoButton->onClick.Subscribe([this] { OpenInfo(); }));
    if (closeButton) Connections().Add(closeButton->onClick.Subscribe([this] { Close(); }));

    MainPlayEntity* progress = player_ ? player_->FindOneEntity<MainPlayEntity>() : nullptr;
    if (!progress) return;
    const std::string level = std::to_string(progress->GetVisualLevel());
    for (LocalizedText* text : levelText) {
        if (text) text->SetValues({level});
    }
    const LeaderBoardEntity* league = player_ ? player_->FindOneEntity<LeaderBoardEntity>() : nullptr;
    // The streak opens once the levels already passed reach LevelOpen(). With LevelOpen() at 10,
    // visual level 10 gives 9 and stays locked, while 11 gives 10 and opens. Without a league
    // entity it counts as open.
    const bool streakOpen = !league || progress->GetVisualLevel() - 1 >= league->LevelOpen();
    if (notAvailableText) notAvailableText->SetActive(!streakOpen);
    if (streakGroup) streakGroup->SetActive(streakOpen);
    if (!streakOpen) {
        // The counter is hidden separately from streakGroup, and the return skips the streak texts
        // and the bar.
        if (textCount) textCount->GetGameObject().SetActive(false);
        return;
    }
    const int streak = progress->CountWinStreakGame();
    if (textCount) textCount->SetText(fmt::format("{}/{}", streak, progress->MaxWinStreak()));
    // At a streak of 0 the rocket texts keep the template's content instead of showing X0.
    if (streak > 0) {
        for (Text* text : rocketTextCount) {
            if (text) text->SetText(fmt::format("X{}", streak));
        }
    }
    const auto [from, to] = progress->ProgressWinStreak();
    if (fillProgress) {
        // The bar is set to the old value first, then grows to the new one over a second. For 0.4
        // to 0.6 it starts at 0.4 and animates; with equal values, or a drop, it stays at from.
        fillProgress->SetFillAmount(from);
        if (from < to) {
            Image* fill = fillProgress;
            fill_ = Tweens::Value<float>(from, to, 1.0f, [fill](const float& v) { fill->SetFillAmount(v); });
        }
    }
}

// The popup closes, then the home screen under it, and the level opens.
void StartBoosterScreen::Play() {
    if (closing_) return;
    closing_ = true;
    MainPlayEntity* progress = player_ ? player_->FindOneEntity<MainPlayEntity>() : nullptr;
    log::Info("Level {} starts", progress ? progress->GetVisualLevel() : 0);
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::StartGame, 0);
    // Two closes are needed: the CloseLast after this call takes away the popup, and the one
    // inside the callback takes the screen under it. The level is shown only after both.
    AnimateCloseWithCallback([this] {
        CloseLast();
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::MainGame);
    });
    CloseLast();
}

void StartBoosterScreen::OpenInfo() {
    if (closing_) return;
    // Tested before closing_ is set, so when the help is absent the popup stays open and usable.
    if (!ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::InfoBooster))) {
        log::Info("Start boosters: the booster help is not part of this build");
        return;
    }
    closing_ = true;
    AnimateCloseWithCallback([] {
        // The result callback shows this popup again once the help closes, so the player returns
        // to the same step. Neither lambda captures the screen, which is closing by then.
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::InfoBooster, nullptr, [](const std::any&) {
            ScreenHelper::ShowScreen(ScreenCoreIdentificator::StartBooster);
        });
    });
    CloseLast();
}

void StartBoosterScreen::Close() {
    if (closing_) return;
    closing_ = true;
    CloseMenu();
}

}  // namespace tt
