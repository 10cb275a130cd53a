/*
 * Subscribes Play to the Button on the same object when the component starts. Without a Button
 * nothing is subscribed, and Play stays silent until Construct has supplied an audio manager.
 */
#include "gamecore/ui/components/AudioButton.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/sfx/AudioManager.h"

namespace tt {

void AudioButton::Describe(FieldTable<AudioButton>& t) {
    t.Field("typeClick", &AudioButton::typeClick);
}

void AudioButton::Start() {
    if (Button* button = GetGameObject().GetComponent<Button>())
        Connections().Add(button->onClick.Subscribe([this] { Play(); }));
}

void AudioButton::Play() {
    if (audioManager_) audioManager_->PlayOneShotClip(typeClick, 0);
}

}  // namespace tt
