#pragma once
// The popups that rescue or end a level: time up, busy slots, game over, and the leave and restart
// confirmations. They are standard popups that pause the game while they are open (the settings'
// pause flag), show the player's coins, and run a player's choice once: after a choice the other
// buttons do nothing, so a second tap during the close cannot pay twice or open two screens. A
// choice that gives way (too few coins, an advertisement that did not play) frees them again.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class Button;
class HiddenGameEntity;
class SettingsEntity;
class Text;

class LevelPopupScreen : public MenuScreen {
public:
    static void Describe(FieldTable<LevelPopupScreen>& table);

    // Optional: the player's coins, counted along whenever they change.
    Text* coinsText = nullptr;

    void InitScreen() override;
    void OnClose() override;

    HiddenGameEntity& Flow() const { return *flow_; }

protected:
    // After the choice the popup's other buttons do nothing until ReleaseChoice.
    void BindChoice(Button* button, std::function<void()> choice);
    void ReleaseChoice() { isChosen_ = false; }
    bool IsChosen() const { return isChosen_; }
    // Plays the close sound, closes the popup and then runs `then`.
    void CloseThen(std::function<void()> then);
    // Takes the price in coins when there are enough; otherwise opens the not-enough-coins popup
    // over this one and returns false.
    bool TrySpendCoins(int price);
    // The level is lost: the popup for the last heart with fewer than two hearts, else game over.
    static void ShowGameOver(const HiddenGameEntity& flow);

    HiddenGameEntity* flow_ = nullptr;
    SettingsEntity* settings_ = nullptr;
    AdsEntity* ads_ = nullptr;

private:
    void ShowCoins();

    bool isChosen_ = false;
    long shownCoins_ = 0;
    Tween coinsTween_;
};

}  // namespace tt
