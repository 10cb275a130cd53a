#pragma once
// An orthographic camera at its object's world position. `orthographicSize` is half the height of
// the view in world units. Screen points are pixels of its output (the screen or its target
// texture), origin top-left, y down; world points have y up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tt {

template <typename T>
class FieldTable;
class RenderTexture;

class Camera : public Component {
public:
    static void Describe(FieldTable<Camera>& table);

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    bool ClearsBackground() const { return clear_; }
    void SetClearsBackground(bool clear) { clear_ = clear; }
    // Cameras draw in order of depth, lower first.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    bool IsMain() const { return isMain_; }
    void SetMain(bool main) { isMain_ = main; }
    // Sorting layers this camera draws; empty means all.
    const std::vector<int>& Layers() const { return layers_; }
    void SetLayers(std::vector<int> layers) { layers_ = std::move(layers); }
    bool Draws(int sortingLayer) const;

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    // Output size in pixels: the target texture's, else the screen's.
    Vec2 PixelSize() const;
    float Aspect() const;
    // World units per pixel are 2 * orthographicSize / pixel height.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    // The visible rectangle in world units.
    Rect WorldView() const;

    // The enabled camera marked main with the lowest depth, else any enabled one, else null.
    static Camera* Main();
    static const std::vector<Camera*>& All();
    // The screen size every camera without a target uses (the render system sets it each frame).
    static void SetScreenSize(Vec2 size);
    static Vec2 ScreenSize();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLayerNames(std::vector<std::string> names);

    float orthographicSize_ = 5;
    Color background_{49, 77, 121, 255};
    bool clear_ = true;
    int depth_ = 0;
    bool isMain_ = true;
    std::vector<int> layers_;
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace tt
