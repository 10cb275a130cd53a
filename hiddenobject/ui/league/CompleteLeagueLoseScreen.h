#pragma once
// The end of a league period below second place: the place, wins and stars of the period. When it
// closes a new period begins in the same league; the league stars stay.
#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class LeaderBoardEntity;
class LocalizedText;
class Text;

class CompleteLeagueLoseScreen : public MenuScreen {
public:
    static void Describe(FieldTable<CompleteLeagueLoseScreen>& table);

    LocalizedText* placeText = nullptr;  // "Place {0}"
    Text* starsText = nullptr;
    Text* winsText = nullptr;
    LocalizedText* leagueName = nullptr;
    Button* okButton = nullptr;
    Button* closeButton = nullptr;
    std::vector<GameObject*> leagues;  // one badge per league, from Bronze

    void InitScreen() override;
    void OnBeforeClose() override;

private:
    void Close();

    LeaderBoardEntity* leaderboard_ = nullptr;
    bool isClosing_ = false;
    bool isSettled_ = false;
};

}  // namespace tt
