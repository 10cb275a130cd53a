#include "tools/locgen/LevelParams.h"

#include <algorithm>
#include <cmath>

namespace tt::locgen {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

int RoundTo(float value, int step) {
    return static_cast<int>(std::lround(value / step)) * step;
}

}  // namespace

float DifficultyForLevel(int level) {
    // Each stretch of ten levels starts a little above the last one's start and climbs;
    // the level after a checkpoint is easier than the one before it.
    const int stretch = (std::max(1, level) - 1) / kLevelsPerCheckpoint;
    const int step = (std::max(1, level) - 1) % kLevelsPerCheckpoint;
    return std::clamp(0.1f + 0.08f * stretch + 0.04f * step, 0.0f, 1.0f);
}

LevelParams ParamsForLevel(int level) {
    return ParamsForDifficulty(DifficultyForLevel(level), std::max(1, level));
}

LevelParams ParamsForDifficulty(float difficulty, int level) {
    LevelParams p;
    p.level = level;
    const float d = std::clamp(difficulty, 0.0f, 1.0f);
    const int stretch = level > 0 ? (level - 1) / kLevelsPerCheckpoint : static_cast<int>(d * 6);
    p.difficulty = d;
    p.difficultyClass = d < 0.3f   ? DifficultyClass::VeryEasy
                        : d < 0.5f ? DifficultyClass::Easy
                        : d < 0.7f ? DifficultyClass::Hard
                                   : DifficultyClass::SuperHard;
    p.goalKinds = std::clamp(2 + static_cast<int>(std::lround(d * 3.2f)), 2, 5);
    p.maxGoalCount = d < 0.25f ? 3 : d < 0.6f ? 6 : 9;
    p.decoyKinds = std::clamp(8 + static_cast<int>(std::lround(d * 12)), 8, 20);
    p.lookAlikeShare = std::clamp((d - 0.15f) * 0.9f, 0.0f, 0.7f);
    p.objectSize = Lerp(2.5f, 1.6f, d);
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
    p.timeSeconds = 0;  // set from the objects the location holds (TimeForLocation)
    p.goldForWin = RoundTo(20 + 40 * d + 2 * stretch, 5);
    return p;
}

LevelParams TestLevelParams() {
    LevelParams p = ParamsForLevel(1);
    p.level = 0;
    p.goalKinds = 2;
    p.maxGoalCount = 3;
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
