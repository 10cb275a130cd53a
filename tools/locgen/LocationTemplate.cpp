/*
 * Turns a location plan into the JSON text of a template, reads such text back into a plan, and
 * cuts a template down to its drawable parts. Nodes refer to each other by slash-separated names
 * counted from the root, so the names the writer gives must match the references it stores, which
 * the reader follows. The plan holds object poses in world space, while the template holds a
 * nested object relative to its parent; writing and reading convert between the two. An object's
 * index comes from its place in a walk that visits parents before their children, so the order of
 * nodes carries meaning.
 */
#include "tools/locgen/LocationTemplate.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tt::locgen {
namespace {

using Json = nlohmann::ordered_json;

// Pretty text that keeps small arrays (points, lists of points, references) on one line, so the
// files stay readable and reviewable without a line per number.
bool Flat(const Json& v) {
    // A number, string, bool or null counts as flat; an object does not, even an empty one.
    if (!v.is_array()) return !v.is_object();
    for (const Json& item : v) {
        // One object at any depth is enough to break the array over lines: [[0, 1], [2, 3]] stays
        // on one line, a list of nodes does not. An empty array is flat.
        if (item.is_object() || (item.is_array() && !Flat(item))) return false;
    }
    return true;
}

// The caller has already written the key or the padding before the value, so pad is used here only
// for the members and the closing bracket. Each level adds one space.
void Pretty(const Json& v, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    // An empty object skips this branch and is dumped as {} by the last one.
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        size_t i = 0;
        for (const auto& [key, value] : v.items()) {
            // Dumping the key as JSON adds its quotes and escapes.
            out += pad + " " + Json(key).dump() + ": ";
            Pretty(value, indent + 1, out);
            // The counter goes up before it is compared, so the last of three members tests 3 < 3
            // and gets no comma, which JSON would reject.
            out += ++i < v.size() ? ",\n" : "\n";
        }
        out += pad + "}";
    } else if (v.is_array() && !Flat(v)) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad + " ";
            Pretty(v[i], indent + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else {
        out += v.dump();
    }
}

// Three decimals keep the files small and stable.
double Round(float v) {
    // The work is done in double because a float such as 0.1 widens to 0.100000001..., and those
    // digits would reach the file. 1.23456 becomes 1.235.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

Json Vec(float x, float y) {
    return Json::array({Round(x), Round(y)});
}

// Outline points need no finer steps than a pixel of the sprite (0.01 units).
Json OutlinePoint(const Point& p) {
    // Coarser than Round: 12.3456 is written as 12.35, so an outline read back may differ from the
    // plan's by up to 0.005 on each axis.
    return Json::array({std::round(p.x * 100.0) / 100.0, std::round(p.y * 100.0) / 100.0});
}

// Rotation and scale are left out when they are exactly 0 and 1, and ReadPose then leaves the
// defaults of Pose in place. The single scale is written as an equal pair, the only form ReadPose
// accepts.
Json TransformJson(const Pose& pose) {
    Json t;
    t["position"] = Vec(pose.position.x, pose.position.y);
    if (pose.rotation != 0) t["rotation"] = Round(pose.rotation);
    if (pose.scale != 1) t["scale"] = Vec(pose.scale, pose.scale);
    return t;
}

// The walk (a waddle of the view) that walking creatures play.
const char* kWalkAnimations = "animations/walk.json";

// Every sprite goes to the same sorting layer, so the order number alone decides what is in front.
Json Sprite(const std::string& sprite, int order) {
    return {{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingLayer", "Default"}, {"order", order}};
}

// The index makes the name unique among objects of one kind. The object's node and its node under
// Paths share this name, and ReadObject cuts it at the last underscore: "red-apple" at index 7 is
// "red-apple_7" and reads back as "red-apple".
std::string PathName(const LocationPlan& plan, size_t i) {
    return fmt::format("{}_{}", plan.objects[i].name, i);
}

// A nested object's pose relative to the object it is nested in.
Pose LocalPose(const Pose& parent, const Pose& world) {
    // Compose undoes this. With a parent at rotation 30 and scale 2, an object at rotation 50 and
    // scale 1 gets the local rotation 20 and scale 0.5. The parent's scale must not be zero.
    Pose local;
    local.position = parent.Inverse(world.position);
    local.rotation = world.rotation - parent.rotation;
    local.scale = world.scale / parent.scale;
    return local;
}

// Used while reading, from the outermost object inwards, so the parent passed in is already in
// world space. Local rotation 20 and scale 0.5 under a parent of 30 and 2 give back 50 and 1.
Pose Compose(const Pose& parent, const Pose& local) {
    Pose world;
    world.position = parent.Apply(local.position);
    world.rotation = parent.rotation + local.rotation;
    world.scale = parent.scale * local.scale;
    return world;
}

// Writes the object and, by recursion, everything nested in it. The children lists hold indices
// into plan.objects, so that each name keeps the object's index in the plan.
Json ObjectJson(const LocationPlan& plan, size_t i, const std::vector<std::vector<size_t>>& children) {
    const HiddenObjectPlan& o = plan.objects[i];
    // The plan stores the parent's pose in world space too, so one step to the direct parent is
    // enough at any depth of nesting.
    const Pose pose =
        o.parent >= 0 ? LocalPose(plan.objects[static_cast<size_t>(o.parent)].pose, o.pose) : o.pose;
    Json node;
    node["name"] = PathName(plan, i);
    node["transform"] = TransformJson(pose);
    // Walkers are drawn by an animation player and turn to the way they walk.
    Json hidden = {{"type", o.walking ? "AnimationHiddenLocationObject" : "HiddenLocationObject"},
                   {"idObject", o.idObject}};
    Json moving = {{"isMove", o.walking}, {"speed", Round(o.speed)}};
    // A walker needs at least one waypoint in its path: P0 is referenced here without a check, and
    // the reader fails on a reference that leads nowhere.
    moving["startPoint"] = o.walking ? Json(fmt::format("Paths/{}/P0", PathName(plan, i))) : Json(nullptr);
    hidden["moving"] = std::move(moving);
    Json collider = {{"type", "PolygonCollider2D"}};
    Json points = Json::array();
    for (const Point& p : o.collider) points.push_back(OutlinePoint(p));
    collider["points"] = std::move(points);
    // The behaviour and the outline sit on the object's own node, while the sprite and the walk
    // animation sit on the View child below it. ReadObject looks for them in exactly these places.
    node["components"] = Json::array({std::move(hidden), std::move(collider)});
    Json view = {{"name", "View"}, {"components", Json::array({Sprite(o.sprite, o.order)})}};
    if (o.walking) {
        view["components"].push_back({{"type", "AnimationPlayer"},
                                      {"animations", kWalkAnimations},
                                      {"defaultClip", "walk"},
                                      {"playOnStart", true}});
    }
    Json kids = Json::array({std::move(view)});
    // Nested objects come after the View in index order, which keeps the numbering the same when
    // the tree is read back.
    for (size_t child : children[i]) kids.push_back(ObjectJson(plan, child, children));
    node["children"] = std::move(kids);
    return node;
}

// ---- reading ----

struct Reader {
    // Stands at the front of every message from Fail.
    std::string file;
    // Being noreturn, it lets callers use a pointer right after the null check that calls it.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw std::runtime_error(fmt::format("{}: {}: {}", file, path.empty() ? "root" : path, what));
    }
    // For required fields. The reference points into the document passed in, so it is good only as
    // long as that document lives.
    const Json& Member(const Json& node, const char* key, const std::string& path) const {
        if (!node.is_object() || !node.contains(key)) Fail(path, fmt::format("missing field \"{}\"", key));
        return node.at(key);
    }
    // Integers such as ids and orders pass through float as well, which holds them exactly up to
    // 16777216.
    float Number(const Json& v, const std::string& path) const {
        if (!v.is_number()) Fail(path, "expected a number");
        return v.get<float>();
    }
    Point ReadVec(const Json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 2) Fail(path, "expected [x, y]");
        return {Number(v[0], path), Number(v[1], path)};
    }
    // Every part is optional: a missing transform or field leaves the default of Pose. The result
    // is relative to the parent node, and ReadObject does the composing.
    Pose ReadPose(const Json& node, const std::string& path) const {
        Pose pose;
        if (!node.contains("transform")) return pose;
        const Json& t = node.at("transform");
        if (t.contains("position")) pose.position = ReadVec(t.at("position"), path + ".transform.position");
        if (t.contains("rotation")) pose.rotation = Number(t.at("rotation"), path + ".transform.rotation");
        if (t.contains("scale")) {
            const Point s = ReadVec(t.at("scale"), path + ".transform.scale");
            // A pose has one scale, so [1.2, 1.3] is refused while a difference of up to 0.0001
            // passes, and x is taken. The background may be stretched unevenly, which is why its
            // transform is not read through here.
            if (std::abs(s.x - s.y) > 1e-4f) Fail(path, "objects are scaled evenly");
            pose.scale = s.x;
        }
        return pose;
    }
    // Returns the first component of the type, or null when there is none, leaving it to the
    // caller to decide whether that is an error.
    const Json* Component(const Json& node, const char* type) const {
        if (!node.contains("components")) return nullptr;
        for (const Json& c : node.at("components")) {
            if (c.value("type", "") == type) return &c;
        }
        return nullptr;
    }
    const Json* Child(const Json& node, const std::string& name) const {
        if (!node.contains("children")) return nullptr;
        for (const Json& c : node.at("children")) {
            if (c.value("name", "") == name) return &c;
        }
        return nullptr;
    }
    // Goes down one child name per part: "Bounds/Back" finds Bounds under the root, then Back
    // under it. An empty path gives the root itself. The name of a node that is referenced must
    // not contain a slash, and among siblings of the same name the first one wins.
    const Json& Find(const Json& root, const std::string& path, const std::string& from) const {
        const Json* node = &root;
        std::stringstream parts(path);
        for (std::string part; std::getline(parts, part, '/');) {
            node = Child(*node, part);
            // The message names the node that holds the reference, since that is where the mistake
            // has to be looked for.
            if (!node) Fail(from, fmt::format("reference \"{}\" leads nowhere", path));
        }
        return *node;
    }
};

// Appends the object to the plan and then its nested objects, depth first. The root is passed
// along because waypoint references start there, not at this node.
void ReadObject(const Reader& r, const Json& root, const Json& node, const std::string& path, int parent,
                const Pose& parentPose, LocationPlan& plan) {
    const Json* hidden = r.Component(node, "HiddenLocationObject");
    if (!hidden) hidden = r.Component(node, "AnimationHiddenLocationObject");
    // The View child ends here, as does any other node without a hidden object, and nothing below
    // such a node is visited.
    if (!hidden) return;
    HiddenObjectPlan o;
    const std::string name = r.Member(node, "name", path).get<std::string>();
    // Without an underscore rfind gives npos and the whole name is kept.
    o.name = name.substr(0, name.rfind('_'));
    const Pose local = r.ReadPose(node, path);
    o.pose = parent >= 0 ? Compose(parentPose, local) : local;
    o.parent = parent;
    o.idObject = static_cast<int>(r.Number(r.Member(*hidden, "idObject", path), path + ".idObject"));
    const Json& moving = r.Member(*hidden, "moving", path);
    // Walking is decided by isMove, not by which of the two component types was found.
    o.walking = r.Member(moving, "isMove", path).get<bool>();
    o.speed = r.Number(r.Member(moving, "speed", path), path + ".moving.speed");
    if (o.walking) {
        const Json& start = r.Member(moving, "startPoint", path);
        if (!start.is_string()) r.Fail(path, "a walking object needs a start point");
        // Follow the waypoints from the start; each one's successors are references too.
        std::map<std::string, int> index;
        std::vector<std::string> queue = {start.get<std::string>()};
        // The queue grows inside the loop, so it is walked by index; an iterator would be
        // invalidated by push_back. Each reference enters once, so a path that loops still ends.
        for (size_t k = 0; k < queue.size(); ++k) {
            index[queue[k]] = static_cast<int>(k);
            const Json& point = r.Find(root, queue[k], path);
            const Json* way = r.Component(point, "WayPoint");
            if (!way) r.Fail(queue[k], "is not a waypoint");
            for (const Json& next : r.Member(*way, "nextPoints", queue[k])) {
                // The map knows the points already visited and the search finds those still
                // waiting. Indices follow the order of discovery: if P0 leads to P2 and P1, the
                // queue is P0, P2, P1, so P2 gets index 1 and P1 index 2.
                if (!index.count(next.get<std::string>()) &&
                    std::find(queue.begin(), queue.end(), next.get<std::string>()) == queue.end()) {
                    queue.push_back(next.get<std::string>());
                }
            }
        }
        // A second pass is needed because a point may lead to one whose index was not known yet in
        // the first. That pass has already checked every component and reference used here.
        for (const std::string& ref : queue) {
            const Json& point = r.Find(root, ref, path);
            const Json& way = *r.Component(point, "WayPoint");
            WayPointPlan w;
            // Taken without composing, even for a nested walker, because waypoints are in world
            // space.
            w.position = r.ReadPose(point, ref).position;
            w.isMoveOneFrame = way.value("isMoveOneFrame", false);
            for (const Json& next : way.at("nextPoints")) w.next.push_back(index.at(next.get<std::string>()));
            o.path.push_back(w);
        }
    }
    const Json* collider = r.Component(node, "PolygonCollider2D");
    // An object without a collider is accepted and keeps an empty outline, but the View and its
    // sprite are required.
    if (collider) {
        for (const Json& p : r.Member(*collider, "points", path))
            o.collider.push_back(r.ReadVec(p, path + ".points"));
    }
    const Json* view = r.Child(node, "View");
    const Json* sprite = view ? r.Component(*view, "SpriteRenderer") : nullptr;
    if (!sprite) r.Fail(path, "has no View with a SpriteRenderer");
    o.sprite = r.Member(*sprite, "sprite", path + "/View").get<std::string>();
    o.order = static_cast<int>(r.Number(r.Member(*sprite, "order", path + "/View"), path + "/View.order"));
    // The index is taken before the push and the children are read after it, so a parent's index
    // is always lower than those of its nested objects.
    const int self = static_cast<int>(plan.objects.size());
    // Copied because o is moved from on the next line, and because a reference into plan.objects
    // would dangle once the recursion makes the vector grow.
    const Pose pose = o.pose;
    plan.objects.push_back(std::move(o));
    // value() returns a copy, or an empty array when there are no children. The loop keeps that
    // copy alive, so nothing that points into child may be kept after it.
    for (const Json& child : node.value("children", Json::array())) {
        ReadObject(r, root, child, path + "/" + child.value("name", "?"), self, pose, plan);
    }
}

}  // namespace

std::string WriteLocationTemplate(const LocationPlan& plan) {
    // Collects the nested objects of each object once, so that ObjectJson need not search the
    // plan. Parent indices must lie within plan.objects. For the indices to survive a round trip,
    // nested objects must directly follow their parent: apple, worm in apple, pear becomes apple_0
    // holding worm_1, then pear_2.
    std::vector<std::vector<size_t>> children(plan.objects.size());
    for (size_t i = 0; i < plan.objects.size(); ++i) {
        if (plan.objects[i].parent >= 0) children[static_cast<size_t>(plan.objects[i].parent)].push_back(i);
    }
    Json root;
    root["name"] = plan.name;
    Json location = {{"type", "Location"},
                     {"isFitCamera", false},
                     {"dragOnlyXAxis", false},
                     {"dragOnlyYAxis", false},
                     {"isUseMovableObjects", false},
                     {"isCantDrag", false},
                     {"minZoom", Round(plan.minZoom)},
                     {"maxZoom", Round(plan.maxZoom)},
                     {"isCanZoom", true},
                     {"isScaleZoom", false},
                     {"locationBound", "Bounds"},
                     {"locationObjects", "Objects"}};
    // The array is asked for by name because a single value in braces can be taken as a copy of
    // that value instead of a list of one.
    root["components"] = Json::array({std::move(location)});

    // The order -1000 puts the background behind the scenery, which is counted from -500.
    Json back = {{"name", "Back"},
                 {"transform",
                  {{"position", Vec(0, 0)}, {"scale", Vec(plan.backgroundScaleX, plan.backgroundScaleY)}}},
                 {"components", Json::array({Sprite(plan.background, -1000)})}};
    Json bounds = {{"name", "Bounds"},
                   {"components", Json::array({{{"type", "AreaLocationView"},
                                                {"size", Vec(plan.width, plan.height)},
                                                {"isDisableHighlight", false},
                                                {"backs", Json::array({"Bounds/Back"})}}})},
                   {"children", Json::array({std::move(back)})}};

    // Both lists are filled in one loop so that each scenery node has its reference in the same
    // position.
    Json sceneryChildren = Json::array(), layered = Json::array();
    for (size_t i = 0; i < plan.scenery.size(); ++i) {
        const SceneryPlan& s = plan.scenery[i];
        const std::string name = fmt::format("{}_{}", s.name, i);
        // Order 3 becomes -497. The scenery's own orders should stay between -500 and 500, or it
        // would slip behind the background or in front of objects numbered from 0.
        sceneryChildren.push_back({{"name", name},
                                   {"transform", TransformJson(s.pose)},
                                   {"components", Json::array({Sprite(s.sprite, -500 + s.order)})}});
        layered.push_back("Scenery/" + name);
    }
    Json scenery = {{"name", "Scenery"},
                    {"components", Json::array({{{"type", "HeightPositionObject"},
                                                 {"sizeHeight", Round(plan.height / 2)},
                                                 {"maxHeight", -2},
                                                 {"offset", 0},
                                                 {"mainTransform", "Scenery"},
                                                 {"transformsChildren", std::move(layered)}}})},
                    {"children", std::move(sceneryChildren)}};

    Json goals = Json::array();
    for (const GoalPlan& g : plan.goals) goals.push_back({{"idObject", g.idObject}, {"count", g.count}});
    Json objectChildren = Json::array(), paths = Json::array();
    for (size_t i = 0; i < plan.objects.size(); ++i) {
        const HiddenObjectPlan& o = plan.objects[i];
        // Only outermost objects are started here, since ObjectJson writes the nested ones;
        // starting those too would write them twice. The walking part below still runs for every
        // object, nested or not.
        if (o.parent < 0) objectChildren.push_back(ObjectJson(plan, i, children));
        if (!o.walking) continue;
        Json points = Json::array();
        for (size_t w = 0; w < o.path.size(); ++w) {
            Json next = Json::array();
            // The number is an index in the same path and matches the name P0, P1, ... given to
            // each point below. A point without successors gets an empty list, which the reader
            // expects to find.
            for (int n : o.path[w].next) next.push_back(fmt::format("Paths/{}/P{}", PathName(plan, i), n));
            points.push_back({{"name", fmt::format("P{}", w)},
                              {"transform", {{"position", Vec(o.path[w].position.x, o.path[w].position.y)}}},
                              {"components", Json::array({{{"type", "WayPoint"},
                                                           {"isMoveOneFrame", o.path[w].isMoveOneFrame},
                                                           {"nextPoints", std::move(next)}}})}});
        }
        // Paths hang under the root rather than under the walker, so the points do not move along
        // with it.
        paths.push_back({{"name", PathName(plan, i)}, {"children", std::move(points)}});
    }
    Json objects = {{"name", "Objects"},
                    {"components", Json::array({{{"type", "LocationObjects"}, {"goals", std::move(goals)}}})},
                    {"children", std::move(objectChildren)}};
    root["children"] = Json::array({std::move(bounds),
                                    std::move(scenery),
                                    std::move(objects),
                                    {{"name", "Paths"}, {"children", std::move(paths)}}});
    // Written only when there are any, and the reader takes a missing node as none. The same goes
    // for the clouds.
    if (!plan.startPoints.empty()) {
        Json points = Json::array();
        for (size_t i = 0; i < plan.startPoints.size(); ++i) {
            const StartPointPlan& p = plan.startPoints[i];
            Json collider = {{"type", "PolygonCollider2D"}};
            Json outline = Json::array();
            for (const Point& c : p.collider) outline.push_back(OutlinePoint(c));
            collider["points"] = std::move(outline);
            // No look until the point knows which it is (most levels are played without a streak).
            points.push_back(
                {{"name", fmt::format("Point{}", i)},
                 {"transform", TransformJson(p.pose)},
                 {"components",
                  Json::array({{{"type", "StartBoosterPoint"},
                                {"spriteMagento", p.spriteMagnet},
                                {"spriteTimer", p.spriteTimer}},
                               {{"type", "SpriteRenderer"}, {"sortingLayer", "Default"}, {"order", p.order}},
                               std::move(collider)})}});
        }
        root["children"].push_back({{"name", "StartPoints"}, {"children", std::move(points)}});
    }
    if (!plan.clouds.sprites.empty()) {
        Json looks = Json::array(), templates = Json::array();
        for (size_t i = 0; i < plan.clouds.sprites.size(); ++i) {
            const std::string name = fmt::format("Cloud{}", i);
            // All looks share one scale and one order, so the reader can take both from any of
            // them. The looks have no position of their own.
            looks.push_back(
                {{"name", name},
                 {"transform", {{"scale", Vec(plan.clouds.scale, plan.clouds.scale)}}},
                 {"components", Json::array({Sprite(plan.clouds.sprites[i], plan.clouds.order)})}});
            templates.push_back("Clouds/" + name);
        }
        root["children"].push_back(
            {{"name", "Clouds"},
             {"components", Json::array({{{"type", "Clouds"},
                                          {"waitTimeShow", Vec(4, 9)},
                                          {"speedFly", Vec(30, 45)},
                                          {"bandShow", Vec(plan.clouds.bandTop, plan.clouds.bandBottom)},
                                          {"clouds", std::move(templates)},
                                          {"boundShow", "Bounds"}}})},
             {"children", std::move(looks)}});
    }
    // The JSON type keeps members in the order they were added, so the same plan gives the same
    // text every time.
    std::string text;
    Pretty(root, 0, text);
    return text + "\n";
}

// Reads what WriteLocationTemplate writes. The seed and the difficulty have no field in the
// template and keep their defaults in the plan.
LocationPlan ReadLocationTemplate(const std::string& text, const std::string& file) {
    Reader r{file};
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        // The library's parse error is rethrown with the file's name in front.
        r.Fail("", e.what());
    }
    LocationPlan plan;
    plan.name = root.value("name", "");
    const Json* location = r.Component(root, "Location");
    if (!location) r.Fail("", "has no Location component");
    plan.minZoom = r.Number(r.Member(*location, "minZoom", "Location"), "Location.minZoom");
    plan.maxZoom = r.Number(r.Member(*location, "maxZoom", "Location"), "Location.maxZoom");
    // The bounds and the objects are found through the references in the Location component rather
    // than by fixed names.
    const Json& boundsNode =
        r.Find(root, r.Member(*location, "locationBound", "Location").get<std::string>(), "Location");
    const Json* area = r.Component(boundsNode, "AreaLocationView");
    if (!area) r.Fail("Bounds", "has no AreaLocationView");
    const Point size = r.ReadVec(r.Member(*area, "size", "Bounds"), "Bounds.size");
    plan.width = size.x;
    plan.height = size.y;
    // Each entry must lead to a node with a sprite; with several of them the last one becomes the
    // plan's background.
    for (const Json& ref : r.Member(*area, "backs", "Bounds")) {
        const Json& back = r.Find(root, ref.get<std::string>(), "Bounds.backs");
        const Json* sprite = r.Component(back, "SpriteRenderer");
        if (!sprite) r.Fail(ref.get<std::string>(), "has no SpriteRenderer");
        plan.background = sprite->value("sprite", "");
    }
    // The theme shows in the background's name: "backgrounds/<theme>_<variant>.json#back".
    const size_t slash = plan.background.rfind('/'), underscore = plan.background.rfind('_');
    // In "backgrounds/old_town_2.json#back" the slash is at 11 and the last underscore at 20, so
    // the 8 characters from 12 give "old_town". The part after # must hold no slash or underscore,
    // as the search runs from the end. If the name does not fit, the theme stays empty.
    if (slash != std::string::npos && underscore != std::string::npos && underscore > slash) {
        plan.theme = plan.background.substr(slash + 1, underscore - slash - 1);
    }
    // Scenery may be missing altogether, while the bounds and the objects may not.
    if (const Json* scenery = r.Child(root, "Scenery")) {
        for (const Json& node : scenery->value("children", Json::array())) {
            SceneryPlan s;
            s.name = node.value("name", "");
            s.pose = r.ReadPose(node, "Scenery/" + s.name);
            if (const Json* sprite = r.Component(node, "SpriteRenderer"))
                s.sprite = sprite->value("sprite", "");
            plan.scenery.push_back(s);
        }
    }
    const std::string objectsPath = r.Member(*location, "locationObjects", "Location").get<std::string>();
    const Json& objects = r.Find(root, objectsPath, "Location");
    const Json* set = r.Component(objects, "LocationObjects");
    if (!set) r.Fail(objectsPath, "has no LocationObjects");
    for (const Json& g : r.Member(*set, "goals", objectsPath)) {
        plan.goals.push_back(
            {static_cast<int>(r.Number(r.Member(g, "idObject", objectsPath + ".goals"), objectsPath)),
             static_cast<int>(r.Number(r.Member(g, "count", objectsPath + ".goals"), objectsPath))});
    }
    // With -1 as the parent, the pose passed here is not used and the node's own pose counts as
    // the world pose.
    for (const Json& node : objects.value("children", Json::array())) {
        ReadObject(r, root, node, objectsPath + "/" + node.value("name", "?"), -1, Pose{}, plan);
    }
    if (const Json* points = r.Child(root, "StartPoints")) {
        for (const Json& node : points->value("children", Json::array())) {
            const std::string path = "StartPoints/" + node.value("name", "?");
            StartPointPlan p;
            p.pose = r.ReadPose(node, path);
            const Json* point = r.Component(node, "StartBoosterPoint");
            if (!point) r.Fail(path, "has no StartBoosterPoint");
            // The magnet's sprite is stored under the key spriteMagento, which the writer uses
            // too, so the two must change together.
            p.spriteMagnet = point->value("spriteMagento", "");
            p.spriteTimer = point->value("spriteTimer", "");
            if (const Json* view = r.Component(node, "SpriteRenderer")) p.order = view->value("order", 0);
            if (const Json* collider = r.Component(node, "PolygonCollider2D")) {
                for (const Json& c : collider->value("points", Json::array()))
                    p.collider.push_back(r.ReadVec(c, path + ".points"));
            }
            plan.startPoints.push_back(p);
        }
    }
    if (const Json* clouds = r.Child(root, "Clouds")) {
        const Json* drift = r.Component(*clouds, "Clouds");
        if (!drift) r.Fail("Clouds", "has no Clouds component");
        // The pair is not a point but the top and the bottom of the band, in that order.
        const Point band = r.ReadVec(r.Member(*drift, "bandShow", "Clouds"), "Clouds.bandShow");
        plan.clouds.bandTop = band.x;
        plan.clouds.bandBottom = band.y;
        for (const Json& ref : r.Member(*drift, "clouds", "Clouds")) {
            const Json& look = r.Find(root, ref.get<std::string>(), "Clouds.clouds");
            const Json* sprite = r.Component(look, "SpriteRenderer");
            if (!sprite) r.Fail(ref.get<std::string>(), "has no SpriteRenderer");
            plan.clouds.sprites.push_back(sprite->value("sprite", ""));
            plan.clouds.order = sprite->value("order", 0);
            plan.clouds.scale = r.ReadPose(look, ref.get<std::string>()).scale;
        }
    }
    return plan;
}

// Works on the JSON itself instead of going through a plan, so nodes, names and transforms stay as
// they are and only components are dropped.
std::string ViewOnlyTemplate(const std::string& text, const std::string& file) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", file, e.what()));
    }
    // Components of any type not listed here are removed, so a new type that must show in the
    // picture has to be added.
    static const char* kEngineTypes[] = {"SpriteRenderer", "PolygonCollider2D", "AnimationPlayer", "Camera"};
    // A std::function because the lambda calls itself for the children.
    std::function<void(Json&)> strip = [&](Json& node) {
        if (node.contains("components")) {
            Json kept = Json::array();
            for (Json& c : node["components"]) {
                const std::string type = c.value("type", "");
                if (std::find(std::begin(kEngineTypes), std::end(kEngineTypes), type) !=
                    std::end(kEngineTypes)) {
                    // The type was copied out before this move. What remains in the old array no
                    // longer matters, as the kept list replaces it.
                    kept.push_back(std::move(c));
                }
            }
            node["components"] = std::move(kept);
        }
        if (node.contains("children")) {
            for (Json& child : node["children"]) strip(child);
        }
    };
    strip(root);
    // The clouds only drift in the game; their templates are not part of the picture.
    Json& children = root["children"];
    // Their sprites pass the filter above, so the whole node has to go. Only direct children of
    // the root are searched, and the root must have a children array, as every written template
    // does.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const Json& child) { return child.value("name", "") == "Clouds"; }),
                   children.end());
    std::string out;
    Pretty(root, 0, out);
    return out + "\n";
}

LocationPlan LoadLocationTemplate(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the location");
    std::stringstream text;
    // An empty file gives an empty text, which then fails in the parser with the file's name in
    // the message.
    text << in.rdbuf();
    return ReadLocationTemplate(text.str(), file.string());
}

}  // namespace tt::locgen
