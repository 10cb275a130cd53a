#pragma once
// Keyframed animation data: named clips of tracks (position, rotation, scale, flip, colour of an
// object found by path under the animated object) plus named events on the clip's timeline.
// Evaluation is pure so it can be tested without objects.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tt {

enum class AnimProperty { Position, Rotation, Scale, FlipX, FlipY, Color };
enum class Interpolation { Linear, Step };

// Values are four floats whatever the property: position and scale use x, y; rotation uses x
// (degrees); flips use x (0 or 1, always stepped); colour uses r, g, b, a in 0..1.
using AnimValue = std::array<float, 4>;

struct AnimKey {
    float time = 0;
    AnimValue value{};
};

struct AnimationTrack {
    std::string path;  // "" is the animated object itself, "body/arm" a descendant
    AnimProperty property = AnimProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimKey> keys;  // sorted by time

    // Before the first key the first value holds, after the last the last one.
    AnimValue Evaluate(float time) const;
};

struct AnimationEventKey {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; a clip of length 0 is a pose
    bool loop = false;
    std::string next;  // clip that follows when a non-looping clip ends ("" = hold the last pose)
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;

    // Calls `fire` for every event passed when the playhead moves from `from` to `to` seconds of
    // unwrapped play time (from < event <= to; a looping clip repeats its events every length).
    void EventsBetween(float from, float to, const std::function<void(const std::string&)>& fire) const;
    // Play time wrapped (looping) or clamped (not looping) into the clip.
    float LocalTime(float playTime) const;
};

// A set of clips with the triggers that start them; the stand-in for an animator.
struct AnimationSet {
    std::map<std::string, AnimationClip> clips;
    std::map<std::string, std::string> triggers;  // trigger name -> clip name
    std::string defaultClip;

    const AnimationClip* Find(const std::string& name) const;
    // Throws std::runtime_error naming `source` and the offending member.
    static AnimationSet FromJson(const nlohmann::json& json, const std::string& source);
};

}  // namespace tt
