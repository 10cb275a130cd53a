/*
 * Checks how animation clips are read from JSON and sampled. Parse turns text into an
 * AnimationSet, from which the tests take clips by name and ask their tracks for values at a time,
 * or a clip for the events passed between two times. The first two tests share one description,
 * kSet, and work out their expected numbers from its keys. The last one feeds in faulty
 * descriptions and checks that the error text leads back to the faulty member.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tt {
namespace {

// The second argument names the source in error messages, which is why the error test searches for
// "cat.json" although no such file is read.
AnimationSet Parse(const char* text) {
    return AnimationSet::FromJson(nlohmann::json::parse(text), "cat.json");
}

const char* kSet = R"({
  "default": "walk",
  "triggers": {"hit": "hurt"},
  "clips": [
    {"name": "walk", "length": 1, "loop": true,
     "tracks": [{"path": "body", "property": "position", "keys": [[0, [0, 0]], [0.5, [2, 1]], [1, [0, 0]]]},
                {"property": "flipX", "keys": [[0, false], [0.5, true]]},
                {"property": "color", "keys": [[0, "#ff000080"], [1, [0, 0, 1, 1]]]}],
     "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "step"}]},
    {"name": "hurt", "length": 0.25, "next": "walk", "tracks": [{"property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.1, 30]]}]}
  ]})";

TEST(AnimationClip, TracksInterpolateHoldAndStep) {
    const AnimationSet set = Parse(kSet);
    const AnimationClip& walk = *set.Find("walk");
    const AnimationTrack& position = walk.tracks[0];
    // 0.25 lies halfway between the keys at 0 and 0.5, so the value is half of [2, 1].
    EXPECT_FLOAT_EQ(position.Evaluate(0.25f)[0], 1.0f);
    EXPECT_FLOAT_EQ(position.Evaluate(0.25f)[1], 0.5f);
    EXPECT_FLOAT_EQ(position.Evaluate(-1)[0], 0.0f);  // before the first key: the first value
    // Halfway back from [2, 1] at 0.5 to [0, 0] at 1.
    EXPECT_FLOAT_EQ(position.Evaluate(0.75f)[0], 1.0f);
    // Flips never interpolate.
    EXPECT_EQ(walk.tracks[1].Evaluate(0.49f)[0], 0.0f);
    EXPECT_EQ(walk.tracks[1].Evaluate(0.5f)[0], 1.0f);
    // Colour from text and from fractions.
    EXPECT_NEAR(walk.tracks[2].Evaluate(0)[3], 128 / 255.0f, 1e-6);
    // Blue runs from 0 in the text colour to 1 in the list of fractions, so halfway it is 0.5.
    EXPECT_NEAR(walk.tracks[2].Evaluate(0.5f)[2], 0.5f, 1e-6);
    const AnimationTrack& rotation = set.Find("hurt")->tracks[0];
    // With "step" the value of the last key passed holds: still 0 just before the key at 0.1, and
    // 30 from there on, also after the last key.
    EXPECT_EQ(rotation.Evaluate(0.09f)[0], 0.0f);
    EXPECT_EQ(rotation.Evaluate(0.2f)[0], 30.0f);
}

TEST(AnimationClip, EventsFireOncePerCrossingAcrossLoops) {
    const AnimationSet set = Parse(kSet);
    const AnimationClip& walk = *set.Find("walk");
    std::vector<std::string> fired;
    const auto fire = [&](const std::string& name) { fired.push_back(name); };
    // The range leaves out its start and includes its end. Starting at 0 would therefore miss the
    // event at 0, so the start lies slightly before it.
    walk.EventsBetween(-0.001f, 0.25f, fire);  // the start of play passes the event at 0
    EXPECT_EQ(fired.size(), 1u);
    walk.EventsBetween(0.25f, 0.5f, fire);  // up to and including 0.5
    EXPECT_EQ(fired.size(), 2u);
    walk.EventsBetween(0.5f, 2.75f, fire);  // 1.0, 1.5, 2.0, 2.5
    EXPECT_EQ(fired.size(), 6u);
    // An empty range fires nothing, even on a looping clip.
    walk.EventsBetween(2.75f, 2.75f, fire);
    EXPECT_EQ(fired.size(), 6u);
    // A looping clip wraps its time (2.75 becomes 0.75), while one that does not loop stays at its
    // length.
    EXPECT_FLOAT_EQ(walk.LocalTime(2.75f), 0.75f);
    EXPECT_FLOAT_EQ(set.Find("hurt")->LocalTime(3), 0.25f);
}

TEST(AnimationClip, BadDescriptionsNameTheMember) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"clips": [{"name": "a", "tracks": [{"property": "size", "keys": []}]}]})", "clips[0].tracks[0]"},
        {R"({"clips": [{"name": "a", "tracks": [{"property": "position", "keys": [[0, 1]]}]}]})", "keys[0]"},
        {R"({"clips": [{"name": "a", "tracks": [{"property": "rotation", "keys": [[1, 0], [0, 1]]}]}]})",
         "time order"},
        {R"({"clips": [{"name": "a", "next": "b"}]})", "clips.a.next"},
        {R"({"clips": [{"name": "a"}], "triggers": {"go": "b"}})", "triggers.go"},
        {R"({"clips": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {R"({"clips": [{"name": "a", "lenght": 1}]})", "clips[0].lenght"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.json);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cat.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tt
