#pragma once
#include <string>

#include "gamecore/model/progression/impl/IBaseLevel.h"
#include "hiddenobject/data/impl/ILevelData.h"

namespace tt {

// One level of a world.
class LevelJson : public ILevelData, public IBaseLevel {
public:
    LevelJson() = default;
    explicit LevelJson(int levelId) : id(levelId) {}
    explicit LevelJson(const ILevelData& other) : id(other.Id()) {}

    int Id() const override { return id; }
    int Time() const override { return time; }
    Difficulty GetDifficulty() const override { return difficulty; }
    int GoldForWin() const override { return goldForWin; }
    const std::string& Location() const { return location; }

    int id = 0;
    Difficulty difficulty = Difficulty::VeryEasy;
    int goldForWin = 0;
    std::string location;  // the location template loaded for this level
    int time = 0;          // seconds

    friend bool operator==(const LevelJson& a, const LevelJson& b) {
        return a.id == b.id && a.difficulty == b.difficulty && a.goldForWin == b.goldForWin &&
               a.location == b.location && a.time == b.time;
    }
};

// The packaged level files also carry the location and the time.
template <typename V>
void VisitFields(V& v, LevelJson& r) {
    v("id", r.id);
    v("difficulty", r.difficulty);
    v("goldForWin", r.goldForWin);
    v("location", r.location);
    v("time", r.time);
}

}  // namespace tt
