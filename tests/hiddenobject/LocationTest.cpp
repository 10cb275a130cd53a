/*
 * Plays taps, drags, pinches, wheel turns and window changes against a Location on a
 * LocationStage, then compares the selected objects and the camera with what is expected. The
 * stage's mouse and finger helpers each send one event and run one frame, so the order of calls is
 * the order of frames. Gestures come first, then the search for the object under a tap, then the
 * limits on the camera's position and size. A stage resets global engine state, so table tests
 * build a new one inside the loop for each case.
 */
#include "hiddenobject/world/Location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "engine/core/Log.h"

namespace tt::test {
namespace {

using LocationInputTest = LocationFixture;

// One gesture, frame by frame, and what it must do.
struct Gesture {
    std::string name;
    std::function<void(LocationStage&)> play;
    bool selects;
    // pans and zooms compare the camera after the gesture with the camera before it, so a movement
    // undone by the end counts as none.
    bool pans;
    bool zooms;
};

TEST_F(LocationInputTest, TapDragAndPinch) {
    const Vec2 c{360, 640};  // the object at the centre of the screen
    const std::vector<Gesture> gestures = {
        {"tap", [&](LocationStage& f) { f.MouseDown(c), f.MouseUp(c); }, true, false, false},
        {"wobble below the drag threshold is a tap",
         [&](LocationStage& f) {
             f.MouseDown(c), f.MouseMove(c + Vec2{4, 3}), f.MouseUp(c + Vec2{4, 3});
         },
         true, false, false},
        {"finger tap", [&](LocationStage& f) { f.FingerDown(1, c), f.FingerUp(1, c); }, true, false, false},
        {"drag pans and selects nothing",
         [&](LocationStage& f) {
             f.MouseDown(c), f.MouseMove(c + Vec2{0, 60}), f.MouseMove(c + Vec2{0, 120}),
                 f.MouseUp(c + Vec2{0, 120});
         },
         false, true, false},
        {"pinch zooms and selects nothing, not even at the release that ends it",
         [&](LocationStage& f) {
             // The fingers spread from 120 to 320 pixels apart. The first one rests on the object
             // and lifts last, just where it went down, so its release looks like a tap and must
             // still select nothing.
             f.FingerDown(1, c), f.FingerDown(2, c + Vec2{120, 0});
             f.FingerMove(2, c + Vec2{220, 0}), f.FingerMove(2, c + Vec2{320, 0});
             f.FingerUp(2, c + Vec2{320, 0}), f.FingerUp(1, c);
         },
         false, false, true},
        {"a second finger that only touches selects nothing",
         [&](LocationStage& f) {
             // At size 8 a unit is 1280 / 16 = 80 pixels, so the object reaches 80 pixels from the
             // centre and the first finger, 300 away, is off it. The second goes down and up right
             // on the object.
             f.FingerDown(1, c + Vec2{0, 300}), f.FingerDown(2, c), f.FingerUp(2, c),
                 f.FingerUp(1, c + Vec2{0, 300});
         },
         false, false, false},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // Destroyed at the end of each pass, so a selection or a moved camera cannot carry over
        // into the next gesture.
        LocationStage f;
        f.NewLocation({40, 60});
        HiddenLocationObject& object = f.AddObject("Object", {0, 0}, 1, 1);
        Location& location = f.Activate();
        const Vec2 before = location.CameraPosition();
        const float zoom = f.camera->OrthographicSize();
        g.play(f);
        EXPECT_EQ(f.selected, g.selects ? std::vector<HiddenLocationObject*>{&object}
                                        : std::vector<HiddenLocationObject*>{});
        EXPECT_EQ(object.IsInGoal(), g.selects);
        // An exact comparison: the pinch expects no pan, so zooming must leave the camera's
        // position just as it was.
        EXPECT_EQ(location.CameraPosition() != before, g.pans);
        EXPECT_EQ(f.camera->OrthographicSize() != zoom, g.zooms);
    }
}

TEST_F(LocationInputTest, DragKeepsTheWorldPointUnderTheFinger) {
    LocationStage s;
    s.NewLocation({40, 60});
    Location& location = s.Activate();
    const Vec2 start{300, 500};
    const Vec2 grabbed = s.camera->ScreenToWorldPoint(start);
    s.MouseDown(start);
    // The largest offset from the start, 300 pixels, is 3.75 units at size 8. The bounds leave far
    // more room than that, so clamping does not disturb the check.
    for (Vec2 p : {Vec2{320, 560}, Vec2{400, 700}, Vec2{250, 800}}) {
        s.MouseMove(p);
        EXPECT_NEAR(s.camera->ScreenToWorldPoint(p).x, grabbed.x, 1e-3);
        EXPECT_NEAR(s.camera->ScreenToWorldPoint(p).y, grabbed.y, 1e-3);
    }
    s.MouseUp({250, 800});
    EXPECT_TRUE(location.IsDrag());
}

TEST_F(LocationInputTest, AfterAPinchTheRemainingFingerDoesNotPanUntilTheNextPress) {
    LocationStage s;
    s.NewLocation({40, 60});
    Location& location = s.Activate();
    const Vec2 c{360, 900};
    s.FingerDown(1, c), s.FingerDown(2, c + Vec2{100, 0}), s.FingerMove(2, c + Vec2{250, 0}),
        s.FingerUp(2, c + Vec2{250, 0});
    const Vec2 afterPinch = location.CameraPosition();
    s.FingerMove(1, c + Vec2{0, 150}), s.FingerMove(1, c + Vec2{0, 250});
    EXPECT_EQ(location.CameraPosition(), afterPinch);
    s.FingerUp(1, c + Vec2{0, 250});
    s.MouseDown(c), s.MouseMove(c + Vec2{0, 150}), s.MouseUp(c + Vec2{0, 150});
    EXPECT_NE(location.CameraPosition(), afterPinch);
}

TEST_F(LocationInputTest, PinchAndWheelStayWithinTheZoomLimits) {
    LocationStage s;
    s.NewLocation({40, 60});
    s.Activate(8, 7);
    const Vec2 c{360, 640};
    s.FingerDown(1, c), s.FingerDown(2, c + Vec2{20, 0});
    // The fingers go from 20 to 620 pixels apart, 31 times the distance, while the allowed range
    // is only 8 to 7, so the limit has to stop the zoom.
    for (float x = 120; x <= 620; x += 100) s.FingerMove(2, c + Vec2{x, 0});
    EXPECT_FLOAT_EQ(s.camera->OrthographicSize(), 7);  // the closest view
    s.FingerUp(2, c + Vec2{620, 0}), s.FingerUp(1, c);
    for (int i = 0; i < 5; ++i) s.Send(synthetic::Wheel(0, -1)), s.Frame();
    EXPECT_FLOAT_EQ(s.camera->OrthographicSize(), 8);  // the widest view
    s.Send(synthetic::Wheel(0, 1)), s.Frame();
    EXPECT_LT(s.camera->OrthographicSize(), 8);
}

// A drag that cannot move the camera is still a drag: 80 pixels of movement must not turn into a
// tap on the object because the view stayed put.
TEST_F(LocationInputTest, AFitCameraAtItsWidestViewNeitherPansNorSelectsOnADrag) {
    LocationStage s;
    s.NewLocation({20, 30});
    HiddenLocationObject& object = s.AddObject("Object", {0, 0}, 1, 1);
    Location& location = s.Activate(0, 1, true);
    const Vec2 before = location.CameraPosition();
    const Vec2 c = s.Screen({0, 0});
    s.MouseDown(c), s.MouseMove(c + Vec2{0, 80}), s.MouseUp(c + Vec2{0, 80});
    EXPECT_EQ(location.CameraPosition(), before);
    EXPECT_TRUE(s.selected.empty());
    EXPECT_FALSE(object.IsInGoal());
}

// ---- the object query ----

using ObjectQueryTest = LocationFixture;

TEST_F(ObjectQueryTest, TheFrontmostQualifyingObjectIsSelected) {
    struct Case {
        std::string name;
        bool frontLocked;
        bool frontBreaks;
        const char* expected;  // "front", "back" or nothing
    };
    const std::vector<Case> cases = {
        {"front object", false, false, "front"},
        {"front object breaking the search is still selected itself", false, true, "front"},
        {"locked front object lets the one underneath be selected", true, false, "back"},
        {"locked front object that breaks the search selects nothing", true, true, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LocationStage f;
        f.NewLocation({40, 60});
        HiddenLocationObject& back = f.AddObject("Back", {0, 0}, 1, 1);
        HiddenLocationObject& front = f.AddObject("Front", {0.5f, 0}, 1, 2);
        front.isLockSecondSelect = k.frontLocked;
        front.isBreakNextSelect = k.frontBreaks;
        f.Activate();
        // The point lies on both objects: Back covers x from -1 to 1 and Front from -0.5 to 1.5.
        // Front is drawn above by its higher sorting order.
        const Vec2 p = f.Screen({0.2f, 0});
        f.MouseDown(p), f.MouseUp(p);
        if (!k.expected)
            EXPECT_TRUE(f.selected.empty());
        else
            EXPECT_EQ(f.selected, std::vector<HiddenLocationObject*>{
                                      std::string(k.expected) == "front" ? &front : &back});
    }
}

TEST_F(ObjectQueryTest, NestedObjectsAreCollectedFromTheInnermostOutwards) {
    LocationStage s;
    s.NewLocation({40, 60});
    HiddenLocationObject& outer = s.AddObject("Outer", {0, 0}, 1.5f, 1);
    // Positions are local to the parent, so Middle sits at {2, 2}, outside Outer's half-size of
    // 1.5, and Inner shares its centre.
    HiddenLocationObject& middle = s.AddObject("Middle", {2, 2}, 0.2f, 2, &outer.GetGameObject());
    HiddenLocationObject& inner = s.AddObject("Inner", {0, 0}, 0.1f, 3, &middle.GetGameObject());
    s.Activate();
    const Vec2 p = s.Screen({-1, -1});  // on the outer object only
    const auto logFile = std::filesystem::path(testing::TempDir()) / "nested-select.log";
    std::filesystem::remove(logFile);
    log::SetFile(logFile);
    // Each tap lands on Outer but takes the innermost object still left. The fourth finds none, so
    // the selected list stays at three.
    for (int i = 0; i < 4; ++i) s.MouseDown(p), s.MouseUp(p);
    log::SetFile({});
    EXPECT_EQ(s.selected, (std::vector<HiddenLocationObject*>{&inner, &middle, &outer}));
    // The log names the object each tap took.
    std::ifstream logged(logFile);
    std::vector<std::string> named;
    for (std::string line; std::getline(logged, line);)
        if (const auto at = line.find("Select: "); at != std::string::npos)
            named.push_back(line.substr(at + 8));
    ASSERT_GE(named.size(), 3u);
    EXPECT_EQ(named[0].rfind("Inner", 0), 0u) << named[0];
    EXPECT_EQ(named[1].rfind("Middle", 0), 0u) << named[1];
    EXPECT_EQ(named[2].rfind("Outer", 0), 0u) << named[2];
    EXPECT_TRUE(inner.IsInGoal() && middle.IsInGoal() && outer.IsInGoal());
    EXPECT_EQ(s.location->CountSelected(), 3u);
}

TEST_F(ObjectQueryTest, ARefusedSelectionLeavesTheObjectInTheLocationUnlessForced) {
    LocationStage s;
    s.NewLocation({40, 60});
    HiddenLocationObject& a = s.AddObject("A", {0, 0}, 1, 1);
    HiddenLocationObject& b = s.AddObject("B", {5, 0}, 1, 1);
    s.Activate();
    // Takes the place of the stage's own subscriber, which accepts every selection. The returned
    // bool is the answer: false refuses the object.
    s.selecting = s.location->SubscribeSelect([](HiddenLocationObject&, bool) { return false; });
    s.location->SelectHiddenObject(a, false);
    EXPECT_FALSE(a.IsInGoal());
    s.location->SelectHiddenObject(b, true);
    EXPECT_TRUE(b.IsInGoal());
    EXPECT_EQ(s.location->CountSelected(), 1u);
}

// ---- clamping and fit ----

using LocationViewTest = LocationFixture;

// At size 8 the view is 9 wide and 16 high, so bounds of 40 by 60 let the centre move 20 - 4.5 =
// 15.5 sideways and 30 - 8 = 22 up or down. Bounds centred at {10, 5} shift the upper limits to
// 25.5 and 27.
TEST_F(LocationViewTest, ClampingKeepsTheViewInsideTheBounds) {
    // 720x1280: the view is 0.5625 as wide as it is high.
    struct Case {
        std::string name;
        Vec2 bounds, center, position;
        float ortho;
        Vec2 expected;
        bool maxX, minX;
    };
    // When the view is larger than the bounds, the limits cross. With bounds 6 wide the right
    // limit is 3 - 4.5 = -1.5 and the left -3 + 4.5 = 1.5; the left one is the result and both
    // flags are set. With bounds 10 high the bottom limit is -5 + 8 = 3.
    const std::vector<Case> cases = {
        {"inside", {40, 60}, {0, 0}, {3, 4}, 8, {3, 4}, false, false},
        {"past the right edge", {40, 60}, {0, 0}, {30, 0}, 8, {15.5f, 0}, true, false},
        {"past the left edge", {40, 60}, {0, 0}, {-30, 0}, 8, {-15.5f, 0}, false, true},
        {"above and below", {40, 60}, {0, 0}, {0, 50}, 8, {0, 22}, false, false},
        {"below", {40, 60}, {0, 0}, {0, -50}, 8, {0, -22}, false, false},
        {"bounds off the origin", {40, 60}, {10, 5}, {100, 100}, 8, {25.5f, 27}, true, false},
        {"view wider than the bounds: the left limit wins",
         {6, 60},
         {0, 0},
         {0, 0},
         8,
         {1.5f, 0},
         true,
         true},
        {"view higher than the bounds: the bottom limit wins",
         {40, 10},
         {0, 0},
         {0, 0},
         8,
         {0, 3},
         false,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LocationStage f;
        f.NewLocation(k.bounds, k.center);
        Location& location = f.Activate(0);
        const Vec2 got = location.ClampMovePos(k.position, k.ortho);
        EXPECT_NEAR(got.x, k.expected.x, 1e-4);
        EXPECT_NEAR(got.y, k.expected.y, 1e-4);
        EXPECT_EQ(location.IsMaxX(), k.maxX);
        EXPECT_EQ(location.IsMinX(), k.minX);
    }
}

TEST_F(LocationViewTest, TheViewMayScrollPastTheBoundsByWhatTheInterfaceCovers) {
    // 1280 pixels high at half-height 8: a pixel is 1/80 of a unit. The top bar covers 128 pixels
    // (1.6 units), the slot bar 256 (3.2 units): objects at either edge can come out from under them.
    LocationStage f;
    f.NewLocation({40, 60}, {0, 0});
    Location& location = f.Activate(0);
    // Given in pixels, top then bottom. The limits become 22 + 1.6 = 23.6 upwards and -22 - 3.2 =
    // -25.2 downwards.
    location.SetViewInsets(128, 256);
    EXPECT_NEAR(location.ClampMovePos({0, 50}, 8).y, 23.6f, 1e-4);
    EXPECT_NEAR(location.ClampMovePos({0, -50}, 8).y, -25.2f, 1e-4);
    EXPECT_NEAR(location.ClampMovePos({30, 0}, 8).x, 15.5f, 1e-4);  // sideways nothing changes
}

TEST_F(LocationViewTest, TheWidestViewLeavesRoomToPan) {
    struct Case {
        float maxZoom, boundsHeight, expected;
    };
    // The size is half the height shown. In bounds 40 high, 30 and 20 both come down to 10, which
    // shows 20 units. In bounds 16 high, 12 would show 24 units and comes down to 8, the full
    // height.
    for (const Case& k : std::vector<Case>{{30, 40, 10}, {20, 40, 10}, {8, 60, 8}, {12, 16, 8}}) {
        SCOPED_TRACE(k.maxZoom);
        LocationStage f;
        f.NewLocation({40, k.boundsHeight});
        Location& location = f.Activate(k.maxZoom, 1);
        EXPECT_FLOAT_EQ(location.MaxZoom(), k.expected);
        EXPECT_FLOAT_EQ(f.camera->OrthographicSize(), k.expected);
    }
}

TEST_F(LocationViewTest, OnAWideScreenTheWidestViewIsNoWiderThanTheBounds) {
    // A shipped location's shape: 19.32 units wide, widest view 9.6, closest 4.5.
    struct Case {
        std::string name;
        Vec2 screen;
        float boundsWidth, expected;  // orthographic size
    };
    // The view is as wide as the bounds at half their width times screen height over width. The
    // desktop window gives 5.43, which is below 9.6 and applies; the phone gives 17.17, so 9.6
    // stands. The narrow bounds give 5 * 1080 / 1920 = 2.81, and the closest view of 4.5 wins.
    const std::vector<Case> cases = {
        {"phone", {720, 1280}, 19.32f, 9.6f},
        {"long phone", {1440, 3120}, 19.32f, 9.6f},
        {"desktop window", {1280, 720}, 19.32f, 9.66f * 720 / 1280},
        {"full HD", {1920, 1080}, 19.32f, 9.66f * 1080 / 1920},
        {"tablet", {2048, 1536}, 19.32f, 9.66f * 1536 / 2048},
        {"narrow bounds keep the closest view", {1920, 1080}, 10, 4.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LocationStage f;
        Camera::SetScreenSize(k.screen);
        f.NewLocation({k.boundsWidth, 32.2f});
        Location& location = f.Activate(9.6f, 4.5f);
        EXPECT_NEAR(f.camera->OrthographicSize(), k.expected, 1e-4);
        EXPECT_NEAR(location.WidestZoom(), k.expected, 1e-4);
        for (int i = 0; i < 5; ++i) f.Send(synthetic::Wheel(0, -1)), f.Frame();
        EXPECT_NEAR(f.camera->OrthographicSize(), k.expected, 1e-4);  // the wheel stops there too
    }
}

TEST_F(LocationViewTest, TheViewFollowsTheWindowWhenItChangesShape) {
    LocationStage f;
    f.NewLocation({19.32f, 32.2f});
    Location& location = f.Activate(9.6f, 4.5f);
    ASSERT_FLOAT_EQ(f.camera->OrthographicSize(), 9.6f);
    Camera::SetScreenSize({1280, 720});
    f.Frame();
    EXPECT_NEAR(f.camera->OrthographicSize(), 9.66f * 720 / 1280, 1e-4);  // the widest stays the widest
    EXPECT_LE(std::abs(location.CameraPosition().x), 1e-4);               // edge to edge
    Camera::SetScreenSize({720, 1280});
    f.Frame();
    EXPECT_FLOAT_EQ(f.camera->OrthographicSize(), 9.6f);
    // 5 is below the widest size of both shapes, 9.6 upright and about 5.43 across, so neither
    // window forces it to change.
    location.SetSizeZoom(5);  // a closer view keeps its size
    Camera::SetScreenSize({1280, 720});
    f.Frame();
    EXPECT_FLOAT_EQ(f.camera->OrthographicSize(), 5);
}

TEST_F(LocationViewTest, FitCameraChoosesTheViewByTheScreenShape) {
    struct Case {
        std::string name;
        Vec2 screen, bounds;
        float expected;  // orthographic size
    };
    // 9.8 and 14.8 are half the bounds' height less 0.2. The other two start from 25: on the phone
    // 25 - 0.2, on the tablet 25 divided by the ratio of the two screens' shapes, 0.75 / 0.5625,
    // which gives 18.75 - 0.2 = 18.55.
    const std::vector<Case> cases = {
        {"phone, upright bounds", {720, 1280}, {20, 30}, 24.8f},
        {"phone, wide bounds", {720, 1280}, {30, 20}, 9.8f},
        {"tablet, upright bounds", {900, 1200}, {20, 30}, 14.8f},
        {"tablet, wide bounds", {900, 1200}, {30, 20}, 25.0f / (0.75f / 0.5625f) - 0.2f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LocationStage f;
        Camera::SetScreenSize(k.screen);
        f.NewLocation(k.bounds, {0, 2});
        Location& location = f.Activate(0, 1, true);
        EXPECT_NEAR(f.camera->OrthographicSize(), k.expected, 1e-4);
        EXPECT_NEAR(location.MaxZoom(), k.expected, 1e-4);
        // The clamping range moves by twice the bounds' half-height over the view it replaced.
        EXPECT_NEAR(location.YFitOffset(), (k.bounds.y / 2 - 10 + 2) * 2, 1e-4);
    }
}

}  // namespace
}  // namespace tt::test
