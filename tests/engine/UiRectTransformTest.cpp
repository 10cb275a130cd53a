/*
 * Checks how anchors, pivot, size delta and anchored position give a world rectangle, and how they
 * react to a parent's resize, a direct move, a new parent and a new screen size. After a setter
 * the rectangle is read with no canvas update between, so it has to be current as soon as the
 * setter returns. After a screen change canvas->UpdateCanvas() is called first, since that applies
 * the new size.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace tt {
namespace {

using UiRectTransform = UiFixture;

TEST_F(UiRectTransform, AnchorsPivotPositionAndSizeGiveExactRectangles) {
    // The canvas is 720 x 1280 units, one pixel each; world space is the screen with y up.
    struct Case {
        std::string name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The size is the span of the anchors plus the size delta, and the position moves the pivot
    // away from the point at the same fraction of that span. For the top strip the anchors span
    // 720 by 0, so the size is 720 by 200; the pivot on the upper edge is at y 1280, so the bottom
    // is at 1080.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {610, 1210, 100, 50}},
        {"stretched over all, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 680, 1220}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1080, 720, 200}},
        {"left half, moved", {0, 0}, {0.5f, 1}, {0, 0.5f}, {5, -10}, {0, 0}, {5, -10, 360, 1280}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Element(c.name, canvasObject, c.anchorMin, {0, 0}, {0, 0});
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.size);
        r.SetAnchoredPosition(c.position);
        ExpectRect(r.WorldRect(), c.expected, c.name);
    }
}

TEST_F(UiRectTransform, OffsetsAreTheCornersAgainstTheAnchors) {
    RectTransform& r = Element("panel", canvasObject, {0, 0}, {0, 0}, {0, 0});
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    ExpectRect(r.WorldRect(), {10, 20, 720 - 40, 1280 - 60}, "offsets");
    EXPECT_EQ(r.OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(r.OffsetMax(), (Vec2{-30, -40}));
    // The size delta is the upper offset minus the lower: -30 - 10 = -40 and -40 - 20 = -60. With
    // a centred pivot the position is the mean of the two offsets, (10 - 30) / 2 = -10.
    EXPECT_EQ(r.SizeDelta(), (Vec2{-40, -60}));
    EXPECT_EQ(r.AnchoredPosition(), (Vec2{-10, -10}));
    // Changing one corner leaves the other where it was.
    r.SetOffsetMin({0, 0});
    EXPECT_EQ(r.OffsetMax(), (Vec2{-30, -40}));
    ExpectRect(r.WorldRect(), {0, 0, 690, 1240}, "one corner moved");
}

TEST_F(UiRectTransform, ChildrenFollowWhenTheParentResizes) {
    RectTransform& panel = Element("panel", canvasObject, {0.5f, 0.5f}, {0, 0}, {400, 300});
    RectTransform& fill = Element("fill", &panel.GetGameObject(), {0, 0}, {0, 0}, {0, 0});
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({-20, -20});
    RectTransform& corner = Element("corner", &panel.GetGameObject(), {1, 1}, {-5, -5}, {10, 10});
    ExpectRect(fill.WorldRect(), {170, 500, 380, 280}, "before");
    panel.SetSizeDelta({200, 100});
    ExpectRect(fill.WorldRect(), {270, 600, 180, 80}, "fill after");
    // The element hangs on the panel's top right, now (460, 690), so its centre is at (455, 685)
    // and its bottom left at (450, 680).
    ExpectRect(corner.WorldRect(), {450, 680, 10, 10}, "corner after");
    panel.SetPivot({0, 0});  // the panel's corner goes where its centre was
    ExpectRect(panel.WorldRect(), {360, 640, 200, 100}, "panel by its corner");
    ExpectRect(corner.WorldRect(), {550, 730, 10, 10}, "corner with the panel");
}

TEST_F(UiRectTransform, MovingThePlainTransformMovesTheAnchoredPosition) {
    RectTransform& r = Element("icon", canvasObject, {0.5f, 0.5f}, {10, 10}, {50, 50});
    r.SetLocalPosition(r.LocalPosition() + Vec2{0, 100});  // as a move tween of the transform does
    EXPECT_EQ(r.AnchoredPosition(), (Vec2{10, 110}));
    r.SetWorldPosition({100, 100});
    ExpectRect(r.WorldRect(), {75, 75, 50, 50}, "world move");
    EXPECT_EQ(r.AnchoredPosition(), (Vec2{100 - 360, 100 - 640}));
    // A later resize of the parent keeps the moved place relative to the anchors.
    Canvas::SetScreen({1440, 2560});
    // In this mode a unit stays one pixel and the canvas itself grows to 1440 x 2560, which moves
    // the anchors. Scaling to the reference size would keep it at 720 x 1280 units.
    scaler->scaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    canvas->UpdateCanvas();
    ExpectRect(r.WorldRect(), {720 - 260 - 25, 1280 - 540 - 25, 50, 50}, "after the screen grew");
}

TEST_F(UiRectTransform, ReparentingKeepsTheScreenPlaceOrTheAnchoredValues) {
    RectTransform& a = Element("a", canvasObject, {0, 0}, {100, 100}, {100, 100});
    RectTransform& b = Element("b", canvasObject, {1, 1}, {-100, -100}, {100, 100});
    RectTransform& item = Element("item", &a.GetGameObject(), {0.5f, 0.5f}, {10, 0}, {20, 20});
    const Rect before = item.WorldRect();
    item.GetGameObject().SetParent(&b.GetGameObject(), true);
    ExpectRect(item.WorldRect(), before, "kept on screen");
    item.GetGameObject().SetParent(&a.GetGameObject(), false);
    // The move that kept the screen place rewrote the anchored position, to 110 - 620 = -510 and
    // 100 - 1180 = -1080, so it is set back before the second case.
    item.SetAnchoredPosition({10, 0});
    item.GetGameObject().SetParent(&b.GetGameObject(), false);
    EXPECT_EQ(item.AnchoredPosition(), (Vec2{10, 0}));
    ExpectRect(item.WorldRect(), {620, 1170, 20, 20}, "kept its values");  // b centred at (620, 1180)
}

TEST_F(UiRectTransform, CanvasScalerMatchesWidthHeightOrBoth) {
    struct Case {
        Vec2 screen;
        float match, expected;
    };
    // The match blends the two ratios by multiplication, not by a plain mean: 1440 x 640 has
    // ratios 2 and 0.5, and halfway gives 1, where the mean would be 1.25.
    const Case cases[] = {
        {{1440, 2560}, 0, 2},    {{720, 1280}, 1, 1},       {{1080, 1920}, 0.5f, 1.5f}, {{1440, 1280}, 0, 2},
        {{1440, 1280}, 1, 1},    {{1440, 640}, 0.5f, 1},  // twice as wide, half as high
        {{1080, 2400}, 0, 1.5f}, {{1080, 2400}, 1, 1.875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.screen, {720, 1280}, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;

    // Both ratios are 1.5 here, so the expected scale doesn't depend on the scaler's match.
    Canvas::SetScreen({1080, 1920});
    canvas->UpdateCanvas();
    EXPECT_NEAR(canvas->ScaleFactor(), 1.5f, 1e-5f);
    EXPECT_NEAR(canvas->Size().x, 720, 1e-3f);
    EXPECT_NEAR(canvas->Size().y, 1280, 1e-3f);
    RectTransform& r = Element("r", canvasObject, {0, 0}, {0, 0}, {100, 100});
    r.SetPivot({0, 0});
    ExpectRect(r.WorldRect(), {0, 0, 150, 150}, "a unit is 1.5 pixels");
}

}  // namespace
}  // namespace tt
