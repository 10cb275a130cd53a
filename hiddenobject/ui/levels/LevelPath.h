#pragma once
// What the level path on the home screen shows for a given progress: which levels it lists, and
// for each one its number, state, stars, picture and the checkpoint reward that follows it.
// Plain arithmetic over the level flow, so the screen and the tests share it.
#include <string>

#include "gamecore/model/progression/Difficulty.h"

namespace tt {

class HiddenGameEntity;
class ICurrency;

enum class LevelPathState {
    Passed,
    Current,
    CurrentHard,
    CurrentSuperHard,
    Locked,
    LockedHard,
    LockedSuperHard
};

// One level of the path.
struct LevelNode {
    int number = 0;        // counted from the level index (1 = the first level ever)
    int visualNumber = 0;  // the number the player sees (it keeps growing when the world repeats)
    LevelPathState state = LevelPathState::Locked;
    int stars = 0;             // stars won on it, for a passed level
    int checkpointReward = 0;  // coins of the checkpoint reached by winning it; 0 for none
    std::string icon;          // the level's picture (sprite address), may be empty
};

class LevelPath {
public:
    static constexpr int MaxScrollItem = 20;
    static constexpr int MaxScrollItemHalf = 10;

    // The list for a level index: `count` items, the highest number first (item 0), filled from
    // `startItem`; item idx shows number base + count - idx.
    struct Window {
        int count = 0;
        int startItem = 0;
        int base = 0;

        int NumberOfItem(int item) const { return base + count - item; }
        int ItemOfNumber(int number) const { return base + count - number; }
    };
    static Window WindowFor(int levelIndex);

    // The state of the level with this number while `currentNumber` is being played.
    static LevelPathState StateFor(int number, int currentNumber, Difficulty difficulty);
    // Everything the path shows for the level with this number. Its picture, difficulty and
    // checkpoint come from the world's level it plays (past the world's end the levels repeat).
    static LevelNode Describe(HiddenGameEntity& flow, ICurrency& currency, int number);
};

}  // namespace tt
