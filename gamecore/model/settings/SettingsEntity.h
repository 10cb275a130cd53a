/*
 * Each setting is a private field with a getter and an update method. Only the two volumes have
 * change events; the notification and pause flags are just stored, so code that depends on them
 * has to ask for the current value.
 */
#pragma once
// The player's switches: sound and music volume, vibration and local notifications.
#include "engine/core/Event.h"
#include "gamecore/model/GameEntity.h"

namespace tt {

class SettingsEntity : public GameEntity {
public:
    static constexpr std::int32_t SettingsId = 664321;

    // The id is fixed in code, so it does not depend on injected data.
    SettingsEntity() { id = SettingsId; }

    Event<> onChangeVolumeSound;
    Event<> onChangeVolumeMusic;

    void UpdateVibro(bool state);
    void UpdateNotification(bool state) { isNotification_ = state; }
    void UpdateSoundVolume(float volume);
    void UpdateMusicVolume(float volume);
    void SetPauseGame(bool state) { isPauseGame_ = state; }

    bool IsVibro() const { return isVibro_; }
    bool IsNotification() const { return isNotification_; }
    float SoundVolume() const { return soundVolume_; }
    float MusicVolume() const { return musicVolume_; }
    bool IsPauseGame() const { return isPauseGame_; }

    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    void FirstInitSave() override;

private:
    // These initial values hold until a restore or an update replaces them: everything on, both
    // volumes at 1.
    bool isVibro_ = true;
    bool isNotification_ = true;
    float soundVolume_ = 1;
    float musicVolume_ = 1;
    bool isPauseGame_ = false;  // not saved
};

}  // namespace tt
