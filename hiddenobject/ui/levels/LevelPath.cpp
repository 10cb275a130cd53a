/*
 * Works out which level numbers the path lists and gathers what each one shows. WindowFor maps a
 * level index to a list window, and Describe builds the node of one number, using StateFor for its
 * state. Level numbers are 1-based and level indices 0-based, hence the steps of one between them.
 */
#include "hiddenobject/ui/levels/LevelPath.h"

#include <algorithm>

#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/levels/LevelStars.h"

namespace tt {

// Index 0 lists 10 items, numbers 10 to 1; index 25 gives base 15 and 20 items, numbers 35 to 16.
// From index 0 up, the current level is item 9 in both cases: 0 + 10 - 1 and 15 + 20 - 26.
LevelPath::Window LevelPath::WindowFor(int levelIndex) {
    Window w;
    const int shownBefore = std::clamp(levelIndex, 0, MaxScrollItemHalf);
    w.count = shownBefore + MaxScrollItemHalf;
    w.startItem = shownBefore;
    w.base = levelIndex < MaxScrollItemHalf ? 0 : levelIndex - MaxScrollItemHalf;
    return w;
}

LevelPathState LevelPath::StateFor(int number, int currentNumber, Difficulty difficulty) {
    // Difficulty no longer matters once a level is passed.
    if (number < currentNumber) return LevelPathState::Passed;
    if (number == currentNumber) {
        if (difficulty == Difficulty::Hard) return LevelPathState::CurrentHard;
        if (difficulty == Difficulty::SuperHard) return LevelPathState::CurrentSuperHard;
        return LevelPathState::Current;
    }
    if (difficulty == Difficulty::Hard) return LevelPathState::LockedHard;
    if (difficulty == Difficulty::SuperHard) return LevelPathState::LockedSuperHard;
    return LevelPathState::Locked;
}

LevelNode LevelPath::Describe(HiddenGameEntity& flow, ICurrency& currency, int number) {
    LevelNode node;
    node.number = number;
    node.visualNumber = flow.GetCurrentLevelForIndexLevel(number - 1);
    const WorldData& world = flow.CurrentWorld();
    // `trueIndex` indexes the world's levels unchecked, so the world must have levels and the flow
    // must return an index within them.
    const int trueIndex = flow.GetLevelIndexForArray(number - 1, static_cast<int>(world.levels.size()));
    const Difficulty difficulty = world.levels[static_cast<std::size_t>(trueIndex)].GetDifficulty();
    node.state = StateFor(number, flow.LevelIndex() + 1, difficulty);
    if (node.state == LevelPathState::Passed) node.stars = LevelStars::Get(currency, node.visualNumber);
    for (const CheckPointWorld& checkpoint : world.checkPoints) {
        // Checkpoints count levels from 1: true index 4 matches a checkpoint at level 5. If
        // several match, the last one wins.
        if (checkpoint.level > 0 && checkpoint.level == trueIndex + 1)
            node.checkpointReward = checkpoint.reward;
    }
    // The icon list may be shorter than the level list; the icon then stays empty.
    if (trueIndex < static_cast<int>(world.levelIcons.size()))
        node.icon = world.levelIcons[static_cast<std::size_t>(trueIndex)];
    return node;
}

}  // namespace tt
