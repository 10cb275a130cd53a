/*
 * Builds small panels on the fixture's canvas, gives them a stack or grid group, and checks where
 * the children land in screen pixels. The group and its children are set up first and then
 * canvas->UpdateCanvas() is called, because that pass places the children; after a later change of
 * settings it is called again. World rectangles have y pointing up, so a stack filled from the top
 * gives its first child the highest y.
 */
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/StackLayoutGroup.h"

namespace tt {
namespace {

class UiLayoutGroup : public UiFixture {
protected:
    // A 400 x 300 panel whose bottom-left corner is at (100, 200) on screen.
    RectTransform& Panel() {
        RectTransform& panel = Element("panel", canvasObject, {0, 0}, {100, 200}, {400, 300});
        panel.SetPivot({0, 0});
        panel.SetAnchoredPosition({100, 200});
        return panel;
    }
    // The centred anchors and zero position matter for a child that the group skips: it stays in
    // the middle of the panel.
    static GameObject* Child(RectTransform& parent, const std::string& name, Vec2 size) {
        return &Element(name, &parent.GetGameObject(), {0.5f, 0.5f}, {0, 0}, size).GetGameObject();
    }
    // The cast is to a reference, so an object without a RectTransform throws std::bad_cast rather
    // than giving null.
    static Rect WorldRectOf(GameObject* o) {
        return dynamic_cast<RectTransform&>(o->GetTransform()).WorldRect();
    }
};

TEST_F(UiLayoutGroup, VerticalStackKeepsSizesAndAligns) {
    RectTransform& panel = Panel();
    auto& group = panel.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 400 - 10 - 20 leaves 370 across, and 300 - 30 - 40
    // leaves 230 down.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::UpperCenter;
    GameObject* a = Child(panel, "a", {100, 40});
    GameObject* b = Child(panel, "b", {200, 60});
    GameObject* hidden = Child(panel, "hidden", {50, 50});
    // The hidden and ignored children stand between b and c to show that they take neither room
    // nor spacing: b's bottom is at 365, and c's is at 365 - 5 - 20 = 340.
    hidden->SetActive(false);
    GameObject* ignored = Child(panel, "ignored", {50, 50});
    ignored->AddComponent<LayoutElement>().ignoreLayout = true;
    GameObject* c = Child(panel, "c", {120, 20});
    canvas->UpdateCanvas();
    // Inner width 370 starts at x 110; the top padding puts the first child's top at 200 + 300 - 30.
    ExpectRect(WorldRectOf(a), {110 + 135, 430, 100, 40}, "a");
    ExpectRect(WorldRectOf(b), {110 + 85, 365, 200, 60}, "b");
    ExpectRect(WorldRectOf(c), {110 + 125, 340, 120, 20}, "c");
    ExpectRect(WorldRectOf(ignored), {100 + 200 - 25, 200 + 150 - 25, 50, 50}, "ignored stays put");

    group.childAlignment = TextAnchor::LowerRight;
    canvas->UpdateCanvas();
    // Content is 40 + 5 + 60 + 5 + 20 = 130 tall; it sits on the bottom padding, right-aligned.
    ExpectRect(WorldRectOf(c), {480 - 120, 240, 120, 20}, "c at the bottom right");
    ExpectRect(WorldRectOf(a), {480 - 100, 240 + 20 + 5 + 60 + 5, 100, 40}, "a above");
}

TEST_F(UiLayoutGroup, HorizontalStackControlsAndExpandsChildren) {
    RectTransform& panel = Panel();
    auto& group = panel.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 10, 10};
    group.spacing = 20;
    group.childControlWidth = group.childControlHeight = true;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::MiddleLeft;
    // Both start with zero size and the group controls sizes, so b's wishes come from its
    // LayoutElement and a, which has none, wants nothing.
    GameObject* a = Child(panel, "a", {0, 0});
    GameObject* b = Child(panel, "b", {0, 0});
    auto& big = b->AddComponent<LayoutElement>();
    big.preferredWidth = 160;
    big.preferredHeight = 100;
    canvas->UpdateCanvas();
    // 380 inner - 20 spacing - 160 preferred = 200 spare, half to each.
    ExpectRect(WorldRectOf(a), {110, 350, 100, 0}, "a gets only spare room, no height");
    // The inner height of 280 starts at y 210, so its middle is 350: b spans 300 to 400 and a is a
    // flat line at 350.
    ExpectRect(WorldRectOf(b), {110 + 100 + 20, 300, 260, 100}, "b: preferred plus its share");
}

TEST_F(UiLayoutGroup, ContentSizeFitterWrapsAGroupsChildren) {
    RectTransform& list = Element("list", canvasObject, {0, 1}, {0, 0}, {300, 10});
    list.SetPivot({0, 1});
    list.SetAnchoredPosition({20, -20});
    auto& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 8, 8};
    group.spacing = 4;
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    auto& fitter = list.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) {
        GameObject* row = Child(list, "row" + std::to_string(i), {300, 0});
        row->AddComponent<LayoutElement>().preferredHeight = 50;
    }
    canvas->UpdateCanvas();
    // Top padding, five rows, four gaps and bottom padding make 282, in place of the 10 the list
    // was created with.
    EXPECT_FLOAT_EQ(list.Size().y, 8 + 5 * 50 + 4 * 4 + 8);
    ExpectRect(list.WorldRect(), {20, 1260 - 282, 300, 282}, "grows downwards from its top");
    ExpectRect(WorldRectOf(list.GetGameObject().Child(4)), {20, 1260 - 282 + 8, 300, 50}, "last row");
}

TEST_F(UiLayoutGroup, NestedFittersSizeInnerGroupsFirst) {
    RectTransform& outer = Element("outer", canvasObject, {0, 1}, {0, 0}, {300, 10});
    outer.SetPivot({0, 1});
    auto& outerGroup = outer.GetGameObject().AddComponent<VerticalLayoutGroup>();
    outerGroup.childControlHeight = true;
    outerGroup.childForceExpandHeight = false;
    outer.GetGameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // The fitter is on the outer object alone. The outer group controls the inner height, so the
    // inner preferred height, 3 * 30 + 2 * 10 = 110, has to be known before the outer one can be
    // sized. A single UpdateCanvas must settle both.
    RectTransform& inner = Element("inner", &outer.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {300, 10});
    auto& innerGroup = inner.GetGameObject().AddComponent<VerticalLayoutGroup>();
    innerGroup.spacing = 10;
    innerGroup.childControlHeight = true;
    innerGroup.childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i)
        Child(inner, "cell" + std::to_string(i), {10, 0})->AddComponent<LayoutElement>().preferredHeight = 30;
    canvas->UpdateCanvas();
    EXPECT_FLOAT_EQ(inner.Size().y, 110);
    EXPECT_FLOAT_EQ(outer.Size().y, 110);
}

TEST_F(UiLayoutGroup, GridPlacesCellsFromTheCorner) {
    RectTransform& panel = Panel();
    auto& grid = panel.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.padding = {5, 5, 5, 5};
    // The block of three columns is 320 wide and stays at the left of the 390 available; the start
    // corner only turns the filling order inside it. So the first cell is at offset 220, not flush
    // with the right padding.
    grid.startCorner = GridCorner::UpperRight;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Child(panel, "cell" + std::to_string(i), {1, 1}));
    canvas->UpdateCanvas();
    // 390 inner width holds 3 columns; from the upper right, leftwards.
    ExpectRect(WorldRectOf(cells[0]), {100 + 5 + 220, 200 + 300 - 5 - 50, 100, 50}, "first cell");
    ExpectRect(WorldRectOf(cells[2]), {100 + 5, 200 + 300 - 5 - 50, 100, 50}, "third cell");
    ExpectRect(WorldRectOf(cells[3]), {100 + 5 + 220, 200 + 300 - 5 - 110, 100, 50}, "next row");
}

}  // namespace
}  // namespace tt
