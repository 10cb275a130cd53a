/*
 * Switches one tab between its normal, selected and locked looks. SelectNorm, FastSelect and
 * Deselect set isSelect_ and hand the visible part to ShowSelected, while a press only reports the
 * tab's type through onSelect. The animation_ handle is shared by all changes of look, so a new
 * one replaces the one still running.
 */
#include "screencore/ui/components/MainButton.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace tt {

void MainButton::Describe(FieldTable<MainButton>& t) {
    t.Field("isSelectByDefault", &MainButton::isSelectByDefault);
    t.Enum("typeMainButton", &MainButton::typeMainButton,
           {{"none", TypeMainButton::none},
            {"Shop", TypeMainButton::Shop},
            {"Main", TypeMainButton::Main},
            {"Leaderboard", TypeMainButton::Leaderboard}});
    t.Field("lockState", &MainButton::lockState);
    t.Field("normState", &MainButton::normState);
    t.Field("selectState", &MainButton::selectState);
    t.Field("icon", &MainButton::icon);
    t.Field("selectScale", &MainButton::selectScale);
    t.Field("selectTime", &MainButton::selectTime);
}

void MainButton::Awake() {
    button_ = GetGameObject().GetComponent<Button>();
    if (button_) Connections().Add(button_->onClick.Subscribe([this] { Press(); }));
}

void MainButton::Start() {
    if (isSelectByDefault) FastSelect();
}

void MainButton::Press() {
    if (isSelect_ || isLock_) return;
    onSelect.Invoke(typeMainButton);
}

void MainButton::SetLock(bool isLock) {
    isLock_ = isLock;
    if (lockState) lockState->SetActive(isLock);
    if (normState) normState->SetActive(!isLock);
}

void MainButton::ShowSelected(bool selected, bool instant) {
    // The old tween goes first, since two tweens would otherwise write the icon's scale at once.
    animation_.Kill();
    if (selectState) selectState->SetActive(selected);
    const Vec2 to = selected ? selectScale : Vec2{1, 1};
    // No tween starts on this path, so SelectNorm has no animation to wait for and finishes at
    // once.
    if (!icon || instant) {
        if (icon) icon->SetLocalScale(to);
        return;
    }
    animation_ = Tweens::Scale(*icon, to, selectTime).SetEase(selected ? Ease::OutBack : Ease::OutQuad);
}

void MainButton::SelectNorm(std::function<void()> onCompleteSelect) {
    onCompleteSelect_ = std::move(onCompleteSelect);
    isSelect_ = true;
    ShowSelected(true, false);
    // The callback has to run with or without an animation, for example when the template gives no
    // icon.
    if (animation_.IsActive()) {
        animation_.OnComplete([this] { CompleteSelect(); });
    } else {
        CompleteSelect();
    }
}

void MainButton::CompleteSelect() {
    if (auto done = std::move(onCompleteSelect_)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
        // comes before the call, so that done() may start another selection and store a new
        // callback.
        onCompleteSelect_ = nullptr;
        done();
    }
}

void MainButton::Deselect() {
    if (!isSelect_) return;
    isSelect_ = false;
    ShowSelected(false, false);
}

void MainButton::FastSelect() {
    isSelect_ = true;
    ShowSelected(true, true);
}

}  // namespace tt
