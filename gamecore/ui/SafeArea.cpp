/*
 * Shifts interface rectangles by the safe area's offsets, and world objects by the ratio of the
 * current aspect to the design's. In both families a base class measures the screen, compares it
 * each frame with the one last applied and calls a virtual method when it differs. Interface kinds
 * undo a move by running the same MoveObject() with negated offsets; world kinds remember their
 * own shift or factor. An undo therefore relies on the stored offsets and sides staying as they
 * were when the move was made.
 */
#include "gamecore/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/ui/ScreenScaler.h"

namespace tt {

// Mask 5 (binary 0101) gives {0, 2}, that is Top and Left. Higher bits are ignored.
std::vector<int> EnumExtension::ReturnSelectedElements(int mask) {
    std::vector<int> selected;
    for (int bit = 0; bit < kSafeAreaSides; ++bit)
        if ((mask >> bit) & 1) selected.push_back(bit);
    return selected;
}

namespace {

bool Has(const std::vector<int>& selected, SafeAreaPosition side) {
    const int bit = static_cast<int>(side);
    // The list holds bit indices while the enum holds shifted values, so the index is shifted
    // back: index 2 gives 4, which is Left.
    return std::any_of(selected.begin(), selected.end(), [bit](int index) { return (1 << index) == bit; });
}

}  // namespace

SafeAreaOffsets SafeAreaOffsets::Compute(const Rect& safePixels, float pixelsPerUnit, Vec2 canvas,
                                         float factor, float offsetPercent) {
    // A scale of zero or less counts as 1, which keeps the divisions below valid.
    const float k = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    const Vec2 size{safePixels.w / k, safePixels.h / k};
    const Vec2 origin{safePixels.x / k, safePixels.y / k};
    // `offsetPercent` is a fraction, not 0 to 100: 0.25 leaves 0.75 of the bottom offset, or 1.25
    // of it with factor -1.
    const float sp = factor * offsetPercent;
    SafeAreaOffsets o;
    o.bottom = origin.y * (1 - sp);
    o.left = origin.x * (1 + sp);
    // Top is what the canvas has left after the safe height and the bottom, so bottom must come
    // first, as left must before right. With `offsetPercent` 0, a canvas 1000 high, a safe height
    // of 940 and a bottom of 20 give a top of 40.
    o.top = (canvas.y - size.y - o.bottom) * (1 - sp);
    o.right = (canvas.x - size.x - o.left) * (1 - sp);
    return o;
}

// ---- interface ----

void BaseSafeArea::Describe(FieldTable<BaseSafeArea>& t) {
    t.Field("position", &BaseSafeArea::position);
    t.Field("isAwakeCalculate", &BaseSafeArea::isAwakeCalculate);
    t.Field("isNegative", &BaseSafeArea::isNegative);
    t.Field("isCalculateManual", &BaseSafeArea::isCalculateManual);
    t.Field("offsetPercent", &BaseSafeArea::offsetPercent);
}

// Awake() and Start() test `isAwakeCalculate` in opposite ways, so just one of them makes the
// first calculation, and neither does in manual mode.
void BaseSafeArea::Awake() {
    if (isAwakeCalculate && !isCalculateManual) CalculateOffset();
}

void BaseSafeArea::Start() {
    if (!isAwakeCalculate && !isCalculateManual) CalculateOffset();
}

// Runs before the canvas lays out this frame, after the screen scaler (on the canvas, above).
void BaseSafeArea::Update() {
    // Until a first calculation has set `applied_` there is nothing to compare with, so Update()
    // never makes the first move.
    if (!isCalculateManual && applied_ && Measure() != *applied_) CalculateOffset();
}

bool BaseSafeArea::Selected(SafeAreaPosition side) const {
    return Has(selectElements, side);
}

// The main canvas gives the units; without a screen scaler, the canvas this object is on.
BaseSafeArea::Screen BaseSafeArea::Measure() const {
    Screen screen;
    screen.safe = Canvas::SafeArea();
    if (const ScreenScaler* scaler = ScreenScaler::Get()) {
        screen.scale = scaler->CanvasAspect();
        screen.canvas = scaler->SizeCanvas();
    } else {
        Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
        screen.scale = canvas ? canvas->ScaleFactor() : 1.0f;
        screen.canvas = Canvas::ScreenSize() / (screen.scale > 0 ? screen.scale : 1.0f);
    }
    return screen;
}

void BaseSafeArea::CalculateOffset() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // Taking back is moving by the opposite offsets (padding truncates toward zero both ways).
    if (applied_ && rect) {
        // The order follows the fields of SafeAreaOffsets: bottom, top, left, right. If bottom
        // moved the rectangle by 20 and is now 30, it goes back 20 and then up 30, and a shift
        // made by other code in between stays.
        offsets_ = {-offsets_.bottom, -offsets_.top, -offsets_.left, -offsets_.right};
        MoveObject(*rect);
    }
    // Read only after the undo, which has to use the sides chosen for the earlier move even if
    // `position` has changed since.
    selectElements = EnumExtension::ReturnSelectedElements(position);
    const Screen screen = Measure();
    const float k = screen.scale > 0 ? screen.scale : 1.0f;
    defaultSize = {screen.safe.w / k, screen.safe.h / k};
    defaultPosition = {screen.safe.x / k, screen.safe.y / k};
    offsets_ = SafeAreaOffsets::Compute(screen.safe, k, screen.canvas, FactorNegative(), offsetPercent);
    if (rect) MoveObject(*rect);
    // Stored even when there is no RectTransform, so Update() recalculates only after the screen
    // changes.
    applied_ = screen;
}

// Opposite sides work against each other: with bottom 20 and top 40 both selected, the rectangle
// moves down by 20.
void SafeAreaAnchorOffset::MoveObject(RectTransform& rect) {
    Vec2 p = rect.AnchoredPosition();
    if (Selected(SafeAreaPosition::Bottom)) p.y += BottomOffset();
    if (Selected(SafeAreaPosition::Top)) p.y -= TopOffset();
    if (Selected(SafeAreaPosition::Left)) p.x += LeftOffset();
    if (Selected(SafeAreaPosition::Right)) p.x -= RightOffset();
    rect.SetAnchoredPosition(p);
}

// Each side pulls in its own edge, so bottom 20 and top 40 make the rectangle 60 lower in height
// and leave the other edges alone.
void SafeAreaMinMaxOffset::MoveObject(RectTransform& rect) {
    Vec2 lo = rect.OffsetMin(), hi = rect.OffsetMax();
    if (Selected(SafeAreaPosition::Bottom)) lo.y += BottomOffset();
    if (Selected(SafeAreaPosition::Top)) hi.y -= TopOffset();
    if (Selected(SafeAreaPosition::Left)) lo.x += LeftOffset();
    if (Selected(SafeAreaPosition::Right)) hi.x -= RightOffset();
    rect.SetOffsetMin(lo);
    rect.SetOffsetMax(hi);
}

// Both vertical sides come off the height and both horizontal ones off the width: a height of 100
// with bottom 20 and top 40 becomes 40.
void SafeAreaSizeDelta::MoveObject(RectTransform& rect) {
    Vec2 size = rect.SizeDelta();
    if (Selected(SafeAreaPosition::Bottom)) size.y -= BottomOffset();
    if (Selected(SafeAreaPosition::Top)) size.y -= TopOffset();
    if (Selected(SafeAreaPosition::Left)) size.x -= LeftOffset();
    if (Selected(SafeAreaPosition::Right)) size.x -= RightOffset();
    rect.SetSizeDelta(size);
}

void SafeAreaLayout::MoveObject(RectTransform& rect) {
    auto* layout = rect.GetGameObject().GetComponent<LayoutGroup>();
    if (!layout) return;
    // Padding is whole units.
    const auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };
    // The cast turns 20.7 into 20 and -20.7 into -20, so an undo cancels exactly; rounding down
    // would give -21 and lose a unit each time.
    if (Selected(SafeAreaPosition::Bottom)) layout->padding.bottom += whole(BottomOffset());
    if (Selected(SafeAreaPosition::Top)) layout->padding.top += whole(TopOffset());
    if (Selected(SafeAreaPosition::Left)) layout->padding.left += whole(LeftOffset());
    if (Selected(SafeAreaPosition::Right)) layout->padding.right += whole(RightOffset());
}

// ---- world ----

void BaseWorldSafeArea::Describe(FieldTable<BaseWorldSafeArea>& t) {
    t.Field("position", &BaseWorldSafeArea::position);
}

void BaseWorldSafeArea::Awake() {
    selectElements = EnumExtension::ReturnSelectedElements(position);
    // Stored so that Update() does nothing until the ratio or the tablet flag changes.
    applied_ = Measure();
    CalculateTransform(GetTransform());
}

void BaseWorldSafeArea::Update() {
    const Screen now = Measure();
    if (now == applied_) return;
    applied_ = now;
    CalculateTransform(GetTransform());
}

bool BaseWorldSafeArea::Selected(SafeAreaPosition side) const {
    return Has(selectElements, side);
}

// How much wider than the design the screen is (1 without a scaler).
BaseWorldSafeArea::Screen BaseWorldSafeArea::Measure() {
    const ScreenScaler* scaler = ScreenScaler::Get();
    // A design aspect of zero or less would spoil the division, so it gives the defaults: ratio 1,
    // not a tablet.
    if (!scaler || scaler->AspectDefault() <= 0) return {};
    return {scaler->CurrAspect() / scaler->AspectDefault(), scaler->IsIpad()};
}

void WorldPositionSafeArea::Describe(FieldTable<WorldPositionSafeArea>& t) {
    t.Field("multiply", &WorldPositionSafeArea::multiply);
    t.Field("multiplyPhone", &WorldPositionSafeArea::multiplyPhone);
}

void WorldPositionSafeArea::CalculateTransform(Transform& transform) {
    Vec2 p = transform.WorldPosition();
    p.y -= movedY_;  // back where it was before
    // Reset here because the branch below is skipped when Top is not selected, and an old shift
    // would then be taken back twice.
    movedY_ = 0;
    if (Selected(SafeAreaPosition::Top)) {
        const Screen screen = Measure();
        const float r = screen.ratio;
        // Both branches come to height * (1 - ratio) and differ only in the multiplier. With
        // multiplier 1, a height of 4 moves by -1 at ratio 1.25 and by +1 at ratio 0.75. The
        // height is the one before any shift, so repeated calls do not add up.
        movedY_ = screen.isIpad ? p.y * (1 - r) * multiply : -p.y * (r - 1) * multiplyPhone;
    }
    p.y += movedY_;
    transform.SetWorldPosition(p);
}

void WorldScaleSafeArea::CalculateTransform(Transform& transform) {
    const float ratio = Measure().ratio;
    // Never zero, because the next call divides by it.
    const float r = ratio > 0 ? ratio : 1.0f;
    const Vec2 s = transform.LocalScale();
    // Dividing by the earlier factor undoes it: a scale of 2 becomes 2.5 at ratio 1.25, and then
    // 2.5 / 1.25 * 1.5 = 3 at ratio 1.5.
    transform.SetLocalScale({s.x / scaledBy_ * r, s.y / scaledBy_ * r});
    scaledBy_ = r;
}

// The two bases have a pure virtual method and cannot be created, so they are registered as
// abstract; each concrete kind names its base.
void RegisterSafeAreaComponents(ComponentRegistry& registry) {
    registry.RegisterAbstract<BaseSafeArea>("BaseSafeArea");
    registry.Register<SafeAreaAnchorOffset, BaseSafeArea>("SafeAreaAnchorOffset");
    registry.Register<SafeAreaMinMaxOffset, BaseSafeArea>("SafeAreaMinMaxOffset");
    registry.Register<SafeAreaSizeDelta, BaseSafeArea>("SafeAreaSizeDelta");
    registry.Register<SafeAreaLayout, BaseSafeArea>("SafeAreaLayout");
    registry.RegisterAbstract<BaseWorldSafeArea>("BaseWorldSafeArea");
    registry.Register<WorldPositionSafeArea, BaseWorldSafeArea>("WorldPositionSafeArea");
    registry.Register<WorldScaleSafeArea, BaseWorldSafeArea>("WorldScaleSafeArea");
}

}  // namespace tt
