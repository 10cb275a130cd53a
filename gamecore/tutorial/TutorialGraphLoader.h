#pragma once
// Reads the tutorial graph files. Each file is one tutorial:
//   {"id": 9001, "analyticId": "first_level", "typeCondition": {"value": 0},
//    "dependCompleteTutorial": 0, "isCompleteByDefault": true,
//    "nodes": [{"guid": "start", "type": "Start point", "output": "tap"},
//              {"guid": "tap", "type": "Steps/Select object", "objectName": "...", "output": "end"},
//              {"guid": "end", "type": "End point", "isComplete": true}]}
// A graph that cannot run as written is refused with a DataError naming the file and the node:
// an unknown node type or field, a GUID missing or used twice, an output naming no node, no
// start node, steps that never reach an End point (a dead end or a loop), a step without the
// name of the object it needs, a dependency on a tutorial that does not exist, two tutorials
// with one id.
#include <filesystem>
#include <memory>
#include <vector>

namespace tt {

class GameTutorialGraphData;

std::shared_ptr<GameTutorialGraphData> LoadTutorialGraph(const std::filesystem::path& file);
std::vector<std::shared_ptr<GameTutorialGraphData>> LoadTutorialGraphs(
    const std::vector<std::filesystem::path>& files);

}  // namespace tt
