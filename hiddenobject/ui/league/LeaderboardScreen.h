#pragma once
// The league tab of the home screen: the league's name, its header (the time left in the period,
// the player's league stars against the league's ceiling) and the table around the player. The home
// screen sends it away through the shared ControlMainScreens; opened after a loss of stars it
// shows the player's row dropping to its new place.
#include <memory>

#include "engine/core/Event.h"
#include "gamecore/screensystem/BlurBackScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class AudioManager;
class Button;
class ControlMainScreens;
class LeaderBoardEntity;
class LeaderBoardScroll;
class LeaderboardPlayer;
class LocalizedText;

class LeaderboardScreen : public BlurBackScreen {
public:
    static void Describe(FieldTable<LeaderboardScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets);

    LeaderBoardScroll* table = nullptr;
    LeaderboardPlayer* header = nullptr;
    LocalizedText* leagueName = nullptr;
    Button* infoButton = nullptr;  // the league's rules, when the game has that screen
    // One per league, from Bronze: the cups of the leagues left behind, and those still to win.
    std::vector<GameObject*> cupsComplete;
    std::vector<GameObject*> cupsGift;

    void InitParam(const std::shared_ptr<IScreenParam>& param) override;
    void InitScreen() override;

protected:
private:
    void ShowCups();

    AudioManager* audioManager_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    LeaderBoardEntity* leaderboard_ = nullptr;
    std::shared_ptr<ControlMainScreens> control_;
    bool isClosing_ = false;
};

}  // namespace tt
