/*
 * Runs a popup that edits a player's name and avatar as a draft and writes it to the player only
 * on save. The draft is the input field's text plus selectIconId_, and every edit goes through
 * UpdateStateSaveButton, which compares it with the player. Construct has to run before
 * InitScreen, which connects the handlers and builds the icon list. SaveProfile and both closing
 * buttons end in Close, where closing_ lets only the first call through.
 */
#include "screencore/ui/profile/ProfileScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/ui/LocalizedText.h"
#include "screencore/ui/profile/NickNameRules.h"
#include "screencore/ui/profile/PlayerAvatar.h"
#include "screencore/ui/profile/ProfileIcon.h"

namespace tt {

void ProfileScreen::Describe(FieldTable<ProfileScreen>& t) {
    t.Field("nickNameEdit", &ProfileScreen::nickNameEdit);
    t.Field("placeholderText", &ProfileScreen::placeholderText);
    t.Field("saveButton", &ProfileScreen::saveButton);
    t.Field("continueButton", &ProfileScreen::continueButton);
    t.Field("closeButton", &ProfileScreen::closeButton);
    t.Field("profileIcon", &ProfileScreen::profileIcon);
    t.Field("iconsContainer", &ProfileScreen::iconsContainer);
    t.Field("playerIcon", &ProfileScreen::playerIcon);
    t.Field("messageText", &ProfileScreen::messageText);
}

void ProfileScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                              AudioManager* audioManager, AssetDatabase* assets, Container* diContainer) {
    MenuScreen::Construct(root, data, player, audioManager);
    assets_ = assets;
    diContainer_ = diContainer;
}

void ProfileScreen::InitScreen() {
    MenuScreen::InitScreen();
    // Each template field is tested before use, so a layout that lacks one still opens with the
    // rest working.
    if (nickNameEdit) {
        Connections().Add(
            nickNameEdit->onValueChanged.Subscribe([this](const std::string& t) { ChangeNickProcess(t); }));
        Connections().Add(nickNameEdit->onSelect.Subscribe([this](const std::string& t) { SelectInput(t); }));
        Connections().Add(
            nickNameEdit->onEndEdit.Subscribe([this](const std::string& t) { DeselectInput(t); }));
    }
    // The save and continue fields are GameObjects because UpdateStateSaveButton shows and hides
    // them whole, so their Button has to be looked up here. A missing object or component just
    // leaves that action unconnected.
    const auto bind = [this](GameObject* object, auto action) {
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (button) Connections().Add(button->onClick.Subscribe(action));
    };
    bind(saveButton, [this] { SaveProfile(); });
    bind(continueButton, [this] { Close(); });
    if (closeButton) Connections().Add(closeButton->onClick.Subscribe([this] { Close(); }));
    if (messageText) messageText->GetGameObject().SetActive(false);
    UpdateNickName();
    InitIcons();
    if (player_) UpdateProfileIcon(player_->IDIcon());
}

std::string ProfileScreen::TypedText() const {
    return nickNameEdit ? nickNameEdit->GetText() : std::string();
}

void ProfileScreen::UpdateNickName() {
    if (placeholderText && player_) placeholderText->SetText(player_->NamePlayer());
    // Clearing without notifying keeps onValueChanged quiet, so this reset does not run
    // ChangeNickProcess.
    if (nickNameEdit) nickNameEdit->SetTextWithoutNotify("");
}

void ProfileScreen::InitIcons() {
    if (!profileIcon || !iconsContainer || !data_ || !assets_ || !player_) return;
    std::vector<Sprite> sprites;
    // A failure to load the avatars is logged and leaves the list empty; the name can still be
    // edited.
    try {
        sprites = data_->GetProfileIcons(*assets_);
    } catch (const std::exception& e) {
        log::Error("Profile: no avatars: {}", e.what());
        return;
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        GameObject* made = profileIcon->Instantiate(diContainer_, iconsContainer);
        ProfileIcon* icon = made ? made->GetComponent<ProfileIcon>() : nullptr;
        if (!icon) {
            log::Error("Profile: the avatar template has no ProfileIcon");
            // Every copy comes from the same template, so the remaining ones would fail in the
            // same way.
            return;
        }
        // An avatar's id is its index in the sprite list: the third sprite gets id 2 and starts
        // selected when IDIcon() is 2. Reordering the sprites would change which picture a stored
        // id means.
        const auto id = static_cast<std::int32_t>(i);
        icon->SetSprite(sprites[i]);
        icon->SetId(id);
        icon->SetSelect(id == player_->IDIcon());
        Connections().Add(icon->onSelect.Subscribe([this](std::int32_t chosen) { SelectIcon(chosen); }));
        icons_.push_back(icon);
    }
}

void ProfileScreen::SelectInput(const std::string&) {
    if (placeholderText) placeholderText->SetText("");
}

void ProfileScreen::DeselectInput(const std::string&) {
    // The current name returns to the placeholder only if nothing was typed; typed text stays for
    // SaveProfile.
    if (TypedText().empty()) UpdateNickName();
}

void ProfileScreen::ChangeNickProcess(const std::string&) {
    ShowNameVerdict();
    UpdateStateSaveButton();
}

bool ProfileScreen::ShowNameVerdict() {
    const std::string text = TypedText();
    const NickNameCheck check = NickNameRules::Check(text);
    // An empty field is not refused, because it means the name stays as it is; an avatar can then
    // be saved alone.
    const bool refused = !text.empty() && !check.Accepted();
    if (messageText) {
        messageText->GetGameObject().SetActive(refused);
        if (refused) {
            messageText->SetKey(NickNameRules::MessageKey(check.verdict));
            messageText->SetValues({NickNameRules::MessageValue(check)});
        }
    }
    return !refused;
}

void ProfileScreen::SelectIcon(std::int32_t id) {
    for (ProfileIcon* icon : icons_) icon->SetSelect(false);
    // The choice must be stored before UpdateStateSaveButton reads it. The player's own icon id
    // stays untouched until SaveProfile.
    selectIconId_ = id;
    UpdateProfileIcon(id);
    UpdateStateSaveButton();
}

void ProfileScreen::UpdateStateSaveButton() {
    if (!player_) return;
    const bool changed =
        TypedText() != player_->NamePlayer() || (selectIconId_ >= 0 && selectIconId_ != player_->IDIcon());
    if (saveButton) saveButton->SetActive(changed);
    if (continueButton) continueButton->SetActive(!changed);
}

void ProfileScreen::UpdateProfileIcon(std::int32_t id) {
    if (!playerIcon || !data_ || !assets_) return;
    // An id without a sprite leaves the previous picture in place.
    if (const Sprite* sprite = PlayerAvatar::AvatarSprite(*data_, *assets_, id))
        playerIcon->SetSprite(*sprite);
}

void ProfileScreen::Close() {
    if (closing_) return;
    closing_ = true;
    CloseMenu();
}

void ProfileScreen::SaveProfile() {
    if (!player_ || closing_) return;
    if (!ShowNameVerdict()) return;  // the message says why; nothing is saved
    if (saveButton) saveButton->SetActive(false);
    const std::string text = TypedText();
    if (!text.empty()) {
        // The name stored is the one the check returns, not the raw typed text.
        const std::string name = NickNameRules::Check(text).name;
        log::Info("Profile: name {}", name);
        player_->SetName(name);
        UpdateNickName();
    }
    if (selectIconId_ >= 0) player_->SetIdIcon(selectIconId_);
    Close();
}

}  // namespace tt
