/*
 * Answers questions about the camera and the screen's shape from the ScreenScaler when there is
 * one, and otherwise from Camera's main camera and screen size, so callers need no check of their
 * own.
 */
#include "hiddenobject/world/LocationScreen.h"

#include "engine/render/Camera.h"
#include "gamecore/ui/ScreenScaler.h"

namespace tt::LocationScreen {
namespace {
constexpr float kDesignedAspect = 720.0f / 1280.0f;

// Without a screen scaler (a location shown on its own) the screen itself is measured.
float ScreenAspect() {
    const Vec2 size = Camera::ScreenSize();
    // A zero height would spoil the division, so the designed 0.5625 stands in.
    return size.y > 0 ? size.x / size.y : kDesignedAspect;
}
}  // namespace

Camera* MainCamera() {
    const ScreenScaler* scaler = ScreenScaler::Get();
    // A scaler without a camera also falls back to Camera::Main().
    return scaler && scaler->MainCamera() ? scaler->MainCamera() : Camera::Main();
}

float CurrAspect() {
    const ScreenScaler* scaler = ScreenScaler::Get();
    return scaler ? scaler->CurrAspect() : ScreenAspect();
}

float ScaleFactor() {
    const ScreenScaler* scaler = ScreenScaler::Get();
    // A 900 by 1200 screen gives 0.75 / 0.5625, about 1.33.
    return scaler ? scaler->ScaleFactor() : ScreenAspect() / kDesignedAspect;
}

bool IsIpad() {
    const ScreenScaler* scaler = ScreenScaler::Get();
    return scaler ? scaler->IsIpad() : ScreenScaler::Classify(ScreenAspect()).isIpad;
}

}  // namespace tt::LocationScreen
