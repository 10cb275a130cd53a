#include "gamecore/model/settings/SettingsEntity.h"

#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/util/vibrations/VibrationData.h"

namespace tt {

void SettingsEntity::UpdateVibro(bool state) {
    isVibro = state;
    VibrationData::SetIsOn(state);
}

void SettingsEntity::UpdateSoundVolume(float volume) {
    soundVolume = volume;
    onChangeVolumeSound.Invoke();
}

void SettingsEntity::UpdateMusicVolume(float volume) {
    musicVolume = volume;
    onChangeVolumeMusic.Invoke();
}

void SettingsEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("vibro", true)->SetValue(isVibro);
    group.GetItem("notif", true)->SetValue(isNotification);
    group.GetItem("sound", true)->SetValue(soundVolume);
    group.GetItem("music", true)->SetValue(musicVolume);
}

void SettingsEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    isNotification = group.GetItem("notif", true)->GetBool();
    isVibro = group.GetItem("vibro", true)->GetBool();
    soundVolume = group.GetItem("sound", true)->GetFloat();
    musicVolume = group.GetItem("music", true)->GetFloat();
    onChangeVolumeSound.Invoke();
    onChangeVolumeMusic.Invoke();
}

void SettingsEntity::FirstInitSave() {
    GameEntity::FirstInitSave();
    VibrationData::SetIsOn(isVibro);
}

}  // namespace tt
