/*
 * Applies setting changes and carries them through the save. Volumes reach listeners through
 * events, while vibration is pushed into the static state of VibrationData. A restore announces
 * the volumes itself but leaves vibration to FirstInitSave, which therefore has to follow it.
 */
#include "gamecore/model/settings/SettingsEntity.h"

#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/util/vibrations/VibrationData.h"

namespace tt {

void SettingsEntity::UpdateVibro(bool state) {
    isVibro_ = state;
    VibrationData::SetIsOn(state);
}

void SettingsEntity::UpdateSoundVolume(float volume) {
    // Stored before the event, which carries no value: listeners have to read SoundVolume().
    soundVolume_ = volume;
    onChangeVolumeSound.Invoke();
}

void SettingsEntity::UpdateMusicVolume(float volume) {
    musicVolume_ = volume;
    onChangeVolumeMusic.Invoke();
}

void SettingsEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("vibro", true)->SetValue(isVibro_);
    group.GetItem("notif", true)->SetValue(isNotification_);
    group.GetItem("sound", true)->SetValue(soundVolume_);
    group.GetItem("music", true)->SetValue(musicVolume_);
}

void SettingsEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    isNotification_ = group.GetItem("notif", true)->GetBool();
    isVibro_ = group.GetItem("vibro", true)->GetBool();
    soundVolume_ = group.GetItem("sound", true)->GetFloat();
    musicVolume_ = group.GetItem("music", true)->GetFloat();
    // Raised after all four values are read, so a listener never sees a half-restored state.
    onChangeVolumeSound.Invoke();
    onChangeVolumeMusic.Invoke();
}

void SettingsEntity::FirstInitSave() {
    GameEntity::FirstInitSave();
    VibrationData::SetIsOn(isVibro_);
}

}  // namespace tt
