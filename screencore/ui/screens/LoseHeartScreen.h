#pragma once
// The popup that tells the player a heart was lost on a level: the level's number in every
// level text (their key's format carries {0}) and its own sound instead of the open sound.
#include <vector>

#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class LocalizedText;

class LoseHeartScreen : public MenuScreen {
public:
    static void Describe(FieldTable<LoseHeartScreen>& table);

    std::vector<LocalizedText*> levelText;
    Button* okButton = nullptr;
    Button* closeButton = nullptr;

    void InitScreen() override;
    void PlayShowClip() override;

private:
    void Close();

    bool closing_ = false;
};

}  // namespace tt
