/*
 * Turns a back key event into a press of the top screen's back button. The engine hook only sets
 * pending_, and the next Update clears it and calls Back, which gives up at the first condition
 * that blocks input. The hook lives from OnEnable to OnDisable.
 */
#include "screencore/ui/screens/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "gamecore/screensystem/BackButton.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/tutorial/TutorialController.h"
#include "screencore/identificators/PageIdScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void BackKey::OnEnable() {
    // Several presses before one Update collapse into a single flag, so they cause one Back.
    if (Engine* engine = Engine::Current()) hook_ = engine->AddBackKeyHook([this] { pending_ = true; });
}

void BackKey::OnDisable() {
    if (Engine* engine = Engine::Current(); engine && hook_ >= 0) engine->RemoveEventHook(hook_);
    // -1 means no hook is held, so a second disable removes nothing. Clearing pending_ keeps an
    // old press from firing after the component is enabled again.
    hook_ = -1;
    pending_ = false;
}

// Events come in before the frame's Update; the press is handled with the frame's other work.
void BackKey::Update() {
    if (!pending_) return;
    pending_ = false;
    Back();
}

Button* BackKey::BackButtonOf(BaseScreen& screen) {
    for (BackButton* mark : screen.GetGameObject().GetComponentsInChildren<BackButton>()) {
        Button* button = mark->GetGameObject().GetComponent<Button>();
        // Hidden or disabled buttons are passed over, so a screen may carry several marks and the
        // first usable one wins.
        if (button && button->IsActiveAndEnabled() && button->IsInteractable()) return button;
    }
    return nullptr;
}

bool BackKey::Back() {
    ScreenRoot* root = ScreenRoot::Current();
    if (!root || root->IsLoadingScreen() || root->IsLoadingVisible()) return false;
    if (tutorial_ && (tutorial_->IsTutorialProcess || tutorial_->IsInputBlocked())) return false;
    if (EventSystem* events = EventSystem::Current()) {
        // Escape there ends the edit.
        if (GameObject* selected = events->Selected(); selected && selected->GetComponent<InputField>())
            return false;
    }
    BaseScreen* top = root->TopScreen();
    if (!top || !top->IsStarted()) return false;
    // A standard popup steps to its closing page as it starts to close.
    const EnumID page = top->CurrentPageId();
    if (page == EnumID::Parse(PageIdScreenCore::MenuClose) ||
        page == EnumID::Parse(PageIdScreenCore::MenuCloseMax))
        return false;
    Button* button = BackButtonOf(*top);
    if (!button) return false;
    // The names are logged before the press, since its handlers may close the screen.
    log::Info("Back key: {} presses {}", ScreenName(top->ScreenIdentificator()),
              button->GetGameObject().Name());
    button->Press();
    return true;
}

}  // namespace tt
