/*
 * Turns a level number into a difficulty from 0 to 1, and that difficulty into the numbers a
 * location is built from. Most values are interpolated or rounded from the difficulty, while the
 * level number decides when nesting and walkers begin. GoalCounts then splits the goal objects
 * into threes per kind.
 */
#include "tools/locgen/LevelParams.h"

#include <algorithm>
#include <cmath>

namespace tt::locgen {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

int RoundTo(float value, int step) {
    return static_cast<int>(std::lround(value / static_cast<float>(step))) * step;
}

}  // namespace

bool IsMarkedHard(int level) {
    return level >= kLevelsPerCheckpoint && level % kLevelsPerCheckpoint == 0;
}

// Level 10 gets about 0.36 (rise 0.14, climb 0.11, hard step 0.12), and level 11 falls back to
// about 0.14 because its climb restarts at zero.
float DifficultyForLevel(int level) {
    // A smooth rise over three worlds of sixty, a small climb within each stretch of ten (eased
    // at each checkpoint), and a step up for the marked hard levels.
    const int n = std::max(1, level);
    const int step = (n - 1) % kLevelsPerCheckpoint;
    const float progress = static_cast<float>(n - 1) / 179.0f;
    const float rise = 0.08f + 0.72f * std::pow(std::min(progress, 1.4f), 0.85f);
    const float climb = 0.012f * static_cast<float>(step);
    return std::clamp(rise + climb + (IsMarkedHard(n) ? 0.12f : 0.0f), 0.0f, 1.0f);
}

LevelParams ParamsForLevel(int level) {
    return ParamsForDifficulty(DifficultyForLevel(level), std::max(1, level), IsMarkedHard(level));
}

LevelParams ParamsForDifficulty(float difficulty, int level, bool isHard) {
    LevelParams p;
    p.level = level;
    const float d = std::clamp(difficulty, 0.0f, 1.0f);
    // Without a level number the stretch is estimated from the difficulty; it only feeds the gold
    // reward below.
    const int stretch = level > 0 ? (level - 1) / kLevelsPerCheckpoint : static_cast<int>(d * 18);
    p.difficulty = d;
    p.isHard = isHard;
    p.difficultyClass = isHard     ? DifficultyClass::SuperHard
                        : d < 0.3f ? DifficultyClass::VeryEasy
                        : d < 0.5f ? DifficultyClass::Easy
                                   : DifficultyClass::Hard;
    p.goalKinds = std::clamp(2 + static_cast<int>(std::lround(d * 3.2f)), 2, 5);
    // Rounding is done in triples to keep a multiple of three: d = 0 gives 6, d = 0.5 gives 24 and
    // d = 1 gives 45.
    p.goalObjects = 3 * std::clamp(static_cast<int>(std::lround((4 + 40 * d) / 3)), 2, 15);
    p.decoyKinds = std::clamp(8 + static_cast<int>(std::lround(d * 12)), 8, 20);
    p.lookAlikeShare = isHard ? 0.5f : 0.0f;
    p.objectSize = Lerp(2.5f, 2.0f, d);
    p.minVisible = Lerp(0.75f, 0.4f, d);
    p.overlapTarget = Lerp(0.08f, 0.38f, d);
    p.maxTilt = Lerp(12, 60, d);
    // Nested objects from level 8 on, walkers from level 3 on (by difficulty when no level is given).
    const bool nesting = level > 0 ? level >= 8 : d >= 0.35f;
    const bool walking = level > 0 ? level >= 3 : d >= 0.15f;
    p.nestedObjects = nesting ? 1 + static_cast<int>(d * 4) : 0;
    p.walkerKinds = walking ? (d >= 0.55f ? 2 : 1) : 0;
    p.scenery = 5 + static_cast<int>(d * 3);
    p.width = Lerp(19, 23, d);
    p.height = p.width / 0.6f;
    p.timeSeconds = 0;  // set from the player model's estimate (TimeForLocation)
    p.goldForWin = RoundTo(20 + 40 * d + 2 * static_cast<float>(stretch), 5);
    return p;
}

std::vector<int> GoalCounts(const LevelParams& params) {
    const int triples = std::max(1, params.goalObjects / 3);
    // (triples + 2) / 3 rounds up to the fewest kinds that hold at most nine each. For 33 objects
    // and 4 kinds, 11 triples become 9, 9, 9 and 6. Capping at `triples` leaves no kind with zero.
    const int kinds = std::clamp(std::max(params.goalKinds, (triples + 2) / 3), 1, triples);
    std::vector<int> counts(static_cast<size_t>(kinds), 0);
    for (int t = 0; t < triples; ++t) counts[static_cast<size_t>(t % kinds)] += 3;
    return counts;
}

LevelParams TestLevelParams() {
    // Fields not overridden below, such as the size, tilt and visible share, keep their level 1
    // values.
    LevelParams p = ParamsForLevel(1);
    p.level = 0;
    p.goalKinds = 2;
    p.goalObjects = 6;
    p.decoyKinds = 2;
    p.scenery = 2;
    p.walkerKinds = 0;
    p.nestedObjects = 0;
    p.width = 17;
    p.height = 17 / 0.6f;
    p.goldForWin = 10;
    return p;
}

}  // namespace tt::locgen
