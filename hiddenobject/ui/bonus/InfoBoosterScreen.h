#pragma once
// The boosters' help: what each booster does and how the win streak brings free ones at the start
// of a level. Opened from the start-booster popup; it opens with the reward sound.
#include <utility>
#include <vector>

#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;

class InfoBoosterScreen : public MenuScreen {
public:
    static void Describe(FieldTable<InfoBoosterScreen>& table);

    std::vector<Button*> closeButtons;

    void InitScreen() override;
    void PlayShowClip() override;

private:
    bool isClosing_ = false;
};

}  // namespace tt
