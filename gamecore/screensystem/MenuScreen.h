#pragma once
// The standard popup: opens on its Menu page with the open sound, and closes in two steps: the
// close first steps back to the closing page (whose animations run while the blur fades), and the
// close at the end of the fade finds no previous page and closes the screen. Its template needs a
// Menu page whose previous page is a closing page without a previous page of its own.
#include <functional>

#include "gamecore/screensystem/BlurBackScreen.h"
#include "gamecore/sfx/AudioManager.h"

namespace tt {

class MenuScreen : public BlurBackScreen {
public:
    // The shared page and sound identifiers the popup uses (Menu, OpenMenu, CloseMenu).
    static constexpr EnumID MenuPage{302};
    static constexpr EnumID OpenMenuClip{104};
    static constexpr EnumID CloseMenuClip{105};

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager);
    void ConstructMenu(AudioManager* audioManager) { audioManager_ = audioManager; }

    void InitScreen() override;
    virtual void PlayShowClip();
    void CloseMenu();
    // Closes without the sound; the callback runs once the screen has closed.
    void CloseMenuWithCallBack(std::function<void()> callback);

protected:
    AudioManager* audioManager_ = nullptr;
};

}  // namespace tt
