/*
 * Keeps the toggles that joined it exclusive. A toggle going on calls NotifyToggleOn, which
 * switches the others off through Toggle::Set; that does not loop back, since Set tells the group
 * about "on" alone. EnsureValidState waits for Start, then runs after each later Register.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace tt {

ToggleGroup::~ToggleGroup() {
    // A toggle that outlives the group would otherwise call Unregister on it from its destructor.
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
    // The toggle that joins on wins; whether one must be on is settled once all have joined.
    if (toggle->IsOn()) NotifyToggleOn(toggle, false);
    if (started_) EnsureValidState();
}

void ToggleGroup::Start() {
    started_ = true;
    EnsureValidState();
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Walks a copy, because a listener called from Set may add or remove toggles and so invalidate
    // iterators into toggles_.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != toggle && t->IsOn()) t->Set(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && ActiveToggle() == nullptr && !toggles_.empty()) toggles_.front()->Set(true, false);
}

}  // namespace tt
