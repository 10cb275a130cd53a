// The game's widgets: the bouncing button and its state switches, the sprite group's alpha and
// order, linked objects, the build-time remover, and the safe-area kinds with their offsets.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/Text.h"
#include "gamecore/ui/CustomButton.h"
#include "gamecore/ui/SafeArea.h"
#include "gamecore/ui/SceneLinks.h"
#include "gamecore/ui/SpriteGroup.h"

namespace tt {
namespace {

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Get().KillAll();
        SceneManager::Reset();
        Time::Reset();
        Time::SetFixedStep(16);
        Canvas::SetScreen({720, 1280});
        Canvas::SetSafeArea({0, 0, 720, 1280});
    }
    void TearDown() override {
        TweenManager::Get().KillAll();
        SceneManager::Reset();
        Canvas::SetSafeArea({0, 0, 720, 1280});
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) World::RunFrame(16);
    }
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
    Frame(9);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-3f);
    // Released: it snaps back at once and the release reaches the button after the bounce.
    button.OnPointerUp(pointer);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.0f);
    Frame(9);
    EXPECT_FALSE(button.IsPressed());
    button.OnPointerClick(pointer);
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
    button.isSwitchColorText = button.isSwitchMaterialText = button.isSwitchStyle = button.isSwitchObjects =
        true;
    button.normColorText = {255, 255, 255, 255};
    button.disableColorText = {90, 90, 90, 255};
    button.disableMaterialText.outlineWidth = 3;
    button.styles = {{"big", "NotoSans-Bold", 40}, {"small", "", 24}};
    button.normStyle = "big";
    button.disableStyle = "small";
    button.objectsNorm = {on};
    button.objectsDisable = {off};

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
    EXPECT_EQ(a.GetColor().a, 128);
    EXPECT_EQ(b.GetColor().a, 64) << "its own alpha times the group's";

    group.ChangeOrderInLayer(20);
    EXPECT_EQ(a.SortingOrder(), 20);
    EXPECT_EQ(b.SortingOrder(), 20);
    group.ChangeOrderInLayer(0);
    EXPECT_EQ(a.SortingOrder(), 3);
    EXPECT_EQ(b.SortingOrder(), 7);

    int done = 0;
    EXPECT_FALSE(group.AnimateChange(0.2f, 0.5f, [&] { ++done; }).IsActive()) << "already there";
    EXPECT_FALSE(group.AnimateChange(0, 1.0f, [&] { ++done; }).IsActive());
    EXPECT_EQ(a.GetColor().a, 255);
    EXPECT_EQ(done, 0) << "no completion without a fade";
    const Tween fade = group.AnimateChange(0.2f, 0.0f, [&] { ++done; });
    EXPECT_TRUE(fade.IsActive());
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
    owner->SetActive(false);
    owner->AddComponent<MultiObject>().linkedObjects = {linked, nullptr};
    owner->SetActive(true);
    EXPECT_TRUE(linked->ActiveSelf());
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

TEST_F(WidgetsTest, EachSafeAreaKindMovesItsRectangleClearOfTheCutOuts) {
    // 720 x 1280 canvas units on the screen itself; a notch of 60 at the top, 20 at the bottom.
    Canvas::SetSafeArea({0, 20, 720, 1200});
    const int topAndBottom =
        static_cast<int>(SafeAreaPosition::Top) | static_cast<int>(SafeAreaPosition::Bottom);
    auto make = [&](const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        RectTransform& rect = object->UseTransform<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        return object;
    };
    GameObject* anchor = make("Anchor");
    anchor->AddComponent<SafeAreaAnchorOffset>().position = static_cast<int>(SafeAreaPosition::Top);
    GameObject* minMax = make("MinMax");
    minMax->AddComponent<SafeAreaMinMaxOffset>().position = topAndBottom;
    GameObject* size = make("Size");
    size->AddComponent<SafeAreaSizeDelta>().position = topAndBottom;
    GameObject* layout = make("Layout");
    auto& group = layout->AddComponent<VerticalLayoutGroup>();
    layout->AddComponent<SafeAreaLayout>().position = topAndBottom;
    for (GameObject* o : {anchor, minMax, size, layout}) o->SetActive(true);
    Frame(2);
    auto rect = [](GameObject* o) -> RectTransform& {
        return static_cast<RectTransform&>(o->GetTransform());
    };
    EXPECT_FLOAT_EQ(rect(anchor).AnchoredPosition().y, -60);
    EXPECT_FLOAT_EQ(rect(minMax).OffsetMin().y, 20);
    EXPECT_FLOAT_EQ(rect(minMax).OffsetMax().y, -60);
    EXPECT_FLOAT_EQ(rect(size).SizeDelta().y, -80);
    EXPECT_FLOAT_EQ(group.padding.top, 60);
    EXPECT_FLOAT_EQ(group.padding.bottom, 20);
    // Each acted once and went.
    for (GameObject* o : {anchor, minMax, size, layout}) EXPECT_EQ(o->GetComponent<BaseSafeArea>(), nullptr);
}

}  // namespace
}  // namespace tt
