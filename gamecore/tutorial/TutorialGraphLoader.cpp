/*
 * Turns tutorial JSON into GameTutorialGraphData objects and checks their node chains before
 * handing them out. LoadTutorialGraph splits the node array from the document, reads the remaining
 * members into a GraphHeader, then finds a factory by type name for each node and lets it fill the
 * node through the VisitFields lists. LoadTutorialGraphs repeats this for a list of files and
 * links dependent tutorials by id. The factory table is shared by all loads, so a node type has to
 * be registered before a file that uses it is read.
 */
#include "gamecore/tutorial/TutorialGraphLoader.h"

#include <map>
#include <set>

#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/TutorialNodeFields.h"

namespace tt {

// Field lists of the framework's node types.
template <typename V>
void VisitFields(V&, StartTutorialNode&) {}
// The strings are the keys used in the graph files, so changing one breaks existing files, while
// renaming the C++ member does not. A member missing from its list cannot be set from a file.
template <typename V>
void VisitFields(V& v, CompleteTutorialNode& n) {
    v("isComplete", n.isComplete);
}
template <typename V>
void VisitFields(V& v, Vec2& p) {
    v("x", p.x);
    v("y", p.y);
}
template <typename V>
void VisitFields(V& v, SelectFlyParam& p) {
    v("isUse", p.isUse);
    v("radiusX", p.radiusX);
    v("radiusY", p.radiusY);
    v("speed", p.speed);
    v("indexObject", p.indexObject);
    v("offset", p.offset);
}
template <typename V>
void VisitFields(V& v, SelectObjectStepGraph& n) {
    v("objectName", n.objectName);
    v("otherObjectName", n.otherObjectName);
    v("typeSay", n.typeSay);
    v("helperType", n.helperType);
    v("sayTextKey", n.sayTextKey);
    v("offsetSayTextY", n.offsetSayTextY);
    v("tintType", n.tintType);
    v("isDarkTint", n.isDarkTint);
    v("radius", n.radius);
    v("rotate", n.rotate);
    v("delayBetweenTap", n.delayBetweenTap);
    v("isOnlyOneTutorialLayer", n.isOnlyOneTutorialLayer);
    v("isBlockInput", n.isBlockInput);
    v("isAnyTap", n.isAnyTap);
    v("selectFlyParam", n.selectFlyParam);
}
template <typename V>
void VisitFields(V& v, MoveToTintStepGraph& n) {
    v("objectsName", n.objectsName);
    v("cellsName", n.cellsName);
}
template <typename V>
void VisitFields(V&, ClearTintStepGraph&) {}
template <typename V>
void VisitFields(V& v, WaitTimeStepGraph& n) {
    v("time", n.time);
}

namespace {

// Created on first use, so a registration made during static initialisation of another source file
// already finds the map.
std::map<std::string, TutorialNodeFactory>& Factories() {
    static std::map<std::string, TutorialNodeFactory> factories;
    return factories;
}

void RegisterFrameworkNodes() {
    // The initialiser of a local static runs once, so later loads skip it. It writes to the same
    // table as the game's types, so a game type registered earlier under one of these names is
    // replaced here on the first load.
    static const bool done = [] {
        RegisterTutorialNode<StartTutorialNode>();
        RegisterTutorialNode<CompleteTutorialNode>();
        RegisterTutorialNode<SelectObjectStepGraph>();
        RegisterTutorialNode<MoveToTintStepGraph>();
        RegisterTutorialNode<ClearTintStepGraph>();
        RegisterTutorialNode<WaitTimeStepGraph>();
        return true;
    }();
    (void)done;
}

// The graph's own members.
struct GraphHeader {
    std::int32_t id = 0;
    std::string analyticId;
    EnumID typeCondition;
    std::int32_t dependCompleteTutorial = 0;
    bool isCompleteByDefault = true;
};
template <typename V>
void VisitFields(V& v, GraphHeader& h) {
    v("id", h.id);
    v("analyticId", h.analyticId);
    v("typeCondition", h.typeCondition);
    v("dependCompleteTutorial", h.dependCompleteTutorial);
    v("isCompleteByDefault", h.isCompleteByDefault);
}

[[noreturn]] void FailNode(const std::string& file, const std::string& guid, const std::string& problem) {
    throw DataError(file + ": node \"" + guid + "\": " + problem);
}

// Every object name a step needs is there.
void CheckNames(const std::string& file, const TutorialNode& node) {
    // The casts pick out the two node types that look objects up by name; other nodes pass
    // unchecked. With otherObjectName ["a", ""] the message names otherObjectName[1], counted from
    // 0.
    if (const auto* select = dynamic_cast<const SelectObjectStepGraph*>(&node)) {
        if (select->objectName.empty())
            FailNode(file, node.guid, "field \"objectName\": missing object name");
        for (std::size_t i = 0; i < select->otherObjectName.size(); ++i)
            if (select->otherObjectName[i].empty())
                FailNode(file, node.guid,
                         "field \"otherObjectName[" + std::to_string(i) + "]\": missing object name");
    }
    if (const auto* tint = dynamic_cast<const MoveToTintStepGraph*>(&node)) {
        for (std::size_t i = 0; i < tint->objectsName.size(); ++i)
            if (tint->objectsName[i].empty())
                FailNode(file, node.guid,
                         "field \"objectsName[" + std::to_string(i) + "]\": missing object name");
        for (std::size_t i = 0; i < tint->cellsName.size(); ++i)
            if (tint->cellsName[i].empty())
                FailNode(file, node.guid,
                         "field \"cellsName[" + std::to_string(i) + "]\": missing object name");
    }
}

void CheckGraph(const std::string& file, const GameTutorialGraphData& graph) {
    std::map<std::string, const TutorialNode*> byGuid;
    // Filled before the checks start, so an output may name a node that stands later in the file.
    for (const auto& node : graph.nodes) byGuid[node->guid] = node.get();
    bool hasStart = false;
    for (const auto& node : graph.nodes) {
        if (dynamic_cast<const StartTutorialNode*>(node.get())) hasStart = true;
        // An empty output passes here; the walk below accepts it on an End point and nowhere else.
        if (!node->output.empty() && !byGuid.contains(node->output))
            FailNode(file, node->guid, "output \"" + node->output + "\" names no node");
        CheckNames(file, *node);
    }
    if (!hasStart) throw DataError(file + ": no \"" + std::string(StartTutorialNode::kType) + "\" node");
    // From every node the outputs must lead to an End point, without running in a circle.
    for (const auto& node : graph.nodes) {
        // Nodes the start does not lead to are walked too, so a stray step without an output also
        // refuses the file. When a leads to b and b back to a, the walk from a stores a, then b,
        // and fails when a cannot be inserted again.
        std::set<const TutorialNode*> seen;
        const TutorialNode* at = node.get();
        // Stops at the first End point, so an output set on that node is not followed.
        while (!dynamic_cast<const CompleteTutorialNode*>(at)) {
            if (!seen.insert(at).second)
                FailNode(file, node->guid,
                         "the steps from here run in a circle and never reach an End point");
            if (at->output.empty())
                FailNode(file, node->guid,
                         "the steps from here never reach an End point (\"" + at->guid + "\" has no output)");
            // The look-up cannot fail: the output is not empty here, and the first loop has
            // already matched it to a node.
            at = byGuid.at(at->output);
        }
    }
}

}  // namespace

void RegisterTutorialNodeType(const std::string& type, TutorialNodeFactory factory) {
    Factories()[type] = std::move(factory);
}

std::shared_ptr<GameTutorialGraphData> LoadTutorialGraph(const std::filesystem::path& path) {
    RegisterFrameworkNodes();
    const std::string file = path.string();
    Json document = json_fields::ParseText(json_fields::ReadTextFile(path), file);
    if (!document.is_object()) throw DataError(file + ": expected an object");
    // Copied and then erased from the document, because the strict reader would refuse a key that
    // GraphHeader does not list. A file without nodes gets an empty array and fails later in
    // CheckGraph for want of a start node.
    Json nodes = document.contains("nodes") ? document["nodes"] : Json::array();
    document.erase("nodes");
    GraphHeader header;
    json_fields::Reader(file, true).Read(document, header, "");
    if (!nodes.is_array())
        json_fields::Fail(file, "nodes", "expected an array, found " + json_fields::KindOf(nodes));

    auto graph = std::make_shared<GameTutorialGraphData>();
    graph->name = path.stem().string();
    graph->id = header.id;
    graph->analyticId = header.analyticId;
    graph->typeCondition = header.typeCondition;
    graph->dependCompleteTutorialId = header.dependCompleteTutorial;
    graph->isCompleteByDefault = header.isCompleteByDefault;
    std::set<std::string> guids;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Json fields = nodes[i];
        const std::string where = "nodes[" + std::to_string(i) + "]";
        if (!fields.is_object())
            json_fields::Fail(file, where, "expected an object, found " + json_fields::KindOf(fields));
        // A missing member gives an empty string and the code below decides what that means: an
        // error for guid, no next step for output.
        const auto text = [&](const char* member) -> std::string {
            const auto it = fields.find(member);
            if (it == fields.end()) return {};
            if (!it->is_string()) json_fields::Fail(file, where + "." + member, "expected a string");
            return it->get<std::string>();
        };
        const std::string guid = text("guid"), type = text("type"), output = text("output");
        if (guid.empty()) json_fields::Fail(file, where + ".guid", "missing GUID");
        // CheckGraph maps nodes by GUID, where a duplicate would silently replace the earlier
        // node.
        if (!guids.insert(guid).second) FailNode(file, guid, "GUID used twice");
        const auto factory = Factories().find(type);
        if (factory == Factories().end()) FailNode(file, guid, "unknown node type \"" + type + "\"");
        // These three are handled here and absent from the VisitFields lists, so they must go
        // before the factory reads the rest strictly.
        fields.erase("guid");
        fields.erase("type");
        fields.erase("output");
        std::unique_ptr<TutorialNode> node = factory->second(fields, file + ": node \"" + guid + "\"");
        node->guid = guid;
        if (!output.empty()) node->SetOutput(output, "output");
        graph->nodes.push_back(std::move(node));
    }
    CheckGraph(file, *graph);
    return graph;
}

std::vector<std::shared_ptr<GameTutorialGraphData>> LoadTutorialGraphs(
    const std::vector<std::filesystem::path>& files) {
    std::vector<std::shared_ptr<GameTutorialGraphData>> graphs;
    std::map<std::int32_t, std::string> ids;
    for (const auto& file : files) {
        auto graph = LoadTutorialGraph(file);
        if (graph->id == 0) json_fields::Fail(file.string(), "id", "a tutorial needs an id other than 0");
        if (const auto [it, fresh] = ids.emplace(graph->id, file.string()); !fresh)
            json_fields::Fail(file.string(), "id",
                              "id " + std::to_string(graph->id) + " is taken by " + it->second);
        graphs.push_back(std::move(graph));
    }
    // A second pass, so a tutorial may depend on one from a later file. graphs[i] came from
    // files[i], which lets the error name the right file.
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        auto& graph = *graphs[i];
        if (graph.dependCompleteTutorialId == 0) continue;
        // Stores a plain pointer that does not keep the other graph alive, so the graphs of one
        // call have to be kept together.
        for (const auto& other : graphs)
            if (other->id == graph.dependCompleteTutorialId) graph.dependCompleteTutorial = other.get();
        if (!graph.dependCompleteTutorial)
            json_fields::Fail(files[i].string(), "dependCompleteTutorial",
                              "no tutorial has the id " + std::to_string(graph.dependCompleteTutorialId));
    }
    return graphs;
}

}  // namespace tt
