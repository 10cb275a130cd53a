#pragma once
// Moving interface and world objects clear of the screen's cut-outs, when they wake or start.
// The sides to adjust are a bit mask (`SafeAreaPosition`). An interface kind takes the device's
// safe area in canvas units and moves its rectangle by the offsets of the chosen sides (its anchored
// position, its offsets, its size, or its layout's padding); `offsetPercent` scales the offsets
// (down, or up with `isNegative`). A world kind moves or scales its object by how much wider the
// screen is than the design.
// On a phone that is once. A desktop window can change shape, and the safe area with it: each kind
// then takes back what it moved and moves again by the new offsets (checked every frame, before
// the canvas lays out). Taking back, not restoring a copy, leaves what others moved in place.
// One calculated by hand moves only when CalculateOffset() is called, as often as wanted.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tt {

template <typename T>
class FieldTable;
class ComponentRegistry;
class RectTransform;
class Transform;

// Sides as bits of a mask.
enum class SafeAreaPosition : int { Top = 1 << 0, Bottom = 1 << 1, Left = 1 << 2, Right = 1 << 3 };
inline constexpr int kSafeAreaSides = 4;

namespace EnumExtension {
// The indices of the set bits among the first `kSafeAreaSides` bits of `mask`, lowest first.
std::vector<int> ReturnSelectedElements(int mask);
}  // namespace EnumExtension

// The safe area's offsets for each side in canvas units.
struct SafeAreaOffsets {
    float bottom = 0, top = 0, left = 0, right = 0;
    // `safePixels`: the safe area in screen pixels (origin bottom-left); `pixelsPerUnit`: the canvas
    // scale; `canvas`: the canvas size in units; `factor`: -1 or 1 (`FactorNegative`).
    static SafeAreaOffsets Compute(const Rect& safePixels, float pixelsPerUnit, Vec2 canvas, float factor,
                                   float offsetPercent);
};

class BaseSafeArea : public Component {
public:
    static void Describe(FieldTable<BaseSafeArea>& table);
    int position = 0;  // SafeAreaPosition bits
    bool isAwakeCalculate = false;
    bool isNegative = false;
    bool isCalculateManual = false;
    float offsetPercent = 0;

    // Takes the safe area now and moves the rectangle by its offsets, taking back the earlier ones.
    void CalculateOffset();
    float FactorNegative() const { return isNegative ? -1.0f : 1.0f; }
    float BottomOffset() const { return offsets_.bottom; }
    float TopOffset() const { return offsets_.top; }
    float LeftOffset() const { return offsets_.left; }
    float RightOffset() const { return offsets_.right; }
    Vec2 DefaultSize() const { return defaultSize; }
    Vec2 DefaultPosition() const { return defaultPosition; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Moves the rectangle by the offsets of the selected sides (bottom, top, left, right in turn).
    virtual void MoveObject(RectTransform& rect) = 0;
    bool Selected(SafeAreaPosition side) const;

    Vec2 defaultSize;
    Vec2 defaultPosition;
    std::vector<int> selectElements;

private:
    // What the offsets were computed from.
    struct Screen {
        Rect safe;        // pixels
        float scale = 1;  // pixels per canvas unit
        Vec2 canvas;      // canvas units
        bool operator==(const Screen&) const = default;
    };
    Screen Measure() const;

    SafeAreaOffsets offsets_;        // what the rectangle is moved by now
    std::optional<Screen> applied_;  // unset until it first moved
};

class SafeAreaAnchorOffset : public BaseSafeArea {
protected:
    void MoveObject(RectTransform& rect) override;
};

class SafeAreaMinMaxOffset : public BaseSafeArea {
protected:
    void MoveObject(RectTransform& rect) override;
};

class SafeAreaSizeDelta : public BaseSafeArea {
protected:
    void MoveObject(RectTransform& rect) override;
};

// On an object with a horizontal or vertical layout: the padding grows by the whole offsets.
class SafeAreaLayout : public BaseSafeArea {
protected:
    void MoveObject(RectTransform& rect) override;
};

class BaseWorldSafeArea : public Component {
public:
    static void Describe(FieldTable<BaseWorldSafeArea>& table);
    int position = 0;  // SafeAreaPosition bits
    // Moves or scales the transform for the screen as it is now, taking back the earlier change.
    virtual void CalculateTransform(Transform& transform) = 0;

protected:
    void Awake() override;
    void Update() override;
    bool Selected(SafeAreaPosition side) const;
    std::vector<int> selectElements;

    // The screen a change was made for: how much wider than the design, and whether a tablet.
    struct Screen {
        float ratio = 1;
        bool isIpad = false;
        bool operator==(const Screen&) const = default;
    };
    static Screen Measure();

private:
    Screen applied_;
};

// With the top selected: a wider screen moves the object toward the middle (on a tablet up by
// `multiply`, on a phone down by `multiplyPhone`, both in proportion to its height).
class WorldPositionSafeArea : public BaseWorldSafeArea {
public:
    static void Describe(FieldTable<WorldPositionSafeArea>& table);
    float multiply = 1;
    float multiplyPhone = 1;
    void CalculateTransform(Transform& transform) override;

private:
    float movedY_ = 0;  // world units
};

// Scales the object by how much wider the screen is than the design.
class WorldScaleSafeArea : public BaseWorldSafeArea {
public:
    void CalculateTransform(Transform& transform) override;

private:
    float scaledBy_ = 1;
};

void RegisterSafeAreaComponents(ComponentRegistry& registry);

}  // namespace tt
