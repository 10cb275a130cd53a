/*
 * Feeds synthetic SDL events to an input system and checks which phases the actions of a JSON
 * asset raise. The asset is built on that input system and follows its controls. Touch changes
 * reach the actions at once, while wheel steps and pointer events gather until BeginFrame. The
 * fixture logs the phases of four watched actions, and each test takes the log after a step, so an
 * expectation covers only what happened since the last take.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/SyntheticInput.h"

namespace tt {
namespace {

// The order of the actions matters to the tests: when one touch changes several of them, the
// phases are expected in the order listed here.
const char* kLordControl = R"({"name": "LordControl", "maps": [
  {"name": "ZoomLocation", "actions": [
    {"name": "PrimaryFingerPos", "type": "value", "bindings": ["<Touchscreen>/primaryTouch/position"]},
    {"name": "SecondFingerPos", "type": "value", "bindings": ["<Touchscreen>/touch1/position"]},
    {"name": "SecondaryTouchContact", "type": "button", "interactions": "press", "bindings": ["<Touchscreen>/touch1/press"]},
    {"name": "PrimaryTouchContact", "type": "button", "bindings": ["<Touchscreen>/primaryTouch/press"]},
    {"name": "WheelUp", "type": "value", "processors": "normalizeVector2", "bindings": ["<Mouse>/scroll"]}]},
  {"name": "Default", "actions": [
    {"name": "LeftClick", "type": "passThrough", "bindings": ["<Mouse>/leftButton", "<Touchscreen>/press", "<Pointer>/press"]},
    {"name": "Point", "type": "passThrough", "bindings": ["<Mouse>/position", "<Touchscreen>/position"]}]}]})";

class InputActionTest : public testing::Test {
protected:
    void SetUp() override {
        input_.SetScreenSize(1000, 2000);
        asset_ = InputActionAsset::FromJson(nlohmann::json::parse(kLordControl), "LordControl", input_);
        // Only these four are logged. The other actions, such as SecondFingerPos and Point, can
        // change without a log entry and are checked by their values.
        for (const char* name :
             {"SecondaryTouchContact", "PrimaryTouchContact", "WheelUp", "PrimaryFingerPos"}) {
            InputAction* action = asset_->FindAction(name);
            // The handler keeps the name as a pointer, which stays valid because it points to a
            // string literal.
            connections_.Add(action->started.Subscribe(
                [this, name](const InputAction&) { log_.push_back(std::string(name) + " started"); }));
            connections_.Add(action->performed.Subscribe(
                [this, name](const InputAction&) { log_.push_back(std::string(name) + " performed"); }));
            connections_.Add(action->canceled.Subscribe(
                [this, name](const InputAction&) { log_.push_back(std::string(name) + " canceled"); }));
        }
        asset_->Enable();
    }
    void Send(const SDL_Event& e) { input_.HandleEvent(e); }
    // Hands over the log and leaves it empty for the next step.
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    // Declared before the asset so that it is destroyed after it, since the asset was built on
    // this input system.
    InputSystem input_;
    std::unique_ptr<InputActionAsset> asset_;
    std::vector<std::string> log_;
    // Declared last, so it is destroyed first: the handlers are gone before the log they write to
    // and the actions they listen to.
    ConnectionSet connections_;
};

// Follows two fingers from touch to lift. The finger ids 7 and 9 are arbitrary: the first finger
// down is the primary touch and the next one is touch1.
TEST_F(InputActionTest, PinchSequenceRaisesThePhasesTheLocationListensFor) {
    Send(synthetic::FingerDown(7, {100, 200}, input_));
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"PrimaryFingerPos started", "PrimaryFingerPos performed",
                                        "PrimaryTouchContact started", "PrimaryTouchContact performed"}));
    EXPECT_EQ(asset_->FindAction("PrimaryFingerPos")->ReadValue(), (Vec2{100, 200}));

    Send(synthetic::FingerDown(9, {500, 600}, input_));
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"SecondaryTouchContact started", "SecondaryTouchContact performed"}));
    // An action can be found by its bare name or, as here, with its map in front.
    EXPECT_EQ(asset_->FindAction("ZoomLocation/SecondFingerPos")->ReadValue(), (Vec2{500, 600}));

    Send(synthetic::FingerMove(9, {550, 650}, input_));
    EXPECT_EQ(asset_->FindAction("SecondFingerPos")->ReadValue(), (Vec2{550, 650}));
    EXPECT_TRUE(Take().empty());  // the watched actions did not change

    // The primary finger lifts first: its contact is cancelled; the second finger does not become
    // the primary one.
    Send(synthetic::FingerUp(7, {100, 200}, input_));
    // Only the contact is cancelled. PrimaryFingerPos raises nothing when the finger lifts, so a
    // position action does not tell that a touch has ended.
    EXPECT_EQ(Take(), (std::vector<std::string>{"PrimaryTouchContact canceled"}));
    EXPECT_FALSE(input_.PrimaryTouch().has_value());
    Send(synthetic::FingerUp(9, {550, 650}, input_));
    EXPECT_EQ(Take(), (std::vector<std::string>{"SecondaryTouchContact canceled"}));
    // Both fingers must be forgotten, or a later touch would be counted as an additional one.
    EXPECT_EQ(input_.TouchCount(), 0);
}

// The steps 2 and 1 add up to a scroll of 3 for the frame, which the action's processor turns into
// a vector of length 1.
TEST_F(InputActionTest, WheelCountsForOneFrameNormalised) {
    Send(synthetic::Wheel(0, 2));
    Send(synthetic::Wheel(0, 1));
    EXPECT_TRUE(Take().empty());  // steps gather until the frame starts
    input_.BeginFrame();
    EXPECT_EQ(input_.Scroll(), (Vec2{0, 3}));
    EXPECT_EQ(asset_->FindAction("WheelUp")->ReadValue(), (Vec2{0, 1}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"WheelUp started", "WheelUp performed"}));
    // A frame without new wheel steps sets the scroll back to zero, and that is what cancels the
    // action.
    input_.BeginFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"WheelUp canceled"}));
    EXPECT_EQ(asset_->FindAction("WheelUp")->ReadValue(), (Vec2{0, 0}));
}

// Press, move and release become three pointer events in the order sent, while the watched touch
// actions stay silent.
TEST_F(InputActionTest, MouseDrivesPointerEventsButNotTouchActions) {
    Send(synthetic::MouseButton(true, {10, 20}));
    Send(synthetic::MouseMove({30, 40}));
    Send(synthetic::MouseButton(false, {30, 40}));
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(input_.PointerEvents().empty());  // they become the next frame's
    input_.BeginFrame();
    ASSERT_EQ(input_.PointerEvents().size(), 3u);
    EXPECT_EQ(input_.PointerEvents()[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(input_.PointerEvents()[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(input_.PointerEvents()[2].position, (Vec2{30, 40}));
    EXPECT_EQ(asset_->FindAction("Point")->ReadValue(), (Vec2{30, 40}));
    // SDL's mouse copies of touches are ignored: a finger counts once.
    SDL_Event fromTouch = synthetic::MouseButton(true, {1, 1});
    // SDL marks the mouse events it makes from touches with this id; HandleEvent turns them away
    // by returning false.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input_.HandleEvent(fromTouch));
    input_.BeginFrame();
    EXPECT_TRUE(input_.PointerEvents().empty());
}

// Disabling while a finger is down cancels both its contact and its position, so listeners are not
// left with a started action. Events after that raise nothing.
TEST_F(InputActionTest, DisabledAssetsStaySilentAndDisablingCancelsHeldActions) {
    Send(synthetic::FingerDown(1, {10, 10}, input_));
    // Drops the phases of the touch itself, so that the next take holds only what disabling
    // raised.
    Take();
    asset_->Disable();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"PrimaryFingerPos canceled", "PrimaryTouchContact canceled"}));
    Send(synthetic::FingerUp(1, {10, 10}, input_));
    Send(synthetic::FingerDown(2, {20, 20}, input_));
    EXPECT_TRUE(Take().empty());
}

// Each text breaks one thing: a control that does not exist, an unknown type, an unknown
// processor. The error must name the file, the map and the action, here M/A.
TEST(InputActionAsset, UnknownControlsAndTypesAreNamed) {
    InputSystem input;
    const char* bad[] = {
        R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": ["<Touchscreen>/touch12/press"]}]}]})",
        R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "axis"}]}]})",
        R"({"maps": [{"name": "M", "actions": [{"name": "A", "processors": "invert"}]}]})",
    };
    for (const char* text : bad) {
        try {
            InputActionAsset::FromJson(nlohmann::json::parse(text), "controls.json", input);
            // Reached only when the bad text was accepted, since FromJson is expected to throw.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("controls.json: M/A"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tt
