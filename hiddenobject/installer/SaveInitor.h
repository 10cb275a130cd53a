#pragma once
// The game clock and the small menu save file ("mn": texts and clock). The clock advances by
// every frame's scaled duration; the fractions of a millisecond are carried from frame to frame,
// so in-game durations keep pace with real time at any frame rate.
#include <cstdint>
#include <memory>

#include "gamecore/model/MainGameEntity.h"
#include "gamecore/saves/SaveWorker.h"

namespace tt {

class SaveInitor {
public:
    static constexpr const char* MenuPrefix = "mn";

    explicit SaveInitor(std::unique_ptr<SaveWorker> saveMenuWorker);

    // Creates the clock, adds it to the menu worker and reads the menu file at once, so the clock
    // holds its saved value before the player is built. Saveables of the menu file that come
    // before the clock (the texts) are added to SaveMenuWorker() before this.
    void Init();
    // The menu worker's tick with the clock (its periodic save).
    void TickFrame();
    // Advances the clock by one frame of `frameMs` scaled milliseconds.
    void AddSecond(double frameMs);

    MainGameEntity& GetMainGameEntity();
    SaveWorker& SaveMenuWorker() { return *saveMenuWorker_; }

private:
    std::unique_ptr<SaveWorker> saveMenuWorker_;
    std::unique_ptr<MainGameEntity> mainGameEntity_;
    double carriedMs_ = 0;
};

}  // namespace tt
