#pragma once
// An on/off control: a click flips it (in a group, a click turns it on and the others off). The
// graphic (a check mark, a knob) shows while on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tt {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Graphic* graphic = nullptr;  // shown while on
    float graphicFade = 0.1f;    // seconds; 0 = at once

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    Tween fade_;

public:
    // For templates: the starting state (no event).
    void SetStartOn(bool on) { isOn_ = on; }
    ~Toggle() override;
};

}  // namespace tt
