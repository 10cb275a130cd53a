#pragma once
// How hard a level is and what that means for its location: the level's number in the whole game
// (world after world) sets a difficulty that rises smoothly, climbs a little within each stretch
// of ten levels and eases after each checkpoint; the last level before a checkpoint is a marked
// hard level.
#include <string>
#include <vector>

namespace tt::locgen {

// Difficulty classes of the level records (VeryEasy = 0 ... SuperHard = 3).
enum class DifficultyClass { VeryEasy = 0, Easy = 1, Hard = 2, SuperHard = 3 };

struct LevelParams {
    int level = 1;         // 1-based level number in the whole game
    float difficulty = 0;  // 0 (gentle) .. 1 (hardest)
    bool isHard = false;   // a marked hard level: look-alikes mix, the effort may jump
    DifficultyClass difficultyClass = DifficultyClass::VeryEasy;
    int goalKinds = 2;           // object kinds the goals ask for
    int goalObjects = 6;         // objects the goals ask for in all (a multiple of three)
    int decoyKinds = 3;          // kinds nobody asks for, three of each
    float lookAlikeShare = 0;    // share of decoys chosen to look like a goal kind (hard levels only)
    float objectSize = 1.8f;     // longest side of an object, world units
    float minVisible = 0.7f;     // every object keeps at least this share of its outline uncovered
    float overlapTarget = 0.1f;  // how much of a new object should lie on others
    float maxTilt = 15;          // degrees
    int nestedObjects = 0;       // objects nested inside another object
    int walkerKinds = 0;         // kinds of walking creatures (three of each)
    int scenery = 3;
    float width = 19, height = 31;  // bounds in world units
    int timeSeconds = 120;
    int goldForWin = 20;
};

inline constexpr int kLevelsPerCheckpoint = 10;

// Parameters for level `level` (1-based, counted through every world). Deterministic.
LevelParams ParamsForLevel(int level);

// Parameters for a difficulty (0..1) given directly; `level` 0 means no particular level.
LevelParams ParamsForDifficulty(float difficulty, int level, bool isHard = false);

// The level's difficulty: rises through the game, eases after each checkpoint.
float DifficultyForLevel(int level);
// The last level before each checkpoint (10, 20, ...) is a marked hard level.
bool IsMarkedHard(int level);

// How many objects each goal asks for: `goalObjects` shared out over the kinds in threes, at most
// nine of a kind, the larger shares first.
std::vector<int> GoalCounts(const LevelParams& params);

// The small location used by tests and the first tutorial.
LevelParams TestLevelParams();

}  // namespace tt::locgen
