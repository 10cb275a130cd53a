/*
 * Adds a menu page and open and close sounds to the blurred popup.
 */
#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

void MenuScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                           AudioManager* audioManager) {
    BaseScreen::Construct(root, data, player);
    ConstructMenu(audioManager);
}

void MenuScreen::InitScreen() {
    BlurBackScreen::InitScreen();
    ShowPage(MenuPage, true);
    PlayShowClip();
}

void MenuScreen::PlayShowClip() {
    if (audioManager_) audioManager_->PlayOneShotClip(OpenMenuClip, 0);
}

void MenuScreen::CloseMenu() {
    if (audioManager_) audioManager_->PlayOneShotClip(CloseMenuClip, 0);
    // Started before the CloseLast below, which steps to the closing page while the fade runs;
    // with isFastClose both closes happen within this call.
    AnimateCloseWithCallback(nullptr);
    CloseLast();
}

void MenuScreen::CloseMenuWithCallBack(std::function<void()> callback) {
    AnimateCloseWithCallback(std::move(callback));
    CloseLast();
}

}  // namespace tt
