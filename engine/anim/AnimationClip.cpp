/*
 * Samples keyframed animation and builds clip sets from JSON. FromJson parses each clip through
 * ParseClip, which reads key values according to the track's property, and then checks the names
 * that clips, triggers and the default use to refer to each other. Any problem these checks find
 * goes through Fail, which throws, so no half-built set is returned. Playback works on unwrapped
 * play time: LocalTime folds it into the clip for Evaluate, while EventsBetween takes it as it is
 * so that repeats of a loop are not lost.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tt {

// A track without keys gives four zeros. Otherwise the two keys around `time` are blended: with 10
// at 0 s and 20 at 2 s, time 0.5 gives t = 0.25 and the value 12.5.
AnimValue AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two returns above guarantee that one exists and
    // that it is not the first key, so stepping back by one is valid. Where two keys share a time,
    // the later one in the list becomes `a`, which makes a clean jump.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const AnimKey& key) { return t < key.time; });
    const AnimKey& b = *after;
    const AnimKey& a = *(after - 1);
    // Flips are stepped whatever the track says, since a value between 0 and 1 has no meaning for
    // them.
    const bool stepped = interpolation == Interpolation::Step || property == AnimProperty::FlipX ||
                         property == AnimProperty::FlipY;
    if (stepped || b.time <= a.time) return a.value;
    const float t = (time - a.time) / (b.time - a.time);
    AnimValue out{};
    // Blending is plain arithmetic per component. Rotation therefore does not take the shorter way
    // round: from 350 to 10 degrees it passes through 180.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

void AnimationClip::EventsBetween(float from, float to,
                                  const std::function<void(const std::string&)>& fire) const {
    if (to <= from || events.empty()) return;
    // Without repeats, play time and event time are the same scale. A length of 0 must also come
    // this way, because the code below divides by it.
    if (!loop || length <= 0) {
        for (const AnimationEventKey& e : events)
            if (e.time > from && e.time <= to) fire(e.name);
        return;
    }
    // Visits each repeat the interval touches. With length 2, an event at 0.5 and a move from 1.5
    // to 4.6, cycles 0 to 2 give 0.5, 2.5 and 4.5, and the last two fire. Within a cycle events
    // fire in list order, which the parser does not sort.
    const long first = static_cast<long>(std::floor(from / length));
    const long last = static_cast<long>(std::floor(to / length));
    for (long cycle = first; cycle <= last; ++cycle) {
        for (const AnimationEventKey& e : events) {
            const float at = static_cast<float>(cycle) * length + e.time;
            if (at > from && at <= to) fire(e.name);
        }
    }
}

float AnimationClip::LocalTime(float playTime) const {
    if (length <= 0) return 0;
    if (!loop) return std::clamp(playTime, 0.0f, length);
    // fmod keeps the sign of its input, so negative times are shifted up: with length 2, -0.5
    // becomes 1.5. A time of exactly 2 wraps to 0.
    const float wrapped = std::fmod(playTime, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

// Returns nullptr for an unknown name. The pointer refers into the map and holds for as long as
// that clip stays in this set.
const AnimationClip* AnimationSet::Find(const std::string& name) const {
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

namespace {

using nlohmann::json;

// Builds "source: where: what", with `where` a path such as clips[0].tracks[1].keys[2]. Being
// noreturn, it lets callers carry on after a failed check without a return of their own.
[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    throw std::runtime_error(fmt::format("{}: {}: {}", source, where, what));
}

AnimProperty ParseProperty(const std::string& text, const std::string& source, const std::string& where) {
    static const std::map<std::string, AnimProperty> names = {
        {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
        {"scale", AnimProperty::Scale},       {"flipX", AnimProperty::FlipX},
        {"flipY", AnimProperty::FlipY},       {"color", AnimProperty::Color}};
    const auto it = names.find(text);
    // The message lists the names by hand, so a new property needs an entry in both places.
    if (it == names.end())
        Fail(source, where,
             fmt::format("unknown property \"{}\" (position, rotation, scale, flipX, flipY, color)", text));
    return it->second;
}

// Reads one key value: a number (rotation), a boolean (flips), [x, y] (position, scale),
// [r, g, b, a] in 0..1 or a "#rrggbb[aa]" text (colour).
AnimValue ParseValue(const json& v, AnimProperty property, const std::string& source,
                     const std::string& where) {
    // The last component starts at 1 so that a "#rrggbb" colour, which fills only three, comes out
    // opaque.
    AnimValue out{0, 0, 0, 1};
    switch (property) {
        case AnimProperty::Rotation:
            if (!v.is_number()) Fail(source, where, "expected a number of degrees");
            out[0] = v.get<float>();
            return out;
        case AnimProperty::FlipX:
        case AnimProperty::FlipY:
            if (!v.is_boolean()) Fail(source, where, "expected true or false");
            out[0] = v.get<bool>() ? 1.0f : 0.0f;
            return out;
        case AnimProperty::Position:
        case AnimProperty::Scale:
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                Fail(source, where, "expected [x, y]");
            out[0] = v[0].get<float>();
            out[1] = v[1].get<float>();
            return out;
        case AnimProperty::Color:
            if (v.is_string()) {
                const std::string text = v.get<std::string>();
                // Digits are checked before std::stoi sees them, because it would accept a sign or
                // stop early at a bad character.
                if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
                    text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                    Fail(source, where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
                // Seven characters give three rounds and nine give four: "#ff8000" becomes 1,
                // 0.502, 0 and keeps alpha 1.
                for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
                    out[i] = static_cast<float>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
                return out;
            }
            if (!v.is_array() || v.size() != 4) Fail(source, where, "expected [r, g, b, a] in 0..1");
            for (std::size_t i = 0; i < 4; ++i) {
                if (!v[i].is_number()) Fail(source, where, "expected [r, g, b, a] in 0..1");
                // Numbers outside 0..1 are clamped, not rejected.
                out[i] = std::clamp(v[i].get<float>(), 0.0f, 1.0f);
            }
            return out;
    }
    return out;
}

// Each branch tests a member's name and type together, so a known name with a wrong type, or a
// negative length, drops through to the error at the end of the chain. Absent members keep the
// struct's defaults, except the name, which is required.
AnimationClip ParseClip(const json& c, const std::string& source, const std::string& where) {
    if (!c.is_object()) Fail(source, where, "expected an object");
    AnimationClip clip;
    for (const auto& [key, value] : c.items()) {
        if (key == "name" && value.is_string())
            clip.name = value.get<std::string>();
        else if (key == "length" && value.is_number() && value.get<float>() >= 0)
            clip.length = value.get<float>();
        else if (key == "loop" && value.is_boolean())
            clip.loop = value.get<bool>();
        else if (key == "next" && value.is_string())
            clip.next = value.get<std::string>();
        else if (key == "tracks" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const json& t = value[i];
                const std::string at = fmt::format("{}.tracks[{}]", where, i);
                if (!t.is_object() || !t.contains("property") || !t["property"].is_string() ||
                    !t.contains("keys") || !t["keys"].is_array())
                    Fail(source, at, "expected {\"property\": ..., \"keys\": [[time, value], ...]}");
                AnimationTrack track;
                track.path = t.value("path", "");
                // The property has to be known before the keys are read, as it decides which form
                // of value ParseValue accepts.
                track.property = ParseProperty(t["property"].get<std::string>(), source, at);
                const std::string interp = t.value("interpolation", "linear");
                if (interp == "step")
                    track.interpolation = Interpolation::Step;
                else if (interp != "linear")
                    Fail(source, at, "interpolation is \"linear\" or \"step\"");
                for (std::size_t k = 0; k < t["keys"].size(); ++k) {
                    const json& pair = t["keys"][k];
                    const std::string keyAt = fmt::format("{}.keys[{}]", at, k);
                    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number())
                        Fail(source, keyAt, "expected [time, value]");
                    track.keys.push_back(
                        {pair[0].get<float>(), ParseValue(pair[1], track.property, source, keyAt)});
                }
                // Evaluate's binary search relies on this order. Equal times pass the check, so a
                // jump can be written as two keys at one moment.
                if (!std::is_sorted(track.keys.begin(), track.keys.end(),
                                    [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; }))
                    Fail(source, at, "keys must be in time order");
                clip.tracks.push_back(std::move(track));
            }
        } else if (key == "events" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const json& e = value[i];
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
                    !e["name"].is_string())
                    Fail(source, fmt::format("{}.events[{}]", where, i),
                         "expected {\"time\": seconds, \"name\": text}");
                clip.events.push_back({e["time"].get<float>(), e["name"].get<std::string>()});
            }
        } else {
            Fail(source, fmt::format("{}.{}", where, key), "unknown member or wrong type");
        }
    }
    if (clip.name.empty()) Fail(source, where, "a clip needs a \"name\"");
    return clip;
}

}  // namespace

AnimationSet AnimationSet::FromJson(const json& j, const std::string& source) {
    if (!j.is_object()) Fail(source, "root", "expected an object with \"clips\"");
    AnimationSet set;
    if (!j.contains("clips") || !j["clips"].is_array()) Fail(source, "clips", "expected a list of clips");
    for (std::size_t i = 0; i < j["clips"].size(); ++i) {
        AnimationClip clip = ParseClip(j["clips"][i], source, fmt::format("clips[{}]", i));
        // Copied first because the clip is moved into the map, while the name is still needed as
        // the key and for the message.
        const std::string name = clip.name;
        if (!set.clips.emplace(name, std::move(clip)).second)
            Fail(source, fmt::format("clips[{}]", i), fmt::format("clip \"{}\" is defined twice", name));
    }
    if (j.contains("triggers")) {
        if (!j["triggers"].is_object()) Fail(source, "triggers", "expected {\"trigger\": \"clip\"}");
        for (const auto& [trigger, clip] : j["triggers"].items()) {
            // Clips are parsed before this point, so a trigger can be checked wherever it stands
            // in the JSON.
            if (!clip.is_string() || !set.clips.contains(clip.get<std::string>()))
                Fail(source, "triggers." + trigger, "names no clip of this set");
            set.triggers[trigger] = clip.get<std::string>();
        }
    }
    set.defaultClip = j.value("default", std::string());
    // An empty default is allowed and means that the set names none.
    if (!set.defaultClip.empty() && !set.clips.contains(set.defaultClip))
        Fail(source, "default", fmt::format("names no clip \"{}\"", set.defaultClip));
    // Checked only once all clips are in, so a clip may name one that comes later in the list, or
    // itself.
    for (const auto& [name, clip] : set.clips)
        if (!clip.next.empty() && !set.clips.contains(clip.next))
            Fail(source, "clips." + name + ".next", fmt::format("names no clip \"{}\"", clip.next));
    // A misspelt member is reported here, not silently ignored.
    for (const auto& [key, value] : j.items())
        if (key != "clips" && key != "triggers" && key != "default") Fail(source, key, "unknown member");
    return set;
}

}  // namespace tt
