/*
 * Shows a page by switching its objects on, starting its action groups and then telling the
 * PageControl, if the object has one. Close switches the objects off, cancels a delayed switch-off
 * and tells the control. Both work on disableWait_, the one pending switch-off, which runs on the
 * runner or, when none is set, on the page itself.
 */
#include "gamecore/screensystem/pages/ScreenPage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/screensystem/pages/PageControl.h"

namespace tt {

void ScreenPage::Describe(FieldTable<ScreenPage>& t) {
    t.Field("id", &ScreenPage::id);
    t.Field("prevPageId", &ScreenPage::prevPageId);
    t.Field("isCloseAllPages", &ScreenPage::isCloseAllPages);
    t.Field("isSaveLastPage", &ScreenPage::isSaveLastPage);
    t.Field("isUsePrevPageFromSave", &ScreenPage::isUsePrevPageFromSave);
    t.Field("controlObject", &ScreenPage::controlObject);
    t.Field("disableObjectAfterAnimations", &ScreenPage::disableObjectAfterAnimations);
    t.Field("actionsChangeText", &ScreenPage::actionsChangeText);
    t.Field("actionsChangeSize", &ScreenPage::actionsChangeSize);
    t.Field("actionsChangeFade", &ScreenPage::actionsChangeFade);
    t.Field("actionsChangeScale", &ScreenPage::actionsChangeScale);
    t.Field("actionsObjectActive", &ScreenPage::actionsObjectActive);
    t.Field("actionsChangeAnchoredPosition", &ScreenPage::actionsChangeAnchoredPosition);
}

PageControl* ScreenPage::Control() const {
    return GetGameObject().GetComponent<PageControl>();
}

void ScreenPage::Show(std::shared_ptr<void> param) {
    for (GameObject* object : controlObject) {
        if (object) object->SetActive(true);
    }
    // The objects are on before the actions start, so an action can still switch one of them off.
    // Param is set after that but before OnShow, where the control can read it.
    PlayActions();
    if (PageControl* control = Control()) {
        control->Param = std::move(param);
        control->OnShow();
    }
}

void ScreenPage::Close() {
    for (GameObject* object : controlObject) {
        if (object) object->SetActive(false);
    }
    Component* runner = runner_ ? runner_ : this;
    // A switch-off left pending would fire after the page closed and could hide objects that were
    // shown again since.
    EnsureRoutineStopped(runner, disableWait_);
    if (PageControl* control = Control()) control->OnClose();
}

namespace {
template <typename Action>
float RunGroup(std::vector<Action>& actions, const std::function<bool()>& alive) {
    float sum = 0;
    for (Action& action : actions) sum += action.DoAction(alive);
    return sum;
}
}  // namespace

float ScreenPage::PlayActions() {
    const std::function<bool()> alive = ObjectRef(&GetGameObject()).AliveCheck();
    const float durations[] = {
        RunGroup(actionsChangeText, alive), RunGroup(actionsObjectActive, alive),
        RunGroup(actionsChangeSize, alive), RunGroup(actionsChangeAnchoredPosition, alive),
        RunGroup(actionsChangeFade, alive), RunGroup(actionsChangeScale, alive),
    };
    // Times add up within a group, and the longest group wins: fades of 0.2 and 0.3 s make 0.5, a
    // scale of 0.4 s makes 0.4, so the page lasts 0.5 s.
    const float duration = *std::max_element(std::begin(durations), std::end(durations));
    if (disableObjectAfterAnimations.empty()) return duration;
    const auto switchOff = [objects = disableObjectAfterAnimations] {
        for (GameObject* object : objects) {
            if (object) object->SetActive(false);
        }
    };
    Component* runner = runner_ ? runner_ : this;
    // Playing again before the last wait has ended starts the time over; the old wait would switch
    // the objects off too early.
    EnsureRoutineStopped(runner, disableWait_);
    if (duration > 0) {
        disableWait_ = RunAfter(runner, duration, switchOff);
    } else {
        switchOff();
    }
    return duration;
}

void ScreenPage::InitPageControl(std::function<void()> onClosePage) {
    if (PageControl* control = Control()) {
        // Set before Init, so that Init can already call ClosePage.
        control->OnClosePage = std::move(onClosePage);
        control->Init();
    }
}

}  // namespace tt
