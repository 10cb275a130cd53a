/*
 * Turns JSON files into checked records for the level flow, the walk animations and the boosters.
 * Each loader first has json_fields fill a record, then tests what a field list cannot express,
 * such as ranges, order and duplicates, and stops at the first problem through Fail. Where the
 * JSON layout differs from the record, a file-local struct mirrors the file and is converted
 * afterwards. LoadHiddenGame is the widest entry: it resolves the paths found in its own file and
 * calls the world, level and movement loaders, so their checks run too.
 */
#include "hiddenobject/data/HiddenDataFiles.h"

#include "gamecore/data/JsonFields.h"

namespace tt {
namespace {

using json_fields::Fail;

// hidden_game.json: the record's fields and the paths of its level files.
struct HiddenGameFile {
    HiddenGameData data;
    std::vector<std::string> worlds;
    std::string testLevel;
    std::string movement;
};

template <typename V>
void VisitFields(V& v, HiddenGameFile& r) {
    // The balancing values and the three path entries share one JSON object, so the record's own
    // field list is visited on the same visitor instead of under a key.
    VisitFields(v, r.data);
    v("worlds", r.worlds);
    v("testLevel", r.testLevel);
    v("movement", r.movement);
}

// movement files write the view offsets as [x, y].
struct MoveObjectFile {
    MoveObject move;
    std::vector<float> offsetLeftDown, offsetRightDown, offsetLeftUp, offsetRightUp;
};

template <typename V>
void VisitFields(V& v, MoveObjectFile& r) {
    v("origins", r.move.origins);
    v("leftDown", r.move.leftDown);
    v("rightDown", r.move.rightDown);
    v("leftUp", r.move.leftUp);
    v("rightUp", r.move.rightUp);
    v("offsetLeftDown", r.offsetLeftDown);
    v("offsetRightDown", r.offsetRightDown);
    v("offsetLeftUp", r.offsetLeftUp);
    v("offsetRightUp", r.offsetRightUp);
}

struct MovementFile {
    std::vector<MoveObjectFile> moveObjects;
};

template <typename V>
void VisitFields(V& v, MovementFile& r) {
    v("moveObjects", r.moveObjects);
}

// An empty list yields a default MoveOffset, so an offset may be left blank; a list of one or
// three numbers is refused before xy[1] is read.
MoveOffset Offset(const std::vector<float>& xy, const std::string& source, const std::string& path) {
    if (xy.empty()) return {};
    if (xy.size() != 2) Fail(source, path, "expected [x, y]");
    return {xy[0], xy[1]};
}

// Shared by world levels and the test level; `path` is the prefix that places the level inside its
// file, and is empty when the level is the whole file. LevelJson starts with time 0 and no
// location, so values left at those defaults are refused as well.
void CheckLevel(const LevelJson& level, const std::string& source, const std::string& path) {
    const auto field = [&](const char* name) { return json_fields::Join(path, name); };
    if (level.location.empty()) Fail(source, field("location"), "missing");
    if (level.time <= 0) Fail(source, field("time"), "must be above 0 seconds");
    // Guards against a number outside the enum's range, which the later code would otherwise carry
    // as a Difficulty.
    if (level.difficulty < Difficulty::VeryEasy || level.difficulty > Difficulty::SuperHard) {
        Fail(source, field("difficulty"), "expected 0 to 3");
    }
}

}  // namespace

WorldData HiddenDataFiles::LoadWorld(const std::filesystem::path& file) {
    const std::string source = file.string();
    WorldData world = json_fields::LoadRecordFile<WorldData>(file);
    if (world.levels.empty()) Fail(source, "levels", "a world needs at least one level");
    for (std::size_t i = 0; i < world.levels.size(); ++i) {
        CheckLevel(world.levels[i], source, "levels[" + std::to_string(i) + "]");
    }
    if (world.checkPoints.empty()) Fail(source, "checkPoints", "a world needs at least one checkpoint");
    // Compares neighbours, so equal levels pass: 2, 5, 5 is accepted, while 2, 5, 4 fails at
    // checkPoints[2].
    for (std::size_t i = 1; i < world.checkPoints.size(); ++i) {
        if (world.checkPoints[i].level < world.checkPoints[i - 1].level) {
            Fail(source, "checkPoints[" + std::to_string(i) + "].level",
                 "checkpoints must be in ascending order of level");
        }
    }
    return world;
}

LevelJson HiddenDataFiles::LoadLevel(const std::filesystem::path& file) {
    LevelJson level = json_fields::LoadRecordFile<LevelJson>(file);
    CheckLevel(level, file.string(), "");
    return level;
}

HiddenDataFiles::HiddenPackage HiddenDataFiles::LoadHiddenGame(const std::filesystem::path& file) {
    const std::string source = file.string();
    const std::filesystem::path folder = file.parent_path();
    HiddenGameFile loaded = json_fields::LoadRecordFile<HiddenGameFile>(file);
    if (loaded.worlds.empty()) Fail(source, "worlds", "the game needs at least one world");
    if (loaded.testLevel.empty()) Fail(source, "testLevel", "missing");
    if (loaded.movement.empty()) Fail(source, "movement", "missing");
    // Only loaded.data is moved from here; the path strings are separate members, so `movement`,
    // and below `worlds` and `testLevel`, can still be read.
    HiddenPackage package{std::move(loaded.data), LoadMovement(folder / loaded.movement)};
    HiddenGameData& data = package.hiddenData;
    // Worlds are appended in the order of the path list, which lets the check at the end use one
    // index for both the world and its file name.
    for (const std::string& name : loaded.worlds) data.worlds.push_back(LoadWorld(folder / name));
    data.testLevel = LoadLevel(folder / loaded.testLevel);
    if (data.maxCountHeart <= 0) Fail(source, "maxCountHeart", "must be above 0");
    if (data.maxWinStreak <= 0) Fail(source, "maxWinStreak", "must be above 0");
    if (data.timeRestoreHeart <= 0) Fail(source, "timeRestoreHeart", "must be above 0 seconds");
    if (data.timeInfinityHearts <= 0) Fail(source, "timeInfinityHearts", "must be above 0 seconds");
    // The repeat index is one position applied to every world, so the shortest world limits it:
    // with worlds of 8 and 5 levels, 4 passes and 5 fails on the second. The worlds must be loaded
    // before this can be tested.
    for (std::size_t i = 0; i < data.worlds.size(); ++i) {
        if (data.indexLevelStartRepeat < 0 ||
            data.indexLevelStartRepeat >= static_cast<int>(data.worlds[i].levels.size())) {
            Fail(source, "indexLevelStartRepeat",
                 "must be below the level count of every world (" + loaded.worlds[i] + " has " +
                     std::to_string(data.worlds[i].levels.size()) + ")");
        }
    }
    return package;
}

MovementObjectsData HiddenDataFiles::LoadMovement(const std::filesystem::path& file) {
    const std::string source = file.string();
    MovementFile loaded = json_fields::LoadRecordFile<MovementFile>(file);
    MovementObjectsData data;
    for (std::size_t i = 0; i < loaded.moveObjects.size(); ++i) {
        MoveObjectFile& entry = loaded.moveObjects[i];
        const std::string path = "moveObjects[" + std::to_string(i) + "].";
        // The offsets are read as lists beside the MoveObject and copied into it here, before the
        // entry is moved into the result.
        entry.move.offsetLeftDown = Offset(entry.offsetLeftDown, source, path + "offsetLeftDown");
        entry.move.offsetRightDown = Offset(entry.offsetRightDown, source, path + "offsetRightDown");
        entry.move.offsetLeftUp = Offset(entry.offsetLeftUp, source, path + "offsetLeftUp");
        entry.move.offsetRightUp = Offset(entry.offsetRightUp, source, path + "offsetRightUp");
        data.moveObjects.push_back(std::move(entry.move));
    }
    return data;
}

BonusData HiddenDataFiles::LoadBonus(const std::filesystem::path& file) {
    const std::string source = file.string();
    BonusData data = json_fields::LoadRecordFile<BonusData>(file);
    for (std::size_t i = 0; i < data.bonuses.size(); ++i) {
        // Each entry is compared with the earlier ones only, so the error names the later
        // duplicate: kinds A, B, A fail at bonuses[2].
        for (std::size_t j = 0; j < i; ++j) {
            if (data.bonuses[j].bonusType == data.bonuses[i].bonusType) {
                Fail(source, "bonuses[" + std::to_string(i) + "].bonusType", "the kind is defined twice");
            }
        }
    }
    return data;
}

}  // namespace tt
