#include "UiFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"

#include <set>

namespace tt {
namespace {

class UiScrollList : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvasObject->AddComponent<GraphicRaycaster>();
        events = &GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // A 400 x 500 view whose top edge is at y 1000; the content hangs from its top.
        RectTransform& view = Element("view", canvasObject, {0, 0}, {360, 750}, {400, 500});
        view.GetGameObject().AddComponent<Graphic>();
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        RectTransform& content = Element("content", &view.GetGameObject(), {0, 1}, {0, 0}, {0, 0});
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 2000});
        content.SetAnchoredPosition({0, 0});
        scroll->content = &content;
        canvas->UpdateCanvas();
    }
    static Vec2 Screen(Vec2 p) { return {p.x, 1280 - p.y}; }
    float ContentY() const { return scroll->content->AnchoredPosition().y; }

    EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollList, DragMovesContentAndTheFlingSlowsDown) {
    events->PointerDown(0, Screen({360, 700}));
    for (int i = 1; i <= 10; ++i) {
        events->PointerMove(0, Screen({360, 700 + 20.0f * static_cast<float>(i)}));
        scroll->Step(0.016f);
    }
    EXPECT_FLOAT_EQ(ContentY(), 180);  // follows the finger from where the drag began (20 in)
    events->PointerUp(0, Screen({360, 900}));
    const float fling = scroll->Velocity().y;
    EXPECT_GT(fling, 500);  // ~1250 units/s of finger speed, smoothed
    float last = ContentY();
    float lastSpeed = fling;
    for (int i = 0; i < 30; ++i) {
        scroll->Step(0.016f);
        EXPECT_GT(ContentY(), last);
        EXPECT_LT(scroll->Velocity().y, lastSpeed);
        last = ContentY();
        lastSpeed = scroll->Velocity().y;
    }
    for (int i = 0; i < 600; ++i) scroll->Step(0.016f);
    EXPECT_EQ(scroll->Velocity().y, 0);  // it comes to rest
    EXPECT_LE(ContentY(), 1500);         // never past the end for good
}

TEST_F(UiScrollList, PulledPastTheEdgeItResistsAndSpringsBack) {
    events->PointerDown(0, Screen({360, 700}));
    events->PointerMove(0, Screen({360, 690}));  // the drag begins
    events->PointerMove(0, Screen({360, 590}));  // pull down at the top: 100 past the edge
    scroll->Step(0.016f);
    const float pulled = ContentY();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);  // the rubber band gives less than the finger moved
    events->PointerUp(0, Screen({360, 590}));
    for (int i = 0; i < 120; ++i) scroll->Step(0.016f);
    EXPECT_NEAR(ContentY(), 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    events->PointerDown(0, Screen({360, 700}));
    events->PointerMove(0, Screen({360, 690}));
    events->PointerMove(0, Screen({360, 590}));
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    events->PointerUp(0, Screen({360, 590}));
}

TEST_F(UiScrollList, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ContentY(), 1500);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 750);
}

// Makes rows on demand and counts them; returned rows are kept for reuse.
class CountingSource : public IListItemSource, public IListDataSource {
public:
    explicit CountingSource(GameObject* parent) : parent_(parent) {}
    GameObject* GetItem(int) override {
        if (!free.empty()) {
            GameObject* o = free.back();
            free.pop_back();
            return o;
        }
        ++made;
        return GameObject::Create("row", parent_);
    }
    void ReturnItem(GameObject* item) override {
        item->SetActive(false);
        free.push_back(item);
        ++returned;
    }
    void ProvideData(GameObject* item, int index) override { item->SetName("row " + std::to_string(index)); }
    std::vector<GameObject*> free;
    int made = 0, returned = 0;

private:
    GameObject* parent_;
};

TEST_F(UiScrollList, RecyclingListKeepsAScreenfulOfRowsForAThousand) {
    auto& list = scroll->GetGameObject().AddComponent<RecyclingList>();
    CountingSource source(&scroll->content->GetGameObject());
    list.itemSource = &source;
    list.dataSource = &source;
    list.itemSize = 100;
    list.spacing = 10;
    list.totalCount = 1000;
    list.RefillCells(0);
    EXPECT_FLOAT_EQ(scroll->content->Size().y, 1000 * 100 + 999 * 10);
    // 500 units of view show rows 0..4 (the fifth partly), plus one more below.
    std::set<int> expected{0, 1, 2, 3, 4, 5};
    std::set<int> shown;
    for (const auto& [i, row] : list.Cells()) shown.insert(i);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(list.Cells().at(3)->Name(), "row 3");
    const RectTransform& third = dynamic_cast<RectTransform&>(list.Cells().at(3)->GetTransform());
    ExpectRect(third.WorldRect(), {160, 1000 - 330 - 100, 400, 100}, "row 3");

    // Scroll through the whole list a screen at a time: rows are reused, never made anew.
    for (float y = 0; y <= 109490; y += 450) {
        scroll->content->SetAnchoredPosition({0, y});
        list.Sync();
        for (const auto& [i, row] : list.Cells()) EXPECT_EQ(row->Name(), "row " + std::to_string(i));
    }
    EXPECT_LE(source.made, 8);
    EXPECT_GT(source.returned, 900);
    list.ScrollToCell(999);
    EXPECT_TRUE(list.Cells().count(999));
    EXPECT_FALSE(list.Cells().count(990));

    // Starting the list at a row puts that row at the top.
    list.RefillCells(500);
    EXPECT_FLOAT_EQ(ContentY(), 500 * 110);
    EXPECT_EQ(list.Cells().begin()->first, 499);  // one spare row above

    list.SetTotalCount(3);
    for (const auto& [i, row] : list.Cells()) EXPECT_LT(i, 3);
}

}  // namespace
}  // namespace tt
