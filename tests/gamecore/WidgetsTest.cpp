// The game's widgets: the bouncing button and its state switches, the sprite group's alpha and
// order, linked objects, the build-time remover, and the safe-area kinds with their offsets.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/Text.h"
#include "gamecore/ui/CustomButton.h"
#include "gamecore/ui/SafeArea.h"
#include "gamecore/ui/SceneLinks.h"
#include "gamecore/ui/ScreenScaler.h"
#include "gamecore/ui/SpriteGroup.h"

namespace tt {
namespace {

// Gives each test an empty scene, a 720 x 1280 screen without cut-outs and frames of a fixed 16
// ms, so a number of frames stands for an exact length of animation.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tweens are stopped before the scene is reset, so that none is left working on an object
        // the reset removes.
        TweenManager::Instance().KillAll();
        SceneManager::Reset();
        Time::Reset();
        Time::SetFixedStep(16);
        Canvas::SetScreen({720, 1280});
        Canvas::SetSafeArea({0, 0, 720, 1280});
    }
    void TearDown() override {
        TweenManager::Instance().KillAll();
        SceneManager::Reset();
        Canvas::SetSafeArea({0, 0, 720, 1280});
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) World::RunFrame(16);
    }
    // The transform is made a RectTransform before the button is added, and one frame runs so that
    // the tests start from a button that has already been through a frame.
    CustomButton& MakeButton() {
        GameObject* object = GameObject::Create("Button");
        object->UseTransform<RectTransform>();
        auto& button = object->AddComponent<CustomButton>();
        Frame();
        return button;
    }

    PointerEventData pointer;
};

TEST_F(WidgetsTest, ABouncingButtonShrinksWhileHeldAndThePressComesWhenTheShrinkEnds) {
    CustomButton& button = MakeButton();
    int clicks = 0;
    const ScopedConnection counting = button.onClick.Subscribe([&] { ++clicks; });
    button.OnPointerDown(pointer);
    EXPECT_FALSE(button.IsPressed()) << "the press waits for the shrink";
    // Nine frames are 144 ms, enough for the shrink to end; only then does the button count as
    // pressed.
    Frame(9);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-3f);
    // Released: it snaps back at once and the release reaches the button after the bounce.
    button.OnPointerUp(pointer);
    // The scale is back without a frame in between, while the pressed state is checked only after
    // another 144 ms.
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.0f);
    Frame(9);
    EXPECT_FALSE(button.IsPressed());
    button.OnPointerClick(pointer);
    // Pressing and releasing raise no click of their own; the single one comes from
    // OnPointerClick.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ANonInteractableBouncingButtonSwallowsThePressUntilItIsInteractableAgain) {
    CustomButton& button = MakeButton();
    int clicks = 0;
    const ScopedConnection counting = button.onClick.Subscribe([&] { ++clicks; });
    button.SetInteractable(false);
    Frame();
    button.OnPointerDown(pointer);
    Frame(9);
    // The lock set by the refused press outlasts the nine frames, and no pointer release is sent;
    // it is making the button interactable that lifts it.
    EXPECT_TRUE(button.IsLockBounce());
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.0f) << "no bounce";
    button.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    Frame();
    EXPECT_FALSE(button.IsLockBounce());
}

TEST_F(WidgetsTest, AButtonClickableAlwaysRaisesItsClickWhileNotInteractable) {
    CustomButton& button = MakeButton();
    // This flag lifts both effects of being non-interactable seen in the test before: the bounce
    // runs down to 0.9 and the click gets through.
    button.isClickableAlways = true;
    int clicks = 0;
    const ScopedConnection counting = button.onClick.Subscribe([&] { ++clicks; });
    button.SetInteractable(false);
    Frame();
    button.OnPointerDown(pointer);
    Frame(9);
    EXPECT_FALSE(button.IsLockBounce()) << "it still bounces";
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-3f);
    button.OnPointerClick(pointer);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TheButtonsStateShowsOnItsTextAndObjects) {
    CustomButton& button = MakeButton();
    GameObject* label = GameObject::Create("Label", &button.GetGameObject());
    label->UseTransform<RectTransform>();
    Text& text = label->AddComponent<Text>();
    GameObject* on = GameObject::Create("On", &button.GetGameObject());
    GameObject* off = GameObject::Create("Off", &button.GetGameObject());
    button.innerText = &text;
    // Each switch enables one kind of change, so all four are needed for the colour, outline,
    // style and objects to follow the state.
    button.isSwitchColorText = button.isSwitchMaterialText = button.isSwitchStyle = button.isSwitchObjects =
        true;
    button.normColorText = {255, 255, 255, 255};
    button.disableColorText = {90, 90, 90, 255};
    button.disableMaterialText.outlineWidth = 3;
    // Styles are found by name: normStyle and disableStyle below must match an entry here, and the
    // entry brings the font and its size.
    button.styles = {{"big", "NotoSans-Bold", 40}, {"small", "", 24}};
    button.normStyle = "big";
    button.disableStyle = "small";
    button.objectsNorm = {on};
    button.objectsDisable = {off};

    // Goes to the disabled state first and then back, so both sets of values are seen to be
    // applied over the other.
    button.SetInteractable(false);
    Frame();
    EXPECT_EQ(text.color, (Color{90, 90, 90, 255}));
    EXPECT_FLOAT_EQ(text.outlineWidth, 3);
    EXPECT_EQ(text.fontSize, 24);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    button.SetInteractable(true);
    Frame();
    EXPECT_EQ(text.color, (Color{255, 255, 255, 255}));
    // No outline was set for the normal state, so the 3 of the disabled one has to be cleared and
    // not just left.
    EXPECT_FLOAT_EQ(text.outlineWidth, 0);
    EXPECT_EQ(text.fontSize, 40);
    EXPECT_EQ(text.font, "NotoSans-Bold");
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    button.UpdateInnerTextString("Play");
    EXPECT_EQ(text.GetText(), "Play");
}

TEST_F(WidgetsTest, ASpriteGroupFadesItsSpritesTogetherAndPutsTheirOrderBack) {
    GameObject* root = GameObject::Create("Piece");
    // Built while inactive, so the group first wakes with both sprites in place and its alpha
    // already at 0.5.
    root->SetActive(false);
    auto& a = root->AddComponent<SpriteRenderer>();
    a.SetColor({255, 255, 255, 255});
    a.SetSortingOrder(3);
    GameObject* child = GameObject::Create("Shadow", root);
    auto& b = child->AddComponent<SpriteRenderer>();
    b.SetColor({0, 0, 0, 128});
    b.SetSortingOrder(7);
    auto& group = root->AddComponent<SpriteGroup>();
    group.alpha = 0.5f;
    root->SetActive(true);
    ASSERT_EQ(group.sprites.size(), 2u);
    // 255 x 0.5 = 127.5 rounds up to 128, and the child's 128 x 0.5 is 64. Each sprite keeps its
    // own alpha as the base, so a shadow stays fainter than its piece.
    EXPECT_EQ(a.GetColor().a, 128);
    EXPECT_EQ(b.GetColor().a, 64) << "its own alpha times the group's";

    group.ChangeOrderInLayer(20);
    EXPECT_EQ(a.SortingOrder(), 20);
    EXPECT_EQ(b.SortingOrder(), 20);
    // 0 is not an order here but the request to restore: the sprites return to their own 3 and 7,
    // which the 20 had overwritten.
    group.ChangeOrderInLayer(0);
    EXPECT_EQ(a.SortingOrder(), 3);
    EXPECT_EQ(b.SortingOrder(), 7);

    int done = 0;
    // The arguments are the duration, the target alpha and the completion. A target equal to the
    // present alpha starts no tween and leaves the completion uncalled, so a caller must not wait
    // for it.
    EXPECT_FALSE(group.AnimateChange(0.2f, 0.5f, [&] { ++done; }).IsActive()) << "already there";
    // A duration of 0 sets the alpha at once, again without a tween or a completion.
    EXPECT_FALSE(group.AnimateChange(0, 1.0f, [&] { ++done; }).IsActive());
    EXPECT_EQ(a.GetColor().a, 255);
    EXPECT_EQ(done, 0) << "no completion without a fade";
    const Tween fade = group.AnimateChange(0.2f, 0.0f, [&] { ++done; });
    EXPECT_TRUE(fade.IsActive());
    // Twenty frames are 320 ms, longer than the fade of 0.2 s, so the completion must have come
    // exactly once.
    Frame(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a.GetColor().a, 0);
    EXPECT_EQ(b.GetColor().a, 0);
}

TEST_F(WidgetsTest, LinkedObjectsFollowTheirOwnerButNotItsParent) {
    GameObject* parent = GameObject::Create("Panel");
    GameObject* owner = GameObject::Create("Owner", parent);
    GameObject* linked = GameObject::Create("Linked");
    linked->SetActive(false);
    // The owner is switched off before the component is added, so that its list is filled by the
    // time it is switched on. The null entry has to be skipped.
    owner->SetActive(false);
    owner->AddComponent<MultiObject>().linkedObjects = {linked, nullptr};
    owner->SetActive(true);
    EXPECT_TRUE(linked->ActiveSelf());
    // This makes the owner inactive only through its parent; its own switch stays on, and that is
    // what the linked object follows.
    parent->SetActive(false);
    EXPECT_TRUE(linked->ActiveSelf()) << "only hidden by a parent";
    parent->SetActive(true);
    owner->SetActive(false);
    EXPECT_FALSE(linked->ActiveSelf());
}

TEST_F(WidgetsTest, TheBuildTimeRemoverGoesWhenItWakes) {
    GameObject* object = GameObject::Create("Thing");
    object->AddComponent<RemoveComponentsAfterBuild>();
    Frame();
    // Only the component is gone; the object itself stays and can still be asked.
    EXPECT_EQ(object->GetComponent<RemoveComponentsAfterBuild>(), nullptr);
}

TEST(SafeAreaSides, TheMaskGivesTheIndicesOfItsSides) {
    const struct {
        int mask;
        std::vector<int> sides;
    } cases[] = {{0, {}}, {1, {0}}, {0b1010, {1, 3}}, {0b1111, {0, 1, 2, 3}}, {0b110000, {}}, {0b10001, {0}}};
    for (const auto& c : cases) EXPECT_EQ(EnumExtension::ReturnSelectedElements(c.mask), c.sides) << c.mask;
}

TEST(SafeAreaOffsetsTable, OffsetsFollowTheSafeAreaAndThePercent) {
    // The wanted offsets are listed as bottom, top, left, right. In the second case the bottom is
    // 30 / 1.5 = 20 and the top (1920 - 30 - 1800) / 1.5 = 60. With a percent the bottom is 20 x
    // (1 - factor x percent), and the top fits (80 - bottom) x (1 - factor x percent): (80 - 10) x
    // 0.5 = 35 and (80 - 30) x 1.5 = 75.
    const struct {
        Rect safe;    // pixels
        Vec2 canvas;  // units, at 1.5 pixels a unit
        float factor, percent;
        SafeAreaOffsets want;
    } cases[] = {
        // The whole screen: nothing to move.
        {{0, 0, 1080, 1920}, {720, 1280}, 1, 0, {0, 0, 0, 0}},
        // A notch of 90 pixels at the top and a bar of 30 at the bottom.
        {{0, 30, 1080, 1800}, {720, 1280}, 1, 0, {20, 60, 0, 0}},
        // Half of it kept, or half as much again when negative (the top counts the bottom's share).
        {{0, 30, 1080, 1800}, {720, 1280}, 1, 0.5f, {10, 35, 0, 0}},
        {{0, 30, 1080, 1800}, {720, 1280}, -1, 0.5f, {30, 75, 0, 0}},
        // Cut-outs at the sides (landscape).
        {{60, 0, 1800, 1080}, {1280, 720}, 1, 0, {0, 0, 40, 40}},
    };
    for (const auto& c : cases) {
        const SafeAreaOffsets got = SafeAreaOffsets::Compute(c.safe, 1.5f, c.canvas, c.factor, c.percent);
        const std::string label =
            fmt::format("safe ({}, {}) percent {} factor {}", c.safe.x, c.safe.y, c.percent, c.factor);
        EXPECT_NEAR(got.bottom, c.want.bottom, 1e-3f) << label;
        EXPECT_NEAR(got.top, c.want.top, 1e-3f) << label;
        EXPECT_NEAR(got.left, c.want.left, 1e-3f) << label;
        EXPECT_NEAR(got.right, c.want.right, 1e-3f) << label;
    }
}

// A screen classified and laid out as the game's: a canvas of 720 x 1280 units (by height on a wide
// screen) with the screen scaler on it, and one stretched rectangle for each interface kind.
class SafeAreaKindsTest : public WidgetsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the scene, which would take the canvas
        // with it.
        WidgetsTest::SetUp();
        canvasObject = GameObject::Create("Canvas");
        // Stays inactive until each test switches it on, so the scaler's links and the settings of
        // the kinds are in place before they wake.
        canvasObject->SetActive(false);
        canvasObject->UseTransform<RectTransform>();
        auto& canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        auto& scaler = canvasObject->AddComponent<ScreenScaler>();
        scaler.canvas = &canvas;
        scaler.scalers = {canvasObject->GetComponent<CanvasScaler>()};
    }
    // Fills the canvas with all offsets at zero, so any offset read later is what a safe-area
    // component has put there.
    GameObject* Stretched(const std::string& name) {
        GameObject* object = GameObject::Create(name, canvasObject);
        RectTransform& rect = object->UseTransform<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        return object;
    }
    // The cast is not checked at run time: it holds only for objects given a RectTransform, as
    // Stretched does.
    static RectTransform& RectOf(GameObject* object) {
        return static_cast<RectTransform&>(object->GetTransform());
    }
    // One bit for each of the four sides, in the mask form that the position fields take.
    static constexpr int kAllSides = 0b1111;

    // Belongs to the scene, so it is valid only until TearDown resets the scene.
    GameObject* canvasObject = nullptr;
};

TEST_F(SafeAreaKindsTest, EachKindFollowsTheSafeAreaAndTheWindowsShapeAndTakesBackWhatItMoved) {
    GameObject* anchor = Stretched("Anchor");
    GameObject* minMax = Stretched("MinMax");
    GameObject* size = Stretched("Size");
    GameObject* layout = Stretched("Layout");
    auto& group = layout->AddComponent<VerticalLayoutGroup>();
    group.padding = {5, 5, 5, 5};  // the template's own, kept under the offsets
    anchor->AddComponent<SafeAreaAnchorOffset>().position = kAllSides;
    minMax->AddComponent<SafeAreaMinMaxOffset>().position = kAllSides;
    size->AddComponent<SafeAreaSizeDelta>().position = kAllSides;
    layout->AddComponent<SafeAreaLayout>().position = kAllSides;
    auto& awake = Stretched("Awake")->AddComponent<SafeAreaMinMaxOffset>();
    // This one also calculates as it wakes, but it is checked on each step like the others and so
    // must keep following the window.
    awake.isAwakeCalculate = true;
    // Despite its name the field is a mask of sides; a single enumerator selects just that one.
    awake.position = static_cast<int>(SafeAreaPosition::Top);

    // One after the other on the same objects, as a window is resized or a notch comes and goes.
    const struct {
        const char* what;
        Vec2 screen;           // pixels
        Rect safe;             // pixels, origin bottom-left
        SafeAreaOffsets want;  // canvas units
    } steps[] = {
        {"the whole phone", {720, 1280}, {0, 0, 720, 1280}, {0, 0, 0, 0}},
        {"a notch of 60 and a bar of 20", {720, 1280}, {0, 20, 720, 1200}, {20, 60, 0, 0}},
        {"a notch of 90 and a bar of 60", {720, 1280}, {0, 60, 720, 1130}, {60, 90, 0, 0}},
        {"the same at 1.5 pixels a unit", {1080, 1920}, {0, 90, 1080, 1695}, {60, 90, 0, 0}},
        // Wide: laid out by height, 0.5625 pixels a unit; cut-outs of 90 and 45 pixels at the sides.
        {"landscape", {1280, 720}, {90, 0, 1145, 720}, {0, 0, 160, 80}},
        {"back to the whole phone", {720, 1280}, {0, 0, 720, 1280}, {0, 0, 0, 0}},
    };
    canvasObject->SetActive(true);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Canvas::SetScreen(step.screen);
        Canvas::SetSafeArea(step.safe);
        // Two frames run before reading, so that the new screen has gone through the scaler as
        // well as the kinds.
        Frame(2);
        const SafeAreaOffsets& o = step.want;
        // Moving the anchor by opposite sides partly cancels out: in landscape x becomes 160 - 80
        // = 80, and with the notch of 60 and the bar of 20 y becomes 20 - 60 = -40.
        EXPECT_NEAR(RectOf(anchor).AnchoredPosition().x, o.left - o.right, 1e-3f);
        EXPECT_NEAR(RectOf(anchor).AnchoredPosition().y, o.bottom - o.top, 1e-3f);
        EXPECT_NEAR(RectOf(minMax).OffsetMin().x, o.left, 1e-3f);
        EXPECT_NEAR(RectOf(minMax).OffsetMin().y, o.bottom, 1e-3f);
        // The maximum corner moves inwards, so the right and top offsets count as negative.
        EXPECT_NEAR(RectOf(minMax).OffsetMax().x, -o.right, 1e-3f);
        EXPECT_NEAR(RectOf(minMax).OffsetMax().y, -o.top, 1e-3f);
        // On a stretched rectangle a negative size delta is how much smaller it is than its
        // parent: landscape gives -(160 + 80) = -240.
        EXPECT_NEAR(RectOf(size).SizeDelta().x, -(o.left + o.right), 1e-3f);
        EXPECT_NEAR(RectOf(size).SizeDelta().y, -(o.bottom + o.top), 1e-3f);
        // Padding grows by whole units only, on top of the template's 5, so the landscape left
        // side is 5 + 160 = 165. Because the steps share one group, adding without taking back the
        // last offset would pile up.
        EXPECT_FLOAT_EQ(group.padding.left, 5 + std::trunc(o.left));
        EXPECT_FLOAT_EQ(group.padding.right, 5 + std::trunc(o.right));
        EXPECT_FLOAT_EQ(group.padding.top, 5 + std::trunc(o.top));
        EXPECT_FLOAT_EQ(group.padding.bottom, 5 + std::trunc(o.bottom));
        EXPECT_NEAR(RectOf(&awake.GetGameObject()).OffsetMax().y, -o.top, 1e-3f);
        EXPECT_NEAR(RectOf(&awake.GetGameObject()).OffsetMin().y, 0, 1e-3f) << "the top only";
    }
}

TEST_F(SafeAreaKindsTest, OneCalculatedByHandMovesOnlyWhenAskedAndNeverTwice) {
    auto& manual = Stretched("Manual")->AddComponent<SafeAreaMinMaxOffset>();
    manual.isCalculateManual = true;
    manual.position = static_cast<int>(SafeAreaPosition::Bottom);
    Canvas::SetSafeArea({0, 20, 720, 1260});
    canvasObject->SetActive(true);
    Frame(2);
    RectTransform& rect = RectOf(&manual.GetGameObject());
    // The safe area already leaves 20 at the bottom, but with the manual flag neither waking nor
    // running frames applies it.
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 0);
    manual.CalculateOffset();
    // The second call must leave 20 and not 40: each calculation replaces the earlier offset.
    manual.CalculateOffset();
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 20);
    Canvas::SetSafeArea({0, 50, 720, 1230});
    Frame(2);
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 20) << "follows only when asked";
    manual.CalculateOffset();
    // Likewise 50 and not 20 + 50 = 70.
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 50);
}

TEST_F(SafeAreaKindsTest, WorldKindsFollowHowMuchWiderTheScreenIsThanTheDesign) {
    GameObject* moved = GameObject::Create("Moved");
    // Both objects stay inactive until the canvas is running on the design's screen, so that their
    // start values are set before they wake. They are not children of the canvas and are moved in
    // world space.
    moved->SetActive(false);
    moved->GetTransform().SetWorldPosition({3, 100});
    auto& position = moved->AddComponent<WorldPositionSafeArea>();
    position.position = static_cast<int>(SafeAreaPosition::Top);
    position.multiplyPhone = 0.5f;
    GameObject* scaled = GameObject::Create("Scaled");
    scaled->SetActive(false);
    scaled->GetTransform().SetLocalScale({2, 1});
    scaled->AddComponent<WorldScaleSafeArea>();
    // For the tablet r = 64 / 27, about 2.370, so y is 100 + 100 x (1 - 2.370), about -37.0. For
    // the long phone r is about 0.8205, so y is 100 + 100 x 0.1795 x 0.5, about 109.0.
    // multiplyPhone takes part only in the second, narrower case.
    const struct {
        const char* what;
        Vec2 screen;
        float ratio;  // canvas aspect / design aspect
        float y;      // of the moved object
    } steps[] = {
        {"the design", {720, 1280}, 1, 100},
        // A tablet by height: 1280 x 960 units, r = (4/3) / (9/16); up by y (1 - r) x multiply.
        {"a tablet", {1280, 960}, 64.0f / 27, 100 + 100 * (1 - 64.0f / 27)},
        // A long phone by width: 720 x 1560 units, r = 0.4615 / 0.5625; down by y (r - 1) x 0.5.
        {"a long phone",
         {720, 1560},
         (720.0f / 1560) / 0.5625f,
         100 - 100 * ((720.0f / 1560) / 0.5625f - 1) * 0.5f},
        {"the design again", {720, 1280}, 1, 100},
    };
    // The canvas is switched on ahead of the two objects, since the ratio they follow is that of
    // the canvas.
    canvasObject->SetActive(true);
    Canvas::SetScreen(steps[0].screen);
    moved->SetActive(true);
    scaled->SetActive(true);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Canvas::SetScreen(step.screen);
        Frame(2);
        EXPECT_NEAR(moved->GetTransform().WorldPosition().y, step.y, 1e-3f);
        EXPECT_FLOAT_EQ(moved->GetTransform().WorldPosition().x, 3);
        // Both axes are multiplied by the ratio, so the object keeps its own 2 to 1 shape: the
        // tablet gives about 4.741 by 2.370. Returning to the design has to give 2 by 1 again,
        // which fails if a step multiplies the scale left by the one before.
        EXPECT_NEAR(scaled->GetTransform().LocalScale().x, 2 * step.ratio, 1e-4f);
        EXPECT_NEAR(scaled->GetTransform().LocalScale().y, step.ratio, 1e-4f);
    }
}

}  // namespace
}  // namespace tt
