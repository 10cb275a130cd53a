#pragma once
// The settings popup, from the home screen (SettingsMenu) and as the in-level pause (SettingsGame):
// sound and music volume sliders, vibration and notification switches, the language list, and in a
// level the ways on: resume, restart and leave. Every change goes to the settings entity at once
// (the audio manager follows its volume events, so the mixer changes while a slider is dragged);
// the game counts as paused while it is open. A language choice re-renders every localised text.
//
// The notification switch shows whether the device lets the game notify. Switching it on opens the
// system's notification settings; when the application comes back to the foreground the switch
// shows the answer (it stays on when the permission is still missing, and switching it off does
// nothing: only the system settings can take the permission back).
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
class INotificationPermission;
class LangUIItem;
class SettingsEntity;
class SettingsSwitch;
class Slider;
class Text;
class ToggleGroup;

class SettingsScreen : public MenuScreen {
public:
    static void Describe(FieldTable<SettingsScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets, Container* container, INotificationPermission* notifications);

    // Template fields.
    std::shared_ptr<const Template> langItemOrigin;
    GameObject* parentLangItems = nullptr;
    ToggleGroup* toggleGroup = nullptr;
    Slider* soundVolumeSlider = nullptr;  // values 0 to 1, the volumes themselves
    Slider* musicVolumeSlider = nullptr;
    SettingsSwitch* vibroSwitch = nullptr;
    SettingsSwitch* notificationSwitch = nullptr;
    std::vector<Text*> currentLangText;
    Button* closeButton = nullptr;
    Button* resumeButton = nullptr;
    Button* restartButton = nullptr;
    Button* leaveButton = nullptr;

    void InitScreen() override;
    void OnClose() override;

    void ChangeVolume(float value);
    void ChangeMusicVolume(float value);
    void SelectSwitchVibro(bool isSelect);
    void SelectSwitchNotification(bool isSelect);
    // The application left (true) or came back to (false) the foreground.
    void ApplicationPause(bool paused);
    void SelectLang(const std::string& isoKey);
    void UpdateCurrentLang();
    // Switches on the toggle of the current language (the others go off).
    void OpenLangList();
    void LeftGame();
    void RestartGame();

    const std::vector<LangUIItem*>& LangItems() const { return langItems_; }
    bool IsCheckWaitChangeNotification() const { return isCheckWaitChangeNotification_; }

private:
    void CreateLangItems();
    HiddenGameEntity* Level() const;
    void Bind(Button* button, std::function<void()> action);

    AssetDatabase* assets_ = nullptr;
    Container* container_ = nullptr;
    INotificationPermission* notifications_ = nullptr;
    SettingsEntity* settingsEntity_ = nullptr;
    bool isCheckWaitChangeNotification_ = false;
    std::vector<LangUIItem*> langItems_;
};

}  // namespace tt
