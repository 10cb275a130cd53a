#pragma once
// The settings popup, from the home screen (SettingsMenu) and as the in-level pause (SettingsGame):
// sound, music and vibration switches, the language list, and in a level the ways on: resume,
// restart and leave. Every change goes to the settings entity at once (the audio manager follows
// its volume events, so the mixer changes with the switch); the game counts as paused while it is
// open. A language choice re-renders every localised text.
//
// Restart and leave go through their confirmation popups when the game has them; without them
// they act at once, as the confirmations would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

class AssetDatabase;
class Button;
class Container;
class HiddenGameEntity;
class LangUIItem;
class SettingsEntity;
class SettingsSwitch;
class Text;
class ToggleGroup;

class SettingsScreen : public MenuScreen {
public:
    static void Describe(FieldTable<SettingsScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets, Container* container);

    // Template fields.
    std::shared_ptr<const Template> langItemOrigin;
    GameObject* parentLangItems = nullptr;
    ToggleGroup* toggleGroup = nullptr;
    SettingsSwitch* soundSwitch = nullptr;
    SettingsSwitch* musicSwitch = nullptr;
    SettingsSwitch* vibroSwitch = nullptr;
    std::vector<Text*> currentLangText;
    Button* closeButton = nullptr;
    Button* resumeButton = nullptr;
    Button* restartButton = nullptr;
    Button* leaveButton = nullptr;

    void InitScreen() override;
    void OnClose() override;

    void SelectSwitchSound(bool isSelect);
    void SelectSwitchMusic(bool isSelect);
    void SelectSwitchVibro(bool isSelect);
    void SelectLang(const std::string& isoKey);
    void UpdateCurrentLang();
    // Switches on the toggle of the current language (the others go off).
    void OpenLangList();
    void LeftGame();
    void RestartGame();

    const std::vector<LangUIItem*>& LangItems() const { return langItems_; }

private:
    void CreateLangItems();
    HiddenGameEntity* Level() const;
    void Bind(Button* button, std::function<void()> action);

    AssetDatabase* assets_ = nullptr;
    Container* container_ = nullptr;
    SettingsEntity* settingsEntity_ = nullptr;
    std::vector<LangUIItem*> langItems_;
};

}  // namespace tt
