#pragma once
// The home screen: the player's hearts and coins, a short path of levels around the current one,
// and the button that starts the current level (the in-level screen, which closes this one). With
// no heart left the button asks for hearts instead.
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/sfx/AudioManager.h"

namespace tt {

class Button;
class MainPlayEntity;
class Text;

class SelectLevelScreen : public BaseScreen {
public:
    static void Describe(FieldTable<SelectLevelScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager);

    Text* levelText = nullptr;
    Text* heartsText = nullptr;
    Text* coinsText = nullptr;
    Button* playButton = nullptr;
    // The path: one label per node, the first for the level before the current one.
    std::vector<Text*> pathLabels;
    std::vector<GameObject*> pathChecks;  // shown on levels already passed
    std::vector<GameObject*> pathNodes;   // hidden where there is no such level (before the first)

    void InitScreen() override;
    void OnResume() override { Refresh(); }
    void OnClose() override;

    // What the play button does now: start the level, or ask for hearts.
    void Play();
    void Refresh();

private:
    MainPlayEntity* Progress() const;

    AudioManager* audioManager_ = nullptr;
    SubscriptionId click_ = 0;
    SubscriptionId hearts_ = 0;
    SubscriptionId coins_ = 0;
};

}  // namespace tt
