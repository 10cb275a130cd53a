/*
 * Builds the location's input actions from a JSON description embedded in the code. The
 * constructor parses the text into an asset, then looks each action up once by its "map/action"
 * path and keeps the pointer for the accessors. The asset has to live as long as those pointers
 * are used, which is why both sit in the same object.
 */
#include "hiddenobject/world/LordControl.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tt {
namespace {

// Throws std::logic_error with the path when the lookup finds nothing, so a mismatch shows at
// construction and the accessors can dereference without a check.
InputAction& Need(InputActionAsset& asset, const char* path) {
    InputAction* action = asset.FindAction(path);
    if (!action) throw std::logic_error(std::string("LordControl: no action ") + path);
    return *action;
}

}  // namespace

const char* LordControl::Description() {
    // The map and action names must match the constructor's paths.
    return R"({"name": "LordControl", "maps": [
  {"name": "ZoomLocation", "actions": [
    {"name": "PrimaryFingerPos", "type": "value", "bindings": ["<Touchscreen>/primaryTouch/position"]},
    {"name": "SecondFingerPos", "type": "value", "bindings": ["<Touchscreen>/touch1/position"]},
    {"name": "SecondaryTouchContact", "type": "button", "interactions": "press",
     "bindings": ["<Touchscreen>/touch1/press"]},
    {"name": "PrimaryTouchContact", "type": "button", "bindings": ["<Touchscreen>/primaryTouch/press"]},
    {"name": "WheelUp", "type": "value", "processors": "normalizeVector2", "bindings": ["<Mouse>/scroll"]}]},
  {"name": "Default", "actions": [
    {"name": "LeftClick", "type": "passThrough",
     "bindings": ["<Mouse>/leftButton", "<Touchscreen>/press", "<Pointer>/press"]},
    {"name": "Point", "type": "passThrough", "bindings": ["<Mouse>/position", "<Touchscreen>/position"]}]}]})";
}

// asset_ is declared before the pointers, so it is initialised first; the Need calls depend on
// that order.
LordControl::LordControl(InputSystem& input)
    : asset_(InputActionAsset::FromJson(nlohmann::json::parse(Description()), "LordControl", input)),
      primaryFingerPos_(&Need(*asset_, "ZoomLocation/PrimaryFingerPos")),
      secondFingerPos_(&Need(*asset_, "ZoomLocation/SecondFingerPos")),
      secondaryTouchContact_(&Need(*asset_, "ZoomLocation/SecondaryTouchContact")),
      primaryTouchContact_(&Need(*asset_, "ZoomLocation/PrimaryTouchContact")),
      wheelUp_(&Need(*asset_, "ZoomLocation/WheelUp")),
      leftClick_(&Need(*asset_, "Default/LeftClick")),
      point_(&Need(*asset_, "Default/Point")) {}

}  // namespace tt
