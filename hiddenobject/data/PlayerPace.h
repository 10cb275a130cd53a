#pragma once
// How long a careful player needs to find the next wanted object of a location. The location
// checker adds these up into a level's expected time (and sets the level time from it); the
// built-in player's human pace waits the search time before each tap. Pure arithmetic, no
// dependencies, so the tools and the game share one copy.
#include <algorithm>
#include <cmath>

namespace tt::pace {

// The reference phone: 720x1280 pixels, two pixels per point.
inline constexpr float kScreenWidth = 720, kScreenHeight = 1280, kPixelsPerPoint = 2;
// The least on-screen size of a goal object at the default zoom that a finger hits comfortably.
inline constexpr float kComfortableTapPoints = 44;

inline constexpr float kReadGoalsSeconds = 3;  // looking at the goals before the first search
inline constexpr float kGlanceSeconds = 0.8f;  // every search starts with a look over the view
inline constexpr float kSecondsPerObjectScanned = 0.12f;
inline constexpr float kPanSeconds = 1.2f;         // per search, for a location wholly out of view
inline constexpr float kWalkerSeconds = 1.0f;      // waiting for a walking object to come clear
inline constexpr float kTapSeconds = 1.0f;         // the tap, the flight and the row settling
inline constexpr float kReferenceSizePoints = 60;  // objects this size are neither easy nor hard to see

// One search: what lies in the location when the player starts looking for the next object.
struct FindSituation {
    int objectsLeft = 1;       // hidden objects still in the location
    int candidates = 1;        // of them, objects the player would take now
    int kindsSought = 1;       // kinds the player looks for at once (the goals panel, the slot row)
    float lookAlikeShare = 0;  // share of the objects left that look like a sought kind without being one
    float sizePoints = kReferenceSizePoints;  // the found object's size on screen at the default zoom
    float visibleShare = 1;                   // its uncovered share
    float outOfView = 0;                      // share of the location outside the default view
    bool walking = false;
    bool nested = false;  // it lies inside another object or holds one: one more tap
};

// Seconds from the end of the last tap until the player taps the object (the search alone).
inline float SearchSeconds(const FindSituation& s) {
    // Scanning at random, a player meets the first of k candidates among n objects after about
    // n / (k + 1) of them. Each costs more when several kinds are sought, when look-alikes
    // distract, when the object is small on screen and when it is partly covered.
    const float scanned =
        static_cast<float>(std::max(1, s.objectsLeft)) / static_cast<float>(std::max(0, s.candidates) + 1);
    const float memory = 1 + 0.25f * static_cast<float>(std::max(0, s.kindsSought - 1));
    const float distraction = 1 + 2 * std::clamp(s.lookAlikeShare, 0.0f, 1.0f);
    const float size =
        std::clamp(std::sqrt(kReferenceSizePoints / std::max(1.0f, s.sizePoints)), 0.75f, 2.0f);
    const float cover = 1 + 1.5f * (1 - std::clamp(s.visibleShare, 0.0f, 1.0f));
    return kGlanceSeconds + scanned * kSecondsPerObjectScanned * memory * distraction * size * cover +
           kPanSeconds * std::clamp(s.outOfView, 0.0f, 1.0f) + (s.walking ? kWalkerSeconds : 0.0f);
}

// The search, the tap and what follows it.
inline float FindSeconds(const FindSituation& s) {
    return SearchSeconds(s) + kTapSeconds * (s.nested ? 2.0f : 1.0f);
}

// The level time given a careful player's expected time: a margin that shrinks slowly as the
// levels get harder (twice the expected time for the gentlest, one and a half for the hardest),
// in whole five seconds, never below a minute.
inline int TimeLimitSeconds(float expectedSeconds, float difficulty) {
    const float margin = 2.0f - 0.5f * std::clamp(difficulty, 0.0f, 1.0f);
    const float seconds = std::ceil(expectedSeconds * margin / 5) * 5;
    return std::max(60, static_cast<int>(seconds));
}

}  // namespace tt::pace
