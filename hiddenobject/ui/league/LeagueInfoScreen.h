#pragma once
// The league's rules: how stars are won and lost and what first place brings.
#include "gamecore/screensystem/BlurBackScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AudioManager;
class Button;

class LeagueInfoScreen : public BlurBackScreen {
public:
    static void Describe(FieldTable<LeagueInfoScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager);

    Button* closeButton = nullptr;

    void InitScreen() override;

private:
    AudioManager* audioManager_ = nullptr;
    bool isClosing_ = false;
};

}  // namespace tt
