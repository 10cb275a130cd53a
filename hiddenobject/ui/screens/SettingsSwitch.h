#pragma once
// An on/off switch drawn as a knob sliding in a track: pressing it flips it, slides the knob to its
// "on" place (or back to where the template put it) and recolours the track, in real time so a
// paused game does not hold it; then it raises onSelect with the new state.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class Image;
class RectTransform;

class SettingsSwitch : public Component {
public:
    static void Describe(FieldTable<SettingsSwitch>& table);

    // Template fields.
    Button* button = nullptr;        // what the player presses; by default the one on this object
    RectTransform* mover = nullptr;  // the knob
    Image* backImg = nullptr;        // the track
    Vec2 endPos{0, 0};               // the knob's anchored position when on
    Color toColorBack{0x5c, 0xc8, 0x6e, 0xff};
    float duration = 0.1f;

    Event<bool> onSelect;

    // Shows the switch as on at once, without an event.
    void IsInitStartOn();
    bool IsSelect() const { return isSelect_; }
    // A press from code: the same as the player's.
    void Press();

protected:
    void Awake() override;

private:
    Vec2 startPosition_{0, 0};
    Color backImgColor_{0xff, 0xff, 0xff, 0xff};
    bool isSelect_ = false;
    Tween move_;
    Tween colour_;
};

}  // namespace tt
