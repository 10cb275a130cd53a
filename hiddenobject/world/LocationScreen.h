#pragma once
// What the location reads of the screen: the main camera and the screen's shape.
namespace tt {

class Camera;

namespace LocationScreen {
Camera* MainCamera();
// Current aspect (width / height) over the designed one.
float ScaleFactor();
// Width over height of the screen.
float CurrAspect();
// A wide screen (width / height above 0.565): tablets and square-ish phones.
bool IsIpad();
}  // namespace LocationScreen

}  // namespace tt
