#include "screencore/ui/SelectLevelScreen.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/util/FormatDigits.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void SelectLevelScreen::Describe(FieldTable<SelectLevelScreen>& t) {
    t.Field("levelText", &SelectLevelScreen::levelText);
    t.Field("heartsText", &SelectLevelScreen::heartsText);
    t.Field("coinsText", &SelectLevelScreen::coinsText);
    t.Field("playButton", &SelectLevelScreen::playButton);
    t.Field("pathLabels", &SelectLevelScreen::pathLabels);
    t.Field("pathChecks", &SelectLevelScreen::pathChecks);
    t.Field("pathNodes", &SelectLevelScreen::pathNodes);
}

void SelectLevelScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager) {
    BaseScreen::Construct(root, data, player);
    audioManager_ = audioManager;
}

MainPlayEntity* SelectLevelScreen::Progress() const {
    if (!player_) return nullptr;
    const std::vector<MainPlayEntity*> list = player_->GetList<MainPlayEntity>();
    return list.empty() ? nullptr : list.front();
}

void SelectLevelScreen::InitScreen() {
    if (audioManager_) audioManager_->TransitionToSnapshot(0, 0);
    if (playButton) click_ = playButton->onClick.Subscribe([this] { Play(); });
    if (MainPlayEntity* progress = Progress()) {
        hearts_ = progress->onHeartRestore.Subscribe([this] { Refresh(); });
        coins_ = progress->onRunNewLevel.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void SelectLevelScreen::OnClose() {
    if (playButton && !playButton->IsBeingDestroyed()) playButton->onClick.Unsubscribe(click_);
    if (MainPlayEntity* progress = Progress()) {
        progress->onHeartRestore.Unsubscribe(hearts_);
        progress->onRunNewLevel.Unsubscribe(coins_);
    }
}

void SelectLevelScreen::Refresh() {
    MainPlayEntity* progress = Progress();
    if (!progress) return;
    const int level = progress->GetVisualLevel();
    if (levelText) levelText->SetText(std::to_string(level));
    if (heartsText) heartsText->SetText(progress->IsInfinityHearts() ? "∞" : std::to_string(progress->CountHearts()));
    if (coinsText && player_) coinsText->SetText(FormatDigits::Format(player_->GetValue(CurrencyTypeReserved::GoldReserved, -1), true, 5));
    for (std::size_t i = 0; i < pathLabels.size(); ++i) {
        const int shown = level - 1 + static_cast<int>(i);
        if (Text* label = pathLabels[i]) label->SetText(shown >= 1 ? std::to_string(shown) : "");
        if (i < pathNodes.size() && pathNodes[i]) pathNodes[i]->SetActive(shown >= 1);
        if (i < pathChecks.size() && pathChecks[i]) pathChecks[i]->SetActive(shown >= 1 && shown < level);
    }
}

void SelectLevelScreen::Play() {
    MainPlayEntity* progress = Progress();
    if (progress && progress->IsNoneHearts() && !progress->IsInfinityHearts()) {
        log::Info("Home: no heart left; asking for hearts");
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::BuyHeartAds);
        return;
    }
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::StartGame, 1);
    log::Info("Home: level {} starts", progress ? progress->GetVisualLevel() : 0);
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::MainGame);
}

}  // namespace tt
