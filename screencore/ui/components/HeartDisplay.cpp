/*
 * Shows the heart state from two sources: Refresh redraws the count, icon and badge on restore and
 * language events, and ShowTimeLeft writes the time on each tick. They share timeText, and ticked_
 * tells Refresh whether a time is already there that it must not wipe. Construct has to run before
 * Start, which finds the progress entity through the player.
 */
#include "screencore/ui/components/HeartDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/timings/CoreUtil.h"
#include "screencore/ui/screens/BuyHeartsScreen.h"

namespace tt {

void HeartDisplay::Describe(FieldTable<HeartDisplay>& t) {
    t.Field("countText", &HeartDisplay::countText);
    t.Field("timeText", &HeartDisplay::timeText);
    t.Field("infinityIcon", &HeartDisplay::infinityIcon);
    t.Field("plusBadge", &HeartDisplay::plusBadge);
}

void HeartDisplay::Construct(GamePlayer* player) {
    player_ = player;
}

void HeartDisplay::Start() {
    if (player_) {
        const auto list = player_->GetList<MainPlayEntity>();
        // The first entity in the list is used; with none, progress_ stays null and refreshes,
        // ticks and presses do nothing.
        progress_ = list.empty() ? nullptr : list.front();
    }
    if (progress_) {
        Connections().Add(
            progress_->onHeartTick.Subscribe([this](std::int64_t seconds) { ShowTimeLeft(seconds); }));
        Connections().Add(progress_->onHeartRestore.Subscribe([this] { Refresh(); }));
    }
    // "FULL" is a text of the table: shown again in a new language.
    Connections().Add(LocaleData::Instance().onChangeLocale.Subscribe([this] { Refresh(); }));
    button_ = GetGameObject().GetComponent<Button>();
    if (button_) Connections().Add(button_->onClick.Subscribe([this] { Press(); }));
    Refresh();
}

void HeartDisplay::Refresh() {
    if (!progress_) return;
    const bool infinite = progress_->IsInfinityHearts();
    if (infinityIcon) infinityIcon->SetActive(infinite);
    if (countText) {
        countText->GetGameObject().SetActive(!infinite);
        // Written even while hidden, so the number is there when the unlimited period ends.
        countText->SetText(std::to_string(progress_->CountHearts()));
    }
    if (plusBadge) plusBadge->SetActive(!infinite && !progress_->IsFullHeart());
    if (timeText && !infinite && progress_->IsFullHeart()) {
        timeText->SetText(LocaleData::Instance().GetLocaleString("FULL"));
        // Forgets the earlier ticks, so when hearts drop from full the next Refresh clears "FULL"
        // instead of leaving it until a new tick. A Refresh between two ticks keeps the time
        // shown.
        ticked_ = false;
    } else if (timeText && !ticked_) {
        timeText->SetText("");  // until the first tick of the restore
    }
}

// Ticks come from the heart restore and from the unlimited-hearts period; a tick that arrives
// while the hearts are full (the restore's last end) keeps "FULL".
void HeartDisplay::ShowTimeLeft(std::int64_t seconds) {
    if (!timeText || !progress_) return;
    // Full hearts block the time only outside an unlimited period; during one its ticks are shown
    // even with full hearts.
    if (progress_->IsFullHeart() && !progress_->IsInfinityHearts()) return;
    timeText->SetText(CoreUtil::Instance().FormatTimePoint(seconds));
    ticked_ = true;
}

void HeartDisplay::Press() {
    // The same condition hides plusBadge in Refresh, so the badge and the press agree on when
    // hearts can be bought.
    if (!progress_ || progress_->IsFullHeart() || progress_->IsInfinityHearts()) return;
    BuyHeartsScreen::Open(player_);
}

}  // namespace tt
