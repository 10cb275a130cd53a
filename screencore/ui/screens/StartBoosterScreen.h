#pragma once
// The popup before a level: the level's number, the win streak bar (its fill catches up with the
// streak won since it was last shown) and the start boosters the streak brings. Play closes it and
// the home screen under it and opens the level; the info button shows the boosters' help and
// comes back here.
#include <vector>

#include "engine/tween/Tween.h"
#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class Button;
class GameObject;
class Image;
class LocalizedText;
class Text;

class StartBoosterScreen : public MenuScreen {
public:
    static void Describe(FieldTable<StartBoosterScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets);

    Image* fillProgress = nullptr;
    Text* textCount = nullptr;
    std::vector<LocalizedText*> levelText;
    std::vector<Text*> rocketTextCount;
    GameObject* notAvailableText = nullptr;
    // The streak's part of the popup (hidden while the streak is not open yet).
    GameObject* streakGroup = nullptr;
    Button* playButton = nullptr;
    Button* infoButton = nullptr;
    Button* closeButton = nullptr;

    void InitScreen() override;

    void Play();
    void OpenInfo();
    void Close();

private:
    AssetDatabase* assets_ = nullptr;
    Tween fill_;
    bool closing_ = false;
};

}  // namespace tt
