#pragma once
// The player's profile (Profile, 104): a new nickname typed into the input field (its placeholder
// shows the current name) and an avatar chosen from the profile icons, previewed in playerIcon.
// Save shows while something differs from the player's name and avatar, Continue otherwise.
// Saving sets the name (when one was typed) and the avatar (when one was chosen) on the player,
// which raises onPlayerInfo and saves them with the player; closing otherwise changes nothing.
//
// A typed name must pass NickNameRules: while it does not, messageText says why, and Save keeps
// the popup open and changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class Button;
class Container;
class GameObject;
class Image;
class InputField;
class LocalizedText;
class ProfileIcon;
class Template;
class Text;

class ProfileScreen : public MenuScreen {
public:
    static void Describe(FieldTable<ProfileScreen>& table);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets, Container* diContainer);

    // Template fields.
    InputField* nickNameEdit = nullptr;
    Text* placeholderText = nullptr;
    GameObject* saveButton = nullptr;
    GameObject* continueButton = nullptr;
    Button* closeButton = nullptr;
    std::shared_ptr<const Template> profileIcon;
    GameObject* iconsContainer = nullptr;
    Image* playerIcon = nullptr;
    LocalizedText* messageText = nullptr;  // why a typed name is refused

    void InitScreen() override;
    void SaveProfile();
    void ChangeNickProcess(const std::string& text);
    void SelectInput(const std::string& text);
    void DeselectInput(const std::string& text);
    void SelectIcon(std::int32_t id);
    // Closes once, however many of the ways out are pressed.
    void Close();

    std::int32_t SelectIconId() const { return selectIconId_; }
    const std::vector<ProfileIcon*>& Icons() const { return icons_; }

private:
    void UpdateNickName();
    void InitIcons();
    void UpdateStateSaveButton();
    void UpdateProfileIcon(std::int32_t id);
    // Shows why the typed name is refused; false when it is.
    bool ShowNameVerdict();
    std::string TypedText() const;

    AssetDatabase* assets_ = nullptr;
    Container* diContainer_ = nullptr;
    std::int32_t selectIconId_ = -1;  // no avatar chosen in this visit
    std::vector<ProfileIcon*> icons_;
    bool closing_ = false;
};

}  // namespace tt
