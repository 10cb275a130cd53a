#pragma once
// The root of an interface: it covers the screen (in canvas units, scaled by its CanvasScaler), runs
// the layout of everything below it once a frame and lists its graphics in drawing order with the
// alpha, raycast blocking and clipping their groups and masks give them.
//
// Canvas space is the screen in pixels with the origin at the bottom-left and y up; a canvas unit is
// ScaleFactor() pixels. A canvas inside another one only changes the sorting order of its subtree
// (with overrideSorting).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace tt {

class Graphic;
class RectTransform;

struct CanvasItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;  // of the groups above it
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // world space, when clipped
    int sortingOrder = 0;
};

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // The screen every root canvas covers, in pixels, and its safe area (pixels, origin at the
    // bottom-left, y up, like canvas space). The host sets them; tests may too.
    static void SetScreen(Vec2 size);
    static Vec2 ScreenSize();
    static void SetSafeArea(Rect area);
    static Rect SafeArea();
    // Every enabled root canvas, lowest sorting order first.
    static std::vector<Canvas*> RootCanvases();

    RectTransform& GetRectTransform() const;
    bool IsRoot() const;
    Canvas* RootCanvas();
    float ScaleFactor();
    // The canvas size in canvas units.
    Vec2 Size();

    // Sizes the root to the screen, runs the layout and collects the graphics.
    void UpdateCanvas();
    const std::vector<CanvasItem>& Items() const { return items_; }

    // Drops a graphic that stops drawing (disabled or destroyed) from every canvas's list.
    static void Forget(const Graphic* graphic);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every frame after the game's own updates, so layout, drawing and the next frame's hit
    // tests see this frame's changes.
    void LateUpdate() override;

private:
    struct State {
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        tt::Rect clip;
        int order = 0;
    };
    void Collect(GameObject& object, State state);

    std::vector<CanvasItem> items_;
};

}  // namespace tt
