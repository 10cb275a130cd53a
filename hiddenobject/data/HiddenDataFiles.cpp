#include "hiddenobject/data/HiddenDataFiles.h"

#include "gamecore/util/JsonField.h"

namespace tt {
namespace {

using nlohmann::json;

LevelJson ReadLevel(const JsonField& node) {
    LevelJson level;
    level.id = node.Member("id").Int();
    const int difficulty = node.Int("difficulty", 0);
    if (difficulty < 0 || difficulty > static_cast<int>(Difficulty::SuperHard)) {
        node.Member("difficulty").Fail("expected 0 to 3");
    }
    level.difficulty = static_cast<Difficulty>(difficulty);
    level.goldForWin = node.Int("goldForWin", 0);
    level.location = node.Member("location").String();
    level.time = node.Member("time").Int();
    if (level.time <= 0) node.Member("time").Fail("must be above 0 seconds");
    return level;
}

DirectionMoveDescribe ReadDirection(const JsonField& node) {
    return {node.Member("animationName").String(), node.Bool("flipX", false)};
}

MoveOffset ReadOffset(const JsonField& parent, const char* name) {
    if (!parent.Has(name)) return {};
    const std::vector<JsonField> xy = parent.Member(name).Items();
    if (xy.size() != 2) parent.Member(name).Fail("expected [x, y]");
    return {xy[0].Float(), xy[1].Float()};
}

}  // namespace

WorldData HiddenDataFiles::LoadWorld(const std::filesystem::path& file) {
    const json document = JsonField::ReadFile(file);
    const JsonField root(document, file.string(), "");
    WorldData world;
    world.keyName = root.Member("keyName").String();
    if (root.Has("levelIcons")) {
        for (const JsonField& icon : root.Member("levelIcons").Items()) world.levelIcons.push_back(icon.String());
    }
    for (const JsonField& point : root.Member("checkPoints").Items()) {
        world.checkPoints.push_back(
            {point.Member("index").Int(), point.Member("level").Int(), point.Int("reward", 0)});
    }
    for (const JsonField& level : root.Member("levels").Items()) world.levels.push_back(ReadLevel(level));
    if (world.levels.empty()) root.Member("levels").Fail("a world needs at least one level");
    if (world.checkPoints.empty()) root.Member("checkPoints").Fail("a world needs at least one checkpoint");
    for (std::size_t i = 1; i < world.checkPoints.size(); ++i) {
        if (world.checkPoints[i].level < world.checkPoints[i - 1].level) {
            root.Member("checkPoints").Items()[i].Fail("checkpoints must be in ascending order of level");
        }
    }
    return world;
}

MovementObjectsData HiddenDataFiles::LoadMovement(const std::filesystem::path& file) {
    const json document = JsonField::ReadFile(file);
    const JsonField root(document, file.string(), "");
    MovementObjectsData data;
    for (const JsonField& node : root.Member("moveObjects").Items()) {
        MoveObject move;
        for (const JsonField& origin : node.Member("origins").Items()) move.origins.push_back(origin.Int());
        move.leftDown = ReadDirection(node.Member("leftDown"));
        move.rightDown = ReadDirection(node.Member("rightDown"));
        move.leftUp = ReadDirection(node.Member("leftUp"));
        move.rightUp = ReadDirection(node.Member("rightUp"));
        move.offsetLeftDown = ReadOffset(node, "offsetLeftDown");
        move.offsetRightDown = ReadOffset(node, "offsetRightDown");
        move.offsetLeftUp = ReadOffset(node, "offsetLeftUp");
        move.offsetRightUp = ReadOffset(node, "offsetRightUp");
        data.moveObjects.push_back(std::move(move));
    }
    return data;
}

}  // namespace tt
