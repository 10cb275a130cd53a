#pragma once
// The player's switches: sound and music volume, vibration and local notifications.
#include "engine/core/Event.h"
#include "gamecore/model/GameEntity.h"

namespace tt {

class SettingsEntity : public GameEntity {
public:
    static constexpr std::int32_t SettingsId = 664321;

    SettingsEntity() { id = SettingsId; }

    Event<> onChangeVolumeSound;
    Event<> onChangeVolumeMusic;

    void UpdateVibro(bool state);
    void UpdateNotification(bool state) { isNotification = state; }
    void UpdateSoundVolume(float volume);
    void UpdateMusicVolume(float volume);
    void SetPauseGame(bool state) { isPauseGame = state; }

    bool IsVibro() const { return isVibro; }
    bool IsNotification() const { return isNotification; }
    float SoundVolume() const { return soundVolume; }
    float MusicVolume() const { return musicVolume; }
    bool IsPauseGame() const { return isPauseGame; }

    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    void FirstInitSave() override;

private:
    bool isVibro = true;
    bool isNotification = true;
    float soundVolume = 1;
    float musicVolume = 1;
    bool isPauseGame = false;  // not saved
};

}  // namespace tt
