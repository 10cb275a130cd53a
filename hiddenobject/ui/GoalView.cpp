/*
 * Shows one goal as an icon with a count and plays its closing animation. The owner sets icon,
 * count and goal first and calls Complete once the goal is met; from then on IsComplete is true
 * and the view ends by switching its own object off.
 */
#include "hiddenobject/ui/GoalView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/Text.h"
#include "hiddenobject/ui/HudTweens.h"
#include "hiddenobject/ui/SparkleBurst.h"

namespace tt {

void GoalView::Describe(FieldTable<GoalView>& t) {
    t.Field("countText", &GoalView::countText);
    t.Field("icons", &GoalView::icons);
    t.Field("completeIcon", &GoalView::completeIcon);
    t.Field("completeBack", &GoalView::completeBack);
    t.Field("sparkle", &GoalView::sparkle);
    t.Field("inner", &GoalView::inner);
}

void GoalView::SetIcon(const Sprite& sprite) {
    for (Image* icon : icons) {
        if (icon) icon->SetSprite(sprite);
    }
}

void GoalView::SetCount(int count) {
    shownCount_ = count;
    if (countText) countText->SetText(std::to_string(count));
}

void GoalView::Complete() {
    // Set before any animation, so the goal counts as met even when inner is missing and the
    // method returns early.
    isComplete_ = true;
    if (sparkle)
        sparkle->Play(sparkle->GetTransform().Parent() ? sparkle->GetTransform().Parent()->WorldPosition()
                                                       : sparkle->GetTransform().WorldPosition());
    if (!inner) return;
    Sequence sequence = Sequence::Create();
    // The callbacks below capture this, so the sequence is tied to the life of the object.
    sequence.SetLink(ObjectRef(&GetGameObject()).AliveCheck());
    Tween pulse = hud_tweens::Scale(*inner, {1.2f, 1.2f}, 0.2f);
    // Two yoyo loops grow inner to 1.2 and bring it back, 0.2 seconds each way; only then does the
    // backing replace the count.
    pulse.SetLoops(2, LoopType::Yoyo).OnComplete([this] {
        if (completeBack) completeBack->SetActive(true);
        if (countText) countText->GetGameObject().SetActive(false);
    });
    sequence.Append(pulse);
    if (completeIcon) {
        completeIcon->SetFillAmount(0);
        sequence.Append(hud_tweens::Fill(*completeIcon, 1, 0.5f));
    }
    sequence.AppendInterval(1.5f);
    sequence.Append(hud_tweens::Scale(*inner, {0, 0}, 0.2f));
    sequence.OnComplete([this] { GetGameObject().SetActive(false); });
}

}  // namespace tt
