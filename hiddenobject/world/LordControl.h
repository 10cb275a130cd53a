#pragma once
// The location's input actions: the "ZoomLocation" map (both fingers' positions and contacts, the
// mouse wheel) and the "Default" map (pointer press and position), from the embedded action
// description "LordControl".
#include <memory>

#include "engine/input/InputAction.h"

namespace tt {

class InputSystem;

class LordControl {
public:
    explicit LordControl(InputSystem& input);

    InputActionAsset& Asset() { return *asset_; }
    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }

    InputAction& PrimaryFingerPos() { return *primaryFingerPos_; }
    InputAction& SecondFingerPos() { return *secondFingerPos_; }
    InputAction& SecondaryTouchContact() { return *secondaryTouchContact_; }
    InputAction& PrimaryTouchContact() { return *primaryTouchContact_; }
    InputAction& WheelUp() { return *wheelUp_; }
    InputAction& LeftClick() { return *leftClick_; }
    InputAction& Point() { return *point_; }

    // The action description itself.
    static const char* Description();

private:
    std::unique_ptr<InputActionAsset> asset_;
    InputAction* primaryFingerPos_;
    InputAction* secondFingerPos_;
    InputAction* secondaryTouchContact_;
    InputAction* primaryTouchContact_;
    InputAction* wheelUp_;
    InputAction* leftClick_;
    InputAction* point_;
};

}  // namespace tt
