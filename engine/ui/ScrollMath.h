#pragma once
// The motion of a scroll view on one axis: rubber-band resistance past the edges, the spring that
// pulls content back, and the decay of a fling.
namespace tt {

class ScrollMath {
public:
    // How far content moves when dragged `overStretch` past its edge in a view of `viewSize`:
    // less and less the further it goes, never as far as the view.
    static float RubberDelta(float overStretch, float viewSize);
    // Critically damped spring towards `target` (velocity is updated); exact at dt = 0.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
    // Velocity after dt seconds of a fling that keeps `decelerationRate` of its speed per second.
    static float Decay(float velocity, float decelerationRate, float dt);
    // How far [contentMin, contentMax] must move to cover [viewMin, viewMax] (0 when it does);
    // content smaller than the view is kept at the view's start edge (`alignEnd` false) or end.
    static float EdgeOffset(float contentMin, float contentMax, float viewMin, float viewMax, bool alignEnd);
};

}  // namespace tt
