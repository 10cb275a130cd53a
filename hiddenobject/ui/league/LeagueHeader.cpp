/*
 * Draws the values it is handed as texts, a bar and a running or ended state, and skips any part
 * the layout leaves out. Bar widths are shares of the full size, which is recorded before the
 * first resize; measured later, an already shortened bar would pass for a full one.
 */
#include "hiddenobject/ui/league/LeagueHeader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/ui/LocalizedText.h"

namespace tt {

void LeagueHeader::Describe(FieldTable<LeagueHeader>& t) {
    t.Field("timeLeftText", &LeagueHeader::timeLeftText);
    t.Field("progressText", &LeagueHeader::progressText);
    t.Field("progressStars", &LeagueHeader::progressStars);
    t.Field("stateTimeNorm", &LeagueHeader::stateTimeNorm);
    t.Field("stateTimeComplete", &LeagueHeader::stateTimeComplete);
}

void LeagueHeader::Awake() {
    TakeFullSize();
}

// Taken once, before the bar is first set (the table block may fill its header before the header
// has woken).
void LeagueHeader::TakeFullSize() {
    if (isSized_ || !progressStars) return;
    isSized_ = true;
    maxSizeProgress_ = progressStars->SizeDelta();
}

float LeagueHeader::BarWidth(float fullWidth, float progress) {
    // A full width of 300 at 0.25 gives 75; at 1.25 the share is clamped to 1 and gives 300.
    return fullWidth * std::clamp(progress, 0.0f, 1.0f);
}

void LeagueHeader::SetProgress(float progress, bool isAnim) {
    if (!progressStars) return;
    TakeFullSize();
    RectTransform* bar = progressStars;
    const float width = BarWidth(maxSizeProgress_.x, progress);
    if (!isAnim) {
        bar->SetSizeDelta({width, bar->SizeDelta().y});
        return;
    }
    // Growth starts from the width the bar has now, not from zero, so a new star count continues
    // from what is on screen. The height is read again at each step and kept.
    Tween grow = Tweens::Value<float>(bar->SizeDelta().x, width, ProgressSeconds, [bar](const float& x) {
        bar->SetSizeDelta({x, bar->SizeDelta().y});
    });
    // The step function holds a bare pointer to the bar, hence the link to the bar's own object.
    Tweens::LinkTo(grow, bar->GetGameObject());
}

void LeagueHeader::SetProgressText(const std::string& text) {
    if (progressText) progressText->SetText(text);
}

void LeagueHeader::SetTimeLeft(std::int64_t seconds) {
    if (timeLeftText) timeLeftText->SetValues({CoreUtil::Instance().FormatTime(seconds)});
}

void LeagueHeader::SetCompleteStateTime() {
    if (stateTimeNorm) stateTimeNorm->SetActive(false);
    if (stateTimeComplete) stateTimeComplete->SetActive(true);
}

}  // namespace tt
