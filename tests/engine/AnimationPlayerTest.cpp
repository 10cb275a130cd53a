/*
 * Checks that an AnimationPlayer drives the transform and sprite of a small object tree. The
 * fixture builds a root with a "body" child, gives the player a set with a looping "idle" and a
 * one-shot "jump", and records the events raised. Time passes either through whole frames of the
 * engine or directly through Advance, which lets a test stop at exact times. After each step the
 * tests compare the pose, the events and the current clip with values worked out from the keys.
 */
#include "engine/anim/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace tt {
namespace {

// A track without a "path" moves the object that holds the player; those with "body" reach the
// child of that name.
const char* kSet = R"({"default": "idle", "triggers": {"jump": "jump"}, "clips": [
  {"name": "idle", "length": 1, "loop": true,
   "tracks": [{"path": "body", "property": "rotation", "keys": [[0, 0], [0.5, 10], [1, 0]]}]},
  {"name": "jump", "length": 0.5, "next": "idle",
   "tracks": [{"property": "position", "keys": [[0, [0, 0]], [0.25, [0, 2]], [0.5, [0, 0]]]},
              {"path": "body", "property": "flipX", "keys": [[0, true]]},
              {"path": "body", "property": "color", "keys": [[0, [1, 1, 1, 1]], [0.5, [1, 0, 0, 0.5]]]},
              {"path": "body", "property": "scale", "keys": [[0, [1, 1]], [0.5, [2, 0.5]]]}],
   "events": [{"time": 0.25, "name": "apex"}, {"time": 0.5, "name": "land"}]}]})";

class AnimationPlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root_ = GameObject::Create("cat");
        body_ = GameObject::Create("body", root_);
        renderer_ = &body_->AddComponent<SpriteRenderer>();
        player_ = &root_->AddComponent<AnimationPlayer>();
        player_->SetAnimations(
            std::make_shared<AnimationSet>(AnimationSet::FromJson(nlohmann::json::parse(kSet), "cat.json")));
        // The handler captures this fixture, and the connection is kept in a member so that events
        // are recorded for the whole test.
        connections_.Add(player_->onEvent.Subscribe([this](const std::string& e) { events_.push_back(e); }));
    }
    GameObject* root_ = nullptr;
    GameObject* body_ = nullptr;
    SpriteRenderer* renderer_ = nullptr;
    AnimationPlayer* player_ = nullptr;
    std::vector<std::string> events_;
    ConnectionSet connections_;
};

TEST_F(AnimationPlayerTest, DefaultClipStartsAndAdvancesWithTheFrameTime) {
    Frame();  // Start plays the default clip; the frame's update advances it by 16 ms
    EXPECT_EQ(player_->Current(), "idle");
    // 31 frames of 16 ms make 0.496 s, and 0.496 / 0.5 of the way to 10 degrees is 9.92.
    Frame(30);  // 0.496 s
    EXPECT_NEAR(body_->GetTransform().LocalRotation(), 9.92f, 1e-3);
    // 71 frames make 1.136 s, which wraps to 0.136 s: 0.136 / 0.5 * 10 = 2.72.
    Frame(40);  // 1.136 s, looped
    EXPECT_NEAR(body_->GetTransform().LocalRotation(), 2.72f, 1e-3);
}

TEST_F(AnimationPlayerTest, TriggerPlaysItsClipRaisesEventsAndMovesOnToTheNext) {
    ASSERT_TRUE(player_->SetTrigger("jump"));
    EXPECT_TRUE(renderer_->FlipX());  // the first pose applies at once
    player_->Advance(0.25f);
    EXPECT_EQ(root_->GetTransform().LocalPosition(), (Vec2{0, 2}));
    EXPECT_EQ(events_, (std::vector<std::string>{"apex"}));
    player_->Advance(0.125f);
    // At 0.375 s the clip is three quarters through its 0.5 s. Green has fallen from 1 to 0.25,
    // about 64 of 255, and scale has gone from (1, 1) to (1.75, 0.625).
    EXPECT_NEAR(renderer_->GetColor().g, 64, 1);
    EXPECT_EQ(body_->GetTransform().LocalScale(), (Vec2{1.75f, 0.625f}));
    // 0.375 + 0.375 = 0.75 s is 0.25 s more than the clip's length. The rest must carry over into
    // the next clip, where rotation is then halfway to 10.
    player_->Advance(0.375f);  // past the end: lands, then 0.25 s into idle
    EXPECT_EQ(events_, (std::vector<std::string>{"apex", "land"}));
    EXPECT_EQ(player_->Current(), "idle");
    EXPECT_FLOAT_EQ(player_->Time(), 0.25f);
    EXPECT_NEAR(body_->GetTransform().LocalRotation(), 5, 1e-4);
    // Unknown triggers and clips are refused with false and leave the current clip playing.
    EXPECT_FALSE(player_->SetTrigger("fly"));
    EXPECT_FALSE(player_->Play("swim"));
    EXPECT_EQ(player_->Current(), "idle");
}

TEST_F(AnimationPlayerTest, AnEventHandlerMayStartAnotherClip) {
    ConnectionSet connections;
    // This handler runs inside Advance, at the event's time of 0.25 s, so the player has its clip
    // changed while it is still working through the step to 0.3 s. The fixture's own handler stays
    // subscribed and records the event as well.
    connections.Add(player_->onEvent.Subscribe([this](const std::string& e) {
        if (e == "apex") player_->Play("idle");
    }));
    player_->Play("jump");
    player_->Advance(0.3f);
    EXPECT_EQ(player_->Current(), "idle");
    EXPECT_EQ(events_, (std::vector<std::string>{"apex"}));
}

}  // namespace
}  // namespace tt
