/*
 * Expresses the safe area's edges as fractions of the screen and uses them as anchors, again
 * whenever the area or screen size changes.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tt {

void SafeAreaFitter::Awake() {
    Apply();
}

void SafeAreaFitter::LateUpdate() {
    if (Canvas::SafeArea() != applied_ || Canvas::ScreenSize() != screen_) Apply();
}

void SafeAreaFitter::Apply() {
    const Rect safe = Canvas::SafeArea();
    const Vec2 screen = Canvas::ScreenSize();
    applied_ = safe;
    screen_ = screen;
    if (screen.x <= 0 || screen.y <= 0) return;
    RectTransform& rect = GetGameObject().UseTransform<RectTransform>();
    // With a safe area starting 50 into a 1000 wide screen, the left anchor is 0.05; a side
    // switched off stays at 0 or 1.
    const Vec2 min{left ? safe.x / screen.x : 0.0f, bottom ? safe.y / screen.y : 0.0f};
    const Vec2 max{right ? safe.XMax() / screen.x : 1.0f, top ? safe.YMax() / screen.y : 1.0f};
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace tt
