#pragma once
// Plays a sound (by default the shared click) on source 0 each time the Button on its object is
// pressed.
#include "engine/core/Component.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/sfx/ClipTypeReserved.h"

namespace tt {

template <typename T>
class FieldTable;
class AudioManager;

class AudioButton : public Component {
public:
    static void Describe(FieldTable<AudioButton>& table);

    void Construct(AudioManager* audioManager) { audioManager_ = audioManager; }

    EnumID typeClick{static_cast<std::int32_t>(ClipTypeReserved::ClickReserved)};

    void Play();

protected:
    void Start() override;

private:
    AudioManager* audioManager_ = nullptr;
};

}  // namespace tt
