/*
 * Drives buttons, toggles and a slider with pointer events, as a finger would, and checks their
 * state, tint, size and events. The set-up adds a raycaster to the canvas and creates an event
 * system; Widget gives a control an image that can be hit, and Tap presses and releases at one
 * point. Positions are canvas units with y up, while the event system takes pixels with y down on
 * a screen 1280 high. Animated effects need Frame to pass time, and the canvas is updated before a
 * press so that hits meet the current layout.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tt {
namespace {

class UiControls : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvasObject->AddComponent<GraphicRaycaster>();
        events = &GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // A control's object: an image centred at `centre` (canvas space).
    GameObject* Widget(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        RectTransform& r = Element(name, parent ? parent : canvasObject, {0, 0}, centre, size);
        r.GetGameObject().AddComponent<Image>();
        return &r.GetGameObject();
    }
    void Tap(Vec2 at) {
        canvas->UpdateCanvas();
        events->PointerDown(0, {at.x, 1280 - at.y});
        events->PointerUp(0, {at.x, 1280 - at.y});
    }
    EventSystem* events = nullptr;
};

TEST_F(UiControls, ButtonClicksOnlyWhileInteractable) {
    GameObject* panel = GameObject::Create("panel", canvasObject);
    // Stretched over the canvas, so the corner its children are placed from is the canvas corner
    // and the same numbers serve for Tap.
    panel->UseTransform<RectTransform>().Stretch();
    auto& group = panel->AddComponent<CanvasGroup>();
    GameObject* object = Widget("play", {200, 200}, {160, 80}, panel);
    auto& button = object->AddComponent<Button>();
    // No fade, so the tint can be compared right after the state changes, without frames in
    // between.
    button.colors.fadeDuration = 0;
    int clicks = 0;
    ConnectionSet connections;
    connections.Add(button.onClick.Subscribe([&] { ++clicks; }));
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(object->GetComponent<Image>()->tint, button.colors.disabled);
    button.SetInteractable(true);
    group.interactable = false;  // the whole panel is off
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    // The button's own flag is on again; the group above it alone makes it refuse.
    EXPECT_FALSE(button.IsInteractable());
    group.interactable = true;
    button.Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiControls, PressedButtonTintsAndShrinksThenComesBack) {
    GameObject* object = Widget("play", {200, 200}, {160, 80});
    auto& button = object->AddComponent<Button>();
    button.pressScale = 0.9f;
    button.colors.fadeDuration = 0;
    canvas->UpdateCanvas();
    // Canvas point (200, 200) in pixels: 1280 - 200 = 1080.
    events->PointerDown(0, {200, 1080});
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(object->GetComponent<Image>()->tint, button.colors.pressed);
    Frame(10);  // 160 ms of 16 ms frames: the 80 ms shrink is over
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.9f);
    events->PointerUp(0, {200, 1080});
    Frame(10);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(object->GetComponent<Image>()->tint, button.colors.normal);
}

TEST_F(UiControls, ToggleGroupKeepsExactlyOneOn) {
    GameObject* groupObject = GameObject::Create("tabs", canvasObject);
    groupObject->UseTransform<RectTransform>().Stretch();
    auto& group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    ConnectionSet connections;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = Widget("tab" + std::to_string(i), {100.0f + 200 * static_cast<float>(i), 100},
                               {150, 60}, groupObject);
        Toggle& t = o->AddComponent<Toggle>();
        t.SetGroup(&group);
        connections.Add(
            t.onValueChanged.Subscribe([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; }));
        toggles.push_back(&t);
    }
    Frame();  // the group settles once every toggle has joined: one must be on, so the first
    EXPECT_TRUE(toggles[0]->IsOn());
    Tap({300, 100});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // Tab 0 was switched on by the group and off by the tap, yet reports once; tab 1 reports its
    // switching on, and tab 2 never changed.
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    Tap({300, 100});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    group.allowSwitchOff = true;
    Tap({300, 100});
    EXPECT_FALSE(group.AnyTogglesOn());

    // A toggle that joins switched on wins over the one that was on.
    GameObject* late = Widget("tab3", {700, 100}, {20, 20}, groupObject);
    Toggle& lateToggle = late->AddComponent<Toggle>();
    // Switched on before joining, since its state at the moment of SetGroup is what counts here;
    // the result is checked without a frame in between.
    lateToggle.SetStartOn(true);
    lateToggle.SetGroup(&group);
    EXPECT_EQ(group.ActiveToggle(), &lateToggle);

    GameObject* lone = Widget("sound", {600, 600}, {60, 60});
    Toggle& sound = lone->AddComponent<Toggle>();
    Tap({600, 600});
    Tap({600, 600});
    Tap({600, 600});
    // Without a group each tap flips it: on, off, on.
    EXPECT_TRUE(sound.IsOn());
}

TEST_F(UiControls, SliderFollowsThePointerWithinItsArea) {
    GameObject* object = Widget("volume", {360, 300}, {400, 40});
    auto& slider = object->AddComponent<Slider>();
    RectTransform& area = Element("area", object, {0, 0}, {0, 0}, {0, 0});
    area.SetAnchors({0, 0}, {1, 1});
    // With anchors on the parent's edges the size is the parent's plus this delta: 400 - 40 = 360
    // wide, still centred on x 360.
    area.SetSizeDelta({-40, 0});  // 20 units of margin on each side: the handle's half width
    RectTransform& handle = Element("handle", &area.GetGameObject(), {0, 0}, {0, 0}, {40, 0});
    RectTransform& fill = Element("fill", object, {0, 0}, {0, 0}, {0, 0});
    slider.handleRect = &handle;
    slider.fillRect = &fill;
    slider.minValue = 0;
    slider.maxValue = 10;
    float reported = -1;
    ConnectionSet connections;
    connections.Add(slider.onValueChanged.Subscribe([&](float v) { reported = v; }));
    canvas->UpdateCanvas();
    // The area runs from x 180 to 540.
    events->PointerDown(0, {270, 980});
    // (270 - 180) / 360 is 0.25 of the range 0 to 10.
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_FLOAT_EQ(reported, 2.5f);
    events->PointerMove(0, {450, 980});  // drags from the first move
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    // Centre 450, half width 20. The handle was made 0 high, so its height of 40 comes from the
    // area.
    ExpectRect(handle.WorldRect(), {450 - 20, 280, 40, 40}, "handle under the finger");
    events->PointerMove(0, {700, 980});
    // 700 lies beyond the right end at 540, so the value stops at the maximum.
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    events->PointerUp(0, {700, 980});
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1);

    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    EXPECT_FLOAT_EQ(reported, 10);  // no event without notify
    slider.direction = Slider::Direction::RightToLeft;
    slider.SetValue(2);
    // 2 of 10 is 0.2 of 360, so 72 units, measured from the right end at 540; the centre is 468.
    ExpectRect(handle.WorldRect(), {540 - 72 - 20, 280, 40, 40}, "mirrored");
}

}  // namespace
}  // namespace tt
