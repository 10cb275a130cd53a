#pragma once
// At most one toggle of the group is on; unless switching off is allowed, exactly one.
#include "engine/core/Component.h"

#include <vector>

namespace tt {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    void SetAllTogglesOff(bool notify = true);
    ~ToggleGroup() override;

protected:
    void Start() override;

private:
    friend class Toggle;
    bool started_ = false;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `toggle` was turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool notify);
    void EnsureValidState();

    std::vector<Toggle*> toggles_;
};

}  // namespace tt
