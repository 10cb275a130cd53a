/*
 * Checks how pointer events find an object and in what order handlers hear of them. Box places
 * graphics that can be hit, the listeners write what they receive into one shared log, and the
 * tests compare that log with the expected sequence. Press, move and release go to the event
 * system with a pointer id; the raycaster picks the graphic under the point, and the event climbs
 * to the nearest object that handles it. The canvas is updated before a press, so that boxes just
 * placed are found where they were put.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"

#include <string>
#include <vector>

namespace tt {
namespace {

// Writes every event it gets as "<name>.<event>", with "*" when the pointer was dragging.
class Listener : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    Listener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }

protected:
    // The star is taken when the handler runs, so the log also shows on which side of an event the
    // drag flag was set.
    void Note(const char* what, const PointerEventData& d) {
        log_.push_back(name_ + "." + what + (d.dragging ? "*" : ""));
    }
    // Held by reference: the vector must outlive the component, and listeners sharing it give one
    // order across objects.
    std::vector<std::string>& log_;
    std::string name_;
};

// Adds the three drag events to the pointer ones, so one object can be both pressed and dragged; a
// plain Listener leaves drags to a parent.
class DragListener : public Listener, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using Listener::Listener;
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

class UiEventSystem : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        raycaster = &canvasObject->AddComponent<GraphicRaycaster>();
        events = &GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A 100 x 100 graphic centred at canvas point `centre` (canvas space, y up).
    GameObject* Box(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size = {100, 100}) {
        RectTransform& r = Element(name, parent ? parent : canvasObject, {0, 0}, centre, size);
        if (parent) {
            // For a child the centre is an offset from the parent's middle: {-30, 0} inside a box
            // at (200, 200) is canvas point (170, 200). The position is set after the anchors
            // because it is measured from them.
            r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            r.SetAnchoredPosition(centre);
        }
        r.GetGameObject().AddComponent<Graphic>();
        return &r.GetGameObject();
    }
    // Screen pixels (y down) of a canvas point.
    static Vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x, 1280 - canvasPoint.y}; }

    void Tap(Vec2 at, int pointer = 0) {
        canvas->UpdateCanvas();
        events->PointerDown(pointer, Screen(at));
        events->PointerUp(pointer, Screen(at));
    }

    std::vector<std::string> log;
    GraphicRaycaster* raycaster = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(UiEventSystem, ClickNeedsTheReleaseOverThePressedObject) {
    Box("button", nullptr, {200, 200})->AddComponent<Listener>(log, "button");
    Tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"button.down", "button.up", "button.click"}));
    log.clear();
    events->PointerDown(0, Screen({200, 200}));
    events->PointerUp(0, Screen({400, 400}));  // slid off: released elsewhere
    // The pressed object still gets its up although the release happens elsewhere; only the click
    // is withheld.
    EXPECT_EQ(log, (std::vector<std::string>{"button.down", "button.up"}));
    log.clear();
    // The box spans 150 to 250 on both axes: 249.5 is inside, 251 is not.
    Tap({249.5f, 249.5f});  // the edge still counts
    EXPECT_EQ(log.size(), 3u);
    log.clear();
    Tap({251, 200});
    EXPECT_TRUE(log.empty());
}

TEST_F(UiEventSystem, FrontMostTargetWinsAndEventsBubbleToParents) {
    GameObject* back = Box("back", nullptr, {200, 200});
    back->AddComponent<Listener>(log, "back");
    GameObject* front = Box("front", nullptr, {220, 200});
    front->AddComponent<Listener>(log, "front");
    // x 210 lies in both boxes, 150 to 250 and 170 to 270; the one created later is in front.
    Tap({210, 200});
    EXPECT_EQ(log.front(), "front.down");
    log.clear();
    front->GetComponent<Graphic>()->raycastTarget = false;  // decoration only
    Tap({210, 200});
    EXPECT_EQ(log.front(), "back.down");
    log.clear();
    // A child graphic without handlers passes its events to the nearest parent with one.
    Box("icon", back, {-30, 0}, {20, 20});
    Tap({170, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"back.down", "back.up", "back.click"}));
}

TEST_F(UiEventSystem, DragBeyondTheThresholdSetsTheFlagAndTakesTheClick) {
    GameObject* list = Box("list", nullptr, {360, 640}, {400, 600});
    list->AddComponent<DragListener>(log, "list");
    Box("row", list, {0, 0}, {300, 80})->AddComponent<Listener>(log, "row");
    canvas->UpdateCanvas();
    events->PointerDown(0, Screen({360, 640}));
    events->PointerMove(0, Screen({360, 645}));  // 5 pixels: still a tap
    EXPECT_FALSE(events->Pointer(0)->dragging);
    events->PointerMove(0, Screen({360, 660}));  // 20 pixels: a drag
    EXPECT_TRUE(events->Pointer(0)->dragging);
    events->PointerMove(0, Screen({360, 700}));
    events->PointerUp(0, Screen({360, 700}));
    // The list takes the press over once the 20 pixels pass the threshold: begin comes before the
    // flag is set, so it has no star, then the row gets its up early and no click. The move that
    // starts the drag also delivers a drag, hence two for the moves to 660 and 700.
    EXPECT_EQ(log, (std::vector<std::string>{"row.down", "list.begin", "row.up*", "list.drag*", "list.drag*",
                                             "list.end*"}));
}

TEST_F(UiEventSystem, DraggingTheObjectThatWasPressedStillClicksOverIt) {
    Box("slider", nullptr, {360, 640}, {400, 60})->AddComponent<DragListener>(log, "slider");
    canvas->UpdateCanvas();
    events->PointerDown(0, Screen({300, 640}));
    events->PointerMove(0, Screen({350, 640}));
    events->PointerUp(0, Screen({350, 640}));
    // Press and drag belong to the same object, so the press is not taken away: up and click
    // arrive at the release, both with the star, and the end of the drag comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"slider.down", "slider.begin", "slider.drag*", "slider.up*",
                                             "slider.click*", "slider.end*"}));
}

TEST_F(UiEventSystem, GroupsThatDoNotBlockLetThePointerThrough) {
    Box("back", nullptr, {200, 200})->AddComponent<Listener>(log, "back");
    GameObject* overlay = GameObject::Create("overlay", canvasObject);
    overlay->UseTransform<RectTransform>().Stretch();
    auto& group = overlay->AddComponent<CanvasGroup>();
    // The overlay's middle is (360, 640), so the offset puts the tint's centre at (200, 200).
    Box("tint", overlay, {-160, -440}, {300, 300});  // covers the back box
    Tap({200, 200});
    EXPECT_TRUE(log.empty());  // the tint catches it, and nothing there handles it
    group.blocksRaycasts = false;
    Tap({200, 200});
    EXPECT_EQ(log.front(), "back.down");
}

TEST_F(UiEventSystem, LayerMaskLimitsWhatCanBeHit) {
    GameObject* normal = Box("normal", nullptr, {200, 200});
    normal->AddComponent<Listener>(log, "normal");
    GameObject* shown = Box("shown", nullptr, {500, 200});
    shown->AddComponent<Listener>(log, "shown");
    shown->SetLayer(5);
    // A bit mask of layers: bit 5 alone is set, so the box on another layer is not found.
    raycaster->onlyDetectLayer = 1u << 5;  // the tutorial blocks everything it does not show
    Tap({200, 200});
    Tap({500, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"shown.down", "shown.up", "shown.click"}));
    log.clear();
    // A mask of 0 means no limit, not that nothing can be hit.
    raycaster->onlyDetectLayer = 0;
    Tap({200, 200});
    EXPECT_EQ(log.front(), "normal.down");
}

TEST_F(UiEventSystem, MasksClipHits) {
    GameObject* view = Box("view", nullptr, {200, 200}, {100, 100});
    // The mask clips by the view's rectangle even with its graphic switched off as a target.
    view->GetComponent<Graphic>()->raycastTarget = false;
    view->AddComponent<RectMask>();
    // Centre (200, 280), so y 230 to 330, while the view ends at 250: 290 is in the item but
    // clipped, 240 is in both.
    Box("item", view, {0, 80}, {100, 100})->AddComponent<Listener>(log, "item");  // half outside
    Tap({200, 290});
    EXPECT_TRUE(log.empty());
    Tap({200, 240});
    EXPECT_EQ(log.front(), "item.down");
}

TEST_F(UiEventSystem, PressedObjectDestroyedBeforeTheReleaseGetsNothing) {
    GameObject* button = Box("button", nullptr, {200, 200});
    button->AddComponent<Listener>(log, "button");
    canvas->UpdateCanvas();
    events->PointerDown(0, Screen({200, 200}));
    GameObject::Destroy(button);
    // Destroy takes effect late, so a frame has to pass before the release really meets a pressed
    // object that is gone.
    Frame();  // gone at the end of the frame
    events->PointerUp(0, Screen({200, 200}));
    EXPECT_EQ(log, (std::vector<std::string>{"button.down"}));
}

TEST_F(UiEventSystem, FingersAndMouseArePointersOfTheirOwn) {
    Box("a", nullptr, {200, 200})->AddComponent<Listener>(log, "a");
    Box("b", nullptr, {500, 200})->AddComponent<Listener>(log, "b");
    canvas->UpdateCanvas();
    events->PointerDown(0, Screen({200, 200}));
    events->PointerDown(1, Screen({500, 200}));
    events->PointerUp(0, Screen({200, 200}));
    // The mouse presses b while finger 1 still holds it. Each pointer keeps its own pressed
    // object, so b gets two downs and, later, an up and a click for each of them.
    events->PointerDown(PointerEventData::kMousePointerId, Screen({500, 200}));
    events->PointerUp(1, Screen({500, 200}));
    events->PointerUp(PointerEventData::kMousePointerId, Screen({500, 200}));
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "b.down", "a.up", "a.click", "b.down", "b.up",
                                             "b.click", "b.up", "b.click"}));
}

}  // namespace
}  // namespace tt
