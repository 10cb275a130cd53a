#pragma once
// The back key (Escape on a desktop, the system back key on Android): it presses the back button
// (BackButton) of the top screen, as a tap on it would: a popup closes as its close button closes
// it, a level opens its pause; a screen without one (the home screen) ignores it. Nothing happens
// while a screen is being made or has not started yet, while a popup is already closing, while the
// busy overlay or a tutorial holds the input, or while a text field is being edited.
#include "engine/core/Component.h"

namespace tt {

class BaseScreen;
class Button;
class TutorialController;

class BackKey : public Component {
public:
    void Construct(TutorialController* tutorial) { tutorial_ = tutorial; }

    // The back press itself; true when a button was pressed.
    bool Back();
    // The button the back key would press on this screen, or null.
    static Button* BackButtonOf(BaseScreen& screen);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    TutorialController* tutorial_ = nullptr;
    int hook_ = -1;
    bool pending_ = false;
};

}  // namespace tt
