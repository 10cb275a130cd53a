/*
 * Shows the player's stored settings in the popup's controls and writes each change back to the
 * settings entity. InitScreen gives a control its stored value before subscribing to it, then
 * builds the language list and marks the current language in it. Buttons, sliders and switches the
 * template leaves out are skipped, and without a settings entity the popup still opens but stores
 * no volume or vibration and does not pause the game. Leaving and restarting close the popup first
 * and act in the close callback, on pointers copied beforehand.
 */
#include "hiddenobject/ui/screens/SettingsScreen.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "gamecore/data/notifications/INotificationPermission.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/screens/LangUIItem.h"
#include "hiddenobject/ui/screens/SettingsSwitch.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"

namespace tt {

namespace {
// Each language's own name, from its own column of the table ("Русский"); the English name
// when the table has none.
constexpr const char* kOwnNameKey = "language_name";
}  // namespace

void SettingsScreen::Describe(FieldTable<SettingsScreen>& t) {
    t.Field("langItemOrigin", &SettingsScreen::langItemOrigin);
    t.Field("parentLangItems", &SettingsScreen::parentLangItems);
    t.Field("toggleGroup", &SettingsScreen::toggleGroup);
    t.Field("soundVolumeSlider", &SettingsScreen::soundVolumeSlider);
    t.Field("musicVolumeSlider", &SettingsScreen::musicVolumeSlider);
    t.Field("vibroSwitch", &SettingsScreen::vibroSwitch);
    t.Field("notificationSwitch", &SettingsScreen::notificationSwitch);
    t.Field("currentLangText", &SettingsScreen::currentLangText);
    t.Field("closeButton", &SettingsScreen::closeButton);
    t.Field("resumeButton", &SettingsScreen::resumeButton);
    t.Field("restartButton", &SettingsScreen::restartButton);
    t.Field("leaveButton", &SettingsScreen::leaveButton);
}

// Keeps three raw pointers beyond what MenuScreen takes, so their owners must outlive the popup.
// It has to run before InitScreen, which already uses them.
void SettingsScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                               AudioManager* audioManager, AssetDatabase* assets, Container* container,
                               INotificationPermission* notifications) {
    MenuScreen::Construct(root, data, player, audioManager);
    assets_ = assets;
    container_ = container;
    notifications_ = notifications;
}

// A null button means the template has none, so one class can serve a layout without resume,
// restart or leave.
void SettingsScreen::Bind(Button* button, std::function<void()> action) {
    if (button) Connections().Add(button->onClick.Subscribe(std::move(action)));
}

void SettingsScreen::InitScreen() {
    MenuScreen::InitScreen();
    if (audioManager_) audioManager_->TransitionToSnapshot(0, 0.3f);
    // GetOneEntity is asked only once the list is known to hold an entry; otherwise
    // settingsEntity_ stays null and the later handlers do nothing with it.
    if (player_ && !player_->GetList<SettingsEntity>().empty())
        settingsEntity_ = &player_->GetOneEntity<SettingsEntity>();

    if (settingsEntity_) {
        if (soundVolumeSlider) {
            // Set silently and before the subscription, so showing the stored volume is not
            // written back as a change.
            soundVolumeSlider->SetValueWithoutNotify(settingsEntity_->SoundVolume());
            Connections().Add(
                soundVolumeSlider->onValueChanged.Subscribe([this](float v) { ChangeVolume(v); }));
        }
        if (musicVolumeSlider) {
            musicVolumeSlider->SetValueWithoutNotify(settingsEntity_->MusicVolume());
            Connections().Add(
                musicVolumeSlider->onValueChanged.Subscribe([this](float v) { ChangeMusicVolume(v); }));
        }
        // A switch starts as off, so only the on state has to be shown; IsInitStartOn raises no
        // onSelect.
        if (vibroSwitch && settingsEntity_->IsVibro()) vibroSwitch->IsInitStartOn();
        settingsEntity_->SetPauseGame(true);
    }
    if (notificationSwitch && notifications_ && notifications_->HasPermission())
        notificationSwitch->IsInitStartOn();
    // Each switch clicks (after the change, so a vibration switched off is felt no more).
    auto click = [this] {
        if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::Click, 0);
    };
    // The handlers take click by value, since the local is gone by the time a switch is pressed.
    if (vibroSwitch)
        Connections().Add(vibroSwitch->onSelect.Subscribe([this, click](bool on) {
            SelectSwitchVibro(on);
            click();
        }));
    if (notificationSwitch)
        Connections().Add(notificationSwitch->onSelect.Subscribe([this, click](bool on) {
            SelectSwitchNotification(on);
            click();
        }));
    // The event belongs to the whole application and not to this popup, so the handler, which
    // captures this, has to be held by Connections().
    Connections().Add(Application::onPause.Subscribe([this](bool paused) { ApplicationPause(paused); }));

    Bind(closeButton, [this] { CloseMenu(); });
    Bind(resumeButton, [this] { CloseMenu(); });
    Bind(restartButton, [this] { RestartGame(); });
    Bind(leaveButton, [this] { LeftGame(); });

    UpdateCurrentLang();
    // The items must exist before OpenLangList, which walks langItems_ to find the current one.
    CreateLangItems();
    OpenLangList();
}

// Lifts the pause set in InitScreen; both go through the same entity pointer, so without an entity
// neither happens.
void SettingsScreen::OnClose() {
    if (settingsEntity_) settingsEntity_->SetPauseGame(false);
}

// ---- sliders and switches ----

void SettingsScreen::ChangeVolume(float value) {
    if (settingsEntity_) settingsEntity_->UpdateSoundVolume(value);
}

void SettingsScreen::ChangeMusicVolume(float value) {
    if (settingsEntity_) settingsEntity_->UpdateMusicVolume(value);
}

void SettingsScreen::SelectSwitchVibro(bool isSelect) {
    if (settingsEntity_) settingsEntity_->UpdateVibro(isSelect);
}

void SettingsScreen::SelectSwitchNotification(bool isSelect) {
    if (!isSelect) return;
    if (!notifications_) {
        log::Warning("Settings: no notification service on this device");
        return;
    }
    notifications_->OpenNotificationSettings();
    // Makes the next return to the foreground read the permission again; without it
    // ApplicationPause ignores the return.
    isCheckWaitChangeNotification_ = true;
}

void SettingsScreen::ApplicationPause(bool paused) {
    // Going out to the system settings arrives as true and leaves the flag alone; the false on
    // coming back clears it and reads the permission once. Later returns do nothing until the
    // switch is turned on again.
    if (paused || !isCheckWaitChangeNotification_) return;
    isCheckWaitChangeNotification_ = false;
    if (notificationSwitch && notifications_ && notifications_->HasPermission())
        notificationSwitch->IsInitStartOn();
}

// ---- languages ----

void SettingsScreen::CreateLangItems() {
    // Without a template or a parent langItems_ stays empty, and OpenLangList has nothing to mark.
    if (!langItemOrigin || !parentLangItems) return;
    LocaleData& locale = LocaleData::Instance();
    for (const LangKey& lang : locale.UsagesLangKeys()) {
        GameObject* made = langItemOrigin->Instantiate(container_, parentLangItems);
        LangUIItem* item = made ? made->GetComponent<LangUIItem>() : nullptr;
        if (!item) {
            log::Error("Settings: the language item template has no LangUIItem");
            // Stops instead of skipping, because the remaining languages would use the same
            // template and fail the same way.
            return;
        }
        langItems_.push_back(item);
        item->SetToggleGroup(toggleGroup);
        const std::string ownName = locale.GetLocaleString(kOwnNameKey, lang.isoCodeName);
        // An empty answer, or one that is just the key "language_name", counts as no translation,
        // and nameLang is shown instead.
        item->SetText(ownName.empty() || ownName == kOwnNameKey ? lang.nameLang : ownName);
        item->SetIsoKey(lang.isoCodeName);
        Connections().Add(item->onSelect.Subscribe([this](const std::string& code) { SelectLang(code); }));
    }
}

// Marks the toggle without notifying, so showing the current language is not taken for the player
// choosing it.
void SettingsScreen::OpenLangList() {
    const std::string& current = LocaleData::Instance().CurrentLangKey();
    for (LangUIItem* item : langItems_) {
        // Codes differ in case between the table ("en") and the default ("EN").
        if (item->GetToggle() && SameLanguage(item->IsoKey(), current))
            item->GetToggle()->SetIsOnWithoutNotify(true);
    }
}

void SettingsScreen::SelectLang(const std::string& isoKey) {
    LocaleData& locale = LocaleData::Instance();
    // Choosing the language already in use, such as "en" while the current key is "EN", does not
    // switch again; the label below is refreshed either way.
    if (!SameLanguage(isoKey, locale.CurrentLangKey())) {
        log::Info("Settings: language {}", isoKey);
        locale.SwitchLanguage(isoKey);
    }
    UpdateCurrentLang();
}

void SettingsScreen::UpdateCurrentLang() {
    LocaleData& locale = LocaleData::Instance();
    const LangKey* current = locale.FindLangKey(locale.CurrentLangKey());
    // With an unknown current key the labels keep the text they have.
    if (!current) return;
    const std::string ownName = locale.GetLocaleString(kOwnNameKey);
    for (Text* text : currentLangText) {
        if (text) text->SetText(ownName.empty() || ownName == kOwnNameKey ? current->nameLang : ownName);
    }
}

// ---- leaving and restarting the level ----

HiddenGameEntity* SettingsScreen::Level() const {
    // Null stands for "no level entity"; both callers check it inside their close callback.
    if (!player_ || player_->GetList<HiddenGameEntity>().empty()) return nullptr;
    return &player_->GetOneEntity<HiddenGameEntity>();
}

void SettingsScreen::LeftGame() {
    const bool confirm = ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::LeftGame));
    ScreenRoot* root = root_;
    HiddenGameEntity* level = Level();
    // The callback runs once the popup is closing, so it captures copies of what it needs and not
    // this. With a confirmation popup available it only opens that one and leaves the level
    // untouched.
    CloseMenuWithCallBack([confirm, root, level] {
        if (confirm) {
            ScreenHelper::ShowScreen(ScreenCoreIdentificator::LeftGame);
            return;
        }
        if (!level) return;
        log::Info("Settings: leaving the level");
        level->DestroyLevel();
        level->RestoreTimerForever();
        level->StopTimer();  // a left level must not time out later
        // Closes the game screen only when it is the one now on top, so a different screen there
        // is not closed by mistake.
        if (root && root->TopShowScreen() == ToID(ScreenCoreIdentificator::MainGame)) root->CloseLast(true);
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::SelectLevel);
    });
}

void SettingsScreen::RestartGame() {
    const bool confirm = ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::Restart));
    HiddenGameEntity* level = Level();
    CloseMenuWithCallBack([confirm, level] {
        if (confirm) {
            ScreenHelper::ShowScreen(ScreenCoreIdentificator::Restart);
            return;
        }
        if (!level) return;
        log::Info("Settings: restarting the level");
        level->RestoreTimerForever();
        // The heart goes before the level starts over, so the new run begins with the lowered
        // count.
        level->RemoveHeart();
        level->RestartLevel();
        level->RunCurrentLevel();
    });
}

}  // namespace tt
