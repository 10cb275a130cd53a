/*
 * Lays out the game's levels as locations and JSON records, and reads the same records back to
 * prove them playable. Generating goes world by world: a level's number picks its theme, variant,
 * parameters and seed, the finished plan is written, and its record joins the world's file. The
 * list of worlds and the movement records come last, because they gather what all the levels
 * produced. Checking starts from the hidden-game record, follows the file names in it, tests each
 * level by itself and then the run of efforts across the whole game. Both halves share the
 * start-booster threshold and the record field names, so a change to one needs the same change in
 * the other.
 */
#include "tools/locgen/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "hiddenobject/data/PlayerPace.h"
#include "tools/locgen/LevelParams.h"
#include "tools/locgen/LocationGenerator.h"
#include "tools/locgen/LocationTemplate.h"
#include "tools/locgen/PlayerModel.h"
#include "tools/locgen/Random.h"
#include "tools/locgen/Sky.h"
#include "tools/locgen/StartPoints.h"

namespace tt::locgen {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Checkpoint rewards in coins, by checkpoint index (the first one, at level 0, pays nothing).
constexpr int kCheckpointRewards[] = {0, 100, 150, 200, 250, 300, 500, 600, 700, 800, 900};

// Writes through a ".tmp" file beside the target. A stream in error throws before the rename, so
// the previous file then stays as it was.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    const fs::path temporary = file.string() + ".tmp";
    {
        // Binary mode keeps "\n" as one byte on every platform, so the same seed gives the same
        // bytes.
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The block above has closed the stream by now, so the whole text has left its buffer before
    // the file takes its final name.
    fs::rename(temporary, file);
}

// Turns both a missing file and a parse error into a CheckFault that starts with the path. The
// JSON type is the ordered one, so a file that is read, changed and written back keeps its fields
// in their order.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw CheckFault(file.string() + ": cannot open");
    try {
        return Json::parse(in);
    } catch (const Json::exception& e) {
        throw CheckFault(fmt::format("{}: {}", file.string(), e.what()));
    }
}

// The order themes come in: a homely start, then alternating rooms and open air. Themes the
// list does not name follow in the catalogue's order.
std::vector<const art::CatalogueTheme*> ThemeOrder(const art::Catalogue& c) {
    // The pointers lead into the catalogue's own themes, so the catalogue must outlive this list.
    std::vector<const art::CatalogueTheme*> order;
    for (const char* name :
         {"kitchen", "garden", "toyroom", "beach", "library", "market", "attic", "forest", "workshop",
          "winter", "diner", "farm", "wardrobe", "safari", "office", "city", "music", "space", "bathroom"}) {
        // A listed name the catalogue lacks is skipped, which moves the themes after it one place
        // forward and so changes which level gets which theme.
        if (const art::CatalogueTheme* t = c.FindTheme(name)) order.push_back(t);
    }
    for (const art::CatalogueTheme& t : c.themes) {
        // Compared by address, not by name: this relies on FindTheme returning pointers to the
        // elements of c.themes.
        if (std::find(order.begin(), order.end(), &t) == order.end()) order.push_back(&t);
    }
    return order;
}

// Themes in turn, each stretch of ten starting three themes further on, so neighbouring levels
// and neighbouring stretches look different.
const art::CatalogueTheme& ThemeForLevel(const std::vector<const art::CatalogueTheme*>& order, int level) {
    // Levels count from 1, hence the subtraction. With ten levels to a stretch, level 10 has
    // stretch 0 and step 9, so index 9; level 11 has stretch 1 and step 0, so index 3. The order
    // must hold at least one theme, as its size is the divisor below.
    const int stretch = (level - 1) / kLevelsPerCheckpoint, step = (level - 1) % kLevelsPerCheckpoint;
    return *order[static_cast<size_t>(step + 3 * stretch) % order.size()];
}

// Some layouts leave no room for the last objects; another seed for the same level then.
LocationPlan GenerateWithRetries(const art::Catalogue& c, SpriteBook& sprites, const std::string& theme,
                                 int variant, std::uint64_t seed, const LevelParams& params) {
    // Up to eight tries, numbered 0 to 7. Each mixes its number into the level's seed, so a level
    // that succeeds on its third try does so again on the next run.
    for (int attempt = 0;; ++attempt) {
        try {
            return GenerateLocation(c, sprites, theme, variant, MixSeed(seed, fmt::format("try{}", attempt)),
                                    params);
        } catch (const std::runtime_error&) {
            // The bare throw passes on the last try's own error; the seven before it are dropped.
            if (attempt == 7) throw;
        }
    }
}

// The field names are those CheckWorld reads back. The difficulty class is stored as its number,
// which the check compares with SuperHard to tell a marked hard level.
Json LevelRecord(int id, const LevelParams& params, const std::string& location, int time) {
    return {{"id", id},
            {"difficulty", static_cast<int>(params.difficultyClass)},
            {"goldForWin", params.goldForWin},
            {"location", location},
            {"time", time}};
}

// One record serves one creature. A creature drawn facing left gets flipX false for both left
// directions and true for both right ones; one drawn facing right gets the reverse. Up and down
// make no difference to the flip.
Json MoveRecord(const art::CatalogueCreature& creature) {
    // The illustration looks one way; walking the other way mirrors it.
    const bool flipRight = creature.facesLeft, flipLeft = !creature.facesLeft;
    // Each inner pair begins with a string, which is what makes the JSON library build an object
    // here and not an array.
    auto direction = [](bool flip) { return Json{{"animationName", "walk"}, {"flipX", flip}}; };
    return {{"origins", Json::array({creature.id})},
            {"leftDown", direction(flipLeft)},
            {"rightDown", direction(flipRight)},
            {"leftUp", direction(flipLeft)},
            {"rightUp", direction(flipRight)},
            {"offsetLeftDown", {0, 0}},
            {"offsetRightDown", {0, 0}},
            {"offsetLeftUp", {0, 0}},
            {"offsetRightUp", {0, 0}}};
}

// A set, because several walkers of one kind share a single movement record.
std::set<int> WalkerIds(const LocationPlan& plan) {
    std::set<int> ids;
    for (const HiddenObjectPlan& o : plan.objects) {
        if (o.walking) ids.insert(o.idObject);
    }
    return ids;
}

}  // namespace

// Start boosters come with the win streak from the level after the league's opening level on.
int StartBoostersAfter(const fs::path& assets) {
    // Without a "levelOpen" field the threshold is 0, and since levels count from 1 every level
    // then has start points. A missing file throws.
    return ReadJson(assets / "data/leaderboard.json").value("levelOpen", 0);
}

// Worlds count from 0. The path is relative to the assets folder, while the hidden-game record
// stores just its last part.
std::string WorldFile(int world) {
    return fmt::format("data/world_{}.json", world);
}

// Locations are written as they are made, a world's file after its last level, and the list of
// worlds after all the world files. A throw midway therefore leaves new files on disk but the old
// list in place.
void GenerateWorld(const art::Catalogue& c, SpriteBook& sprites, const GenerateOptions& options) {
    // Collected over all the worlds, since there is one movement file for the whole game.
    std::set<int> walkers;
    const std::vector<const art::CatalogueTheme*> order = ThemeOrder(c);
    const int startPointsAfter = StartBoostersAfter(options.assets);
    Json worldFiles = Json::array();
    for (int w = 0; w < options.worlds; ++w) {
        Json levels = Json::array(), icons = Json::array(), checkpoints = Json::array();
        for (int inWorld = 1; inWorld <= options.levels; ++inWorld) {
            // With 60 levels to a world, the first level of world 1 is 61. Changing the levels per
            // world therefore shifts the numbers, and with them the themes and seeds, of every
            // later world.
            const int level = w * options.levels + inWorld;  // numbered through the whole game
            const LevelParams params = ParamsForLevel(level);
            const art::CatalogueTheme& theme = ThemeForLevel(order, level);
            // Grows by one with each stretch, so a theme that returns in a later stretch comes
            // with another variant.
            const int variant = (level - 1) / kLevelsPerCheckpoint;
            // The seed depends on the level's number alone and not on the levels before it, so
            // generating more worlds leaves the earlier ones unchanged.
            LocationPlan plan =
                GenerateWithRetries(c, sprites, theme.name, variant,
                                    MixSeed(options.seed, fmt::format("level{}", level)), params);
            // Padded to three digits, as in level_007. The location file and the icon both take
            // this name.
            plan.name = fmt::format("level_{:03}", level);
            // The level equal to the threshold still has no points. CheckWorld uses the same
            // comparison, so the two must change together.
            if (level > startPointsAfter) PlaceStartPoints(plan);
            PlaceClouds(plan, theme);
            const std::string location = fmt::format("locations/{}.json", plan.name);
            WriteText(options.assets / location, WriteLocationTemplate(plan));
            const int time = TimeForLocation(plan, c);
            levels.push_back(LevelRecord(level, params, location, time));
            // CheckWorld refuses an icon that is neither a sprite nor an image, so a new level
            // passes the check once its icon has been drawn.
            icons.push_back(fmt::format("level_icons/{}.png", plan.name));  // drawn by the build
            for (int id : WalkerIds(plan)) walkers.insert(id);
            std::printf("locgen: %s %-9s difficulty %.2f%s objects %zu goals %zu time %d s\n",
                        plan.name.c_str(), theme.name.c_str(), params.difficulty,
                        params.isHard ? " hard" : "", plan.objects.size(), plan.goals.size(), time);
        }
        // Whole division: 60 levels in tens give checkpoints 0 to 6. A world shorter than one
        // stretch gets just the checkpoint at its start, and CheckWorld asks for two.
        const int lastCheckpoint = options.levels / kLevelsPerCheckpoint;
        for (int i = 0; i <= lastCheckpoint; ++i) {
            // A checkpoint past the end of the table pays the table's last amount.
            const int reward = kCheckpointRewards[std::min<size_t>(static_cast<size_t>(i),
                                                                   std::size(kCheckpointRewards) - 1)];
            // Each world adds 50 coins to the table: checkpoint 3 of world 2 pays 200 + 100 = 300.
            // Index 0 is kept apart because the addition would otherwise make the start of later
            // worlds pay.
            checkpoints.push_back({{"index", i},
                                   {"level", i * kLevelsPerCheckpoint},
                                   {"reward", i == 0 ? 0 : reward + 50 * w}});
        }
        // The key needs a text in both languages CheckWorldName looks for, so adding a world also
        // means adding its name to the texts table.
        Json world = {{"keyName", fmt::format("world_name_{}", w)},
                      {"levelIcons", icons},
                      {"checkPoints", checkpoints},
                      {"levels", levels}};
        WriteText(options.assets / WorldFile(w), world.dump(1) + "\n");
        // File name without the folder, because CheckWorld looks for it beside the hidden-game
        // record itself.
        worldFiles.push_back(fs::path(WorldFile(w)).filename().string());
    }
    // The game finds the worlds through the hidden-game record.
    Json hidden = ReadJson(options.assets / kHiddenGameFile);
    // Replaces this one field and keeps the others, which name the movement file and the test
    // level. The record must therefore exist before generating.
    hidden["worlds"] = worldFiles;
    WriteText(options.assets / kHiddenGameFile, hidden.dump(2) + "\n");

    // The test level: a small kitchen with two goals, no walkers, no nesting.
    const LevelParams testParams = TestLevelParams();
    const std::string testTheme = c.FindTheme("kitchen") ? "kitchen" : c.themes.front().name;
    // Its seed comes from the word "test", apart from the numbered levels' seeds. It gets no start
    // points, and CheckWorld expects none of it.
    LocationPlan test =
        GenerateWithRetries(c, sprites, testTheme, 0, MixSeed(options.seed, "test"), testParams);
    test.name = "test_level";
    WriteText(options.assets / "locations/test_level.json", WriteLocationTemplate(test));
    WriteText(
        options.assets / kTestLevelFile,
        LevelRecord(0, testParams, "locations/test_level.json", TimeForLocation(test, c)).dump(1) + "\n");

    // Follows the catalogue's order and takes just the creatures that walk in some generated
    // level.
    Json moves = Json::array();
    for (const auto& [name, creature] : c.creatures) {
        if (walkers.count(creature.id)) moves.push_back(MoveRecord(creature));
    }
    WriteText(options.assets / kMovementFile, Json{{"moveObjects", moves}}.dump(1) + "\n");
}

namespace {

// Names of the worlds in every language the texts table has.
void CheckWorldName(const Json& texts, const fs::path& textsFile, const std::string& key,
                    const std::string& worldName) {
    for (const char* language : {"en", "ru"}) {
        // Looks before it descends: at() on a missing key would throw a JSON error that names
        // neither the world nor the language.
        const Json* table = texts.contains("dataLang") && texts.at("dataLang").contains(language)
                                ? &texts.at("dataLang").at(language)
                                : nullptr;
        // The tests run left to right and each protects the next, so the text is read once it is
        // known to be a string. An empty text counts as missing.
        if (!table || !table->contains(key) || !table->at(key).is_string() ||
            table->at(key).get<std::string>().empty())
            throw CheckFault(fmt::format("{}: the world's name \"{}\" has no \"{}\" text in {}", worldName,
                                         key, language, textsFile.string()));
    }
}

// Look-alikes (kinds of one family) share only marked hard levels.
void CheckLookAlikesApart(const LocationPlan& plan, const std::map<int, std::string>& families,
                          const std::string& label) {
    // Remembers the first object id seen for each family. With ids 12, 12 and 15 in one family,
    // the second 12 passes as the same kind and 15 throws.
    std::map<std::string, int> kindOfFamily;
    for (const HiddenObjectPlan& o : plan.objects) {
        const auto it = families.find(o.idObject);
        // Kinds without a family are left out; otherwise they would all meet under the empty name
        // and count as look-alikes.
        if (it == families.end() || it->second.empty()) continue;
        const auto [at, fresh] = kindOfFamily.emplace(it->second, o.idObject);
        if (!fresh && at->second != o.idObject)
            throw CheckFault(
                fmt::format("{}: object ids {} and {} look alike (\"{}\") in a level not marked hard", label,
                            at->second, o.idObject, it->second));
    }
}

}  // namespace

// Stops at the first fault, with one exception: a start-point fault is held back until the effort
// curve has been tested. The report is returned when nothing failed.
CheckReport CheckWorld(const art::Catalogue& catalogue, SpriteBook& sprites, const fs::path& assets) {
    const fs::path hiddenFile = assets / kHiddenGameFile;
    const Json hidden = ReadJson(hiddenFile);
    // Resolves a name against the folder of the hidden-game record, not against the assets folder.
    auto named = [&](const char* field) -> fs::path {
        if (!hidden.contains(field) || !hidden.at(field).is_string()) {
            throw CheckFault(fmt::format("{}: \"{}\" names no file", hiddenFile.string(), field));
        }
        return hiddenFile.parent_path() / hidden.at(field).get<std::string>();
    };
    const Json moves = ReadJson(named("movement"));
    // Every object id that has a movement record; CheckLocation receives it for each level.
    std::set<int> moving;
    for (const Json& m : moves.at("moveObjects")) {
        for (const Json& id : m.at("origins")) moving.insert(id.get<int>());
    }
    if (!hidden.contains("worlds") || !hidden.at("worlds").is_array() || hidden.at("worlds").empty()) {
        throw CheckFault(hiddenFile.string() + ": \"worlds\" names no world");
    }
    const fs::path textsFile = assets / "texts/texts.json";
    const Json texts = ReadJson(textsFile);
    const std::map<int, std::string> families = FamiliesById(catalogue);
    // Counts from 0 and defaults to the first level. It is tested against each world in turn, so
    // the shortest world sets its upper bound.
    const int repeatFrom = hidden.value("indexLevelStartRepeat", 0);

    CheckReport report;
    std::ostringstream table;
    // Holds widths and no number formats, so the header's words and the levels' numbers can share
    // it. Values that need rounding are turned into text beforehand.
    const char* row = "{:<12} {:<9} {:>4} {:>7} {:>5} {:>5} {:>12} {:>7} {:>6} {:>7} {:>5} {:>5} {:>5}\n";
    table << fmt::format(fmt::runtime(row), "level", "theme", "diff", "objects", "kinds", "goals",
                         "goal objects", "walkers", "nested", "effort", "time", "tap", "gold");
    // Declared outside the loop over worlds: a level id may appear once in the whole game, not
    // once per world.
    std::set<int> ids;
    // Checks one level; returns its effort and theme.
    const int startPointsAfter = StartBoostersAfter(assets);
    std::string startPointFault;
    auto checkLevel = [&](const Json& level, const std::string& label, bool startPoints) {
        const int time = level.at("time").get<int>(), gold = level.at("goldForWin").get<int>();
        const int difficulty = level.at("difficulty").get<int>();
        if (time <= 0) throw CheckFault(fmt::format("{}: the level time is {} s", label, time));
        if (gold < 0) throw CheckFault(fmt::format("{}: goldForWin is {}", label, gold));
        if (difficulty < 0 || difficulty > 3)
            throw CheckFault(fmt::format("{}: difficulty {} is not 0 to 3", label, difficulty));
        const fs::path file = assets / level.at("location").get<std::string>();
        // A loading error knows nothing of the level, so it is thrown again with the level's label
        // in front.
        LocationPlan plan;
        try {
            plan = LoadLocationTemplate(file);
        } catch (const std::runtime_error& e) {
            throw CheckFault(fmt::format("{}: {}", label, e.what()));
        }
        const LocationSummary s = CheckLocation(plan, sprites, moving, label);
        // Reported after the effort curve, whose faults say more about a level put in the wrong place.
        try {
            CheckStartPoints(plan, sprites, startPoints, label);
        } catch (const CheckFault& e) {
            // Keeps the first one, so the message names the earliest level at fault.
            if (startPointFault.empty()) startPointFault = e.what();
        }
        if (const art::CatalogueTheme* theme = catalogue.FindTheme(plan.theme))
            CheckClouds(plan, *theme, sprites, label);
        // The other difficulty classes count as unmarked, so they must keep look-alikes apart and
        // meet the stricter spike limit.
        const bool markedHard = difficulty == static_cast<int>(DifficultyClass::SuperHard);
        if (!markedHard) CheckLookAlikesApart(plan, families, label);
        const EffortEstimate effort = EstimateEffort(plan, families);
        // The estimate may equal the time limit but not pass it.
        if (effort.seconds > static_cast<float>(time))
            throw CheckFault(fmt::format("{}: a careful player needs about {:.0f} s but the level gives {} s",
                                         label, effort.seconds, time));
        if (effort.smallestGoalPoints < pace::kComfortableTapPoints) {
            const size_t i = static_cast<size_t>(effort.smallestGoalObject);
            throw CheckFault(fmt::format(
                "{}: object \"{}_{}\": {:.0f} points on a 720x1280 screen, below the "
                "{:.0f}-point tap target",
                label, plan.objects[i].name, i, effort.smallestGoalPoints, pace::kComfortableTapPoints));
        }
        table << fmt::format(fmt::runtime(row), label, plan.theme, difficulty, s.objects, s.kinds, s.goals,
                             s.goalObjects, s.walkers, s.nested, fmt::format("{:.0f}", effort.seconds), time,
                             fmt::format("{:.0f}", effort.smallestGoalPoints), gold);
        // Includes the test level's objects, although report.levels leaves that level out.
        report.objects += s.objects;
        return std::pair(effort.seconds, plan.theme);
    };

    int number = 0;
    for (size_t w = 0; w < hidden.at("worlds").size(); ++w) {
        const fs::path worldFile = hiddenFile.parent_path() / hidden.at("worlds").at(w).get<std::string>();
        const Json world = ReadJson(worldFile);
        const std::string worldName = worldFile.string();
        // Leaves by throwing, so the code after a call can rely on the condition it tested.
        auto fail = [&](const std::string& what) -> void { throw CheckFault(worldName + ": " + what); };
        const Json& levels = world.at("levels");
        if (levels.empty()) fail("the world has no levels");
        // The empty world is ruled out just above, so index 0 is valid here.
        if (repeatFrom < 0 || repeatFrom >= static_cast<int>(levels.size())) {
            throw CheckFault(fmt::format("{}: indexLevelStartRepeat {} is not a level of {}",
                                         hiddenFile.string(), repeatFrom, worldName));
        }
        CheckWorldName(texts, textsFile, world.at("keyName").get<std::string>(), worldName);
        const Json& checkpoints = world.at("checkPoints");
        if (checkpoints.size() < 2) fail("the world needs a checkpoint at its start and at least one more");
        // Starts at 1 and compares neighbours: both level and index must rise strictly, so two
        // equal ones fail as well.
        for (size_t i = 1; i < checkpoints.size(); ++i) {
            if (checkpoints[i].at("level").get<int>() <= checkpoints[i - 1].at("level").get<int>()) {
                fail(fmt::format("checkpoint {} does not come after the one before it", i));
            }
            if (checkpoints[i].at("index").get<int>() <= checkpoints[i - 1].at("index").get<int>()) {
                fail(fmt::format("checkpoint {} has an index that does not grow", i));
            }
        }
        for (const Json& cp : checkpoints) {
            const int at = cp.at("level").get<int>();
            // A checkpoint may stand at the level count itself: in a world of 60 levels, 60 marks
            // the end after the last level.
            if (at < 0 || at > static_cast<int>(levels.size()))
                fail(fmt::format("a checkpoint stands at level {}", at));
            if (cp.at("reward").get<int>() < 0) fail("a checkpoint reward is negative");
        }
        if (checkpoints.back().at("reward").get<int>() <= 0) fail("the world's last checkpoint pays nothing");
        const Json& icons = world.at("levelIcons");
        if (icons.size() != levels.size())
            fail(fmt::format("{} level icons for {} levels", icons.size(), levels.size()));
        for (size_t i = 0; i < icons.size(); ++i) {
            if (!sprites.Has(icons[i].get<std::string>()) && !sprites.HasImage(icons[i].get<std::string>()))
                fail(fmt::format("level icon {} (\"{}\") does not exist", i, icons[i].get<std::string>()));
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            const int id = levels[i].at("id").get<int>();
            if (!ids.insert(id).second) fail(fmt::format("level id {} appears twice", id));
            CurvePoint point;
            // Raised before checkLevel is called, so the start-point comparison sees this level's
            // own number. It counts places in the game and does not depend on the id.
            point.number = ++number;
            point.world = static_cast<int>(w);
            std::tie(point.effort, point.theme) =
                checkLevel(levels[i], fmt::format("level {}", id), number > startPointsAfter);
            point.time = levels[i].at("time").get<int>();
            point.isHard =
                levels[i].at("difficulty").get<int>() == static_cast<int>(DifficultyClass::SuperHard);
            // Added in playing order, which the running average below depends on.
            report.curve.push_back(point);
            ++report.levels;
        }
        ++report.worlds;
    }
    // The returned effort is dropped, so the test level has no place on the curve.
    checkLevel(ReadJson(named("testLevel")), "test level", false);

    // No spike: each level against the average of the ten unmarked levels before it.
    std::vector<float> recent;
    // Taken by reference, because the average is stored in the report. The first level has nothing
    // before it and keeps 0.
    for (CurvePoint& p : report.curve) {
        if (!recent.empty()) {
            float sum = 0;
            for (float e : recent) sum += e;
            p.runningAverage = sum / static_cast<float>(recent.size());
            const float limit = p.isHard ? kHardSpikeRatio : kSpikeRatio;
            // Works both ways. Against an average of 100 s, an unmarked level fails above 150 s or
            // below about 67 s, a marked hard one above 220 s or below about 45 s.
            if (p.effort > limit * p.runningAverage || p.effort * limit < p.runningAverage)
                throw CheckFault(fmt::format(
                    "level {}: its effort {:.0f} s is a spike against the {:.0f} s average of "
                    "the levels before it (at most {:.1f} times{})",
                    p.number, p.effort, p.runningAverage, limit, p.isHard ? ", a marked hard level" : ""));
        }
        // Added after the test, so no level is measured against itself. Marked hard levels stay
        // out, as they would raise the average and let the next levels grow with it.
        if (!p.isHard) {
            recent.push_back(p.effort);
            if (recent.size() > 10) recent.erase(recent.begin());
        }
    }
    table << "\neffort curve (careful player, seconds; * marked hard)\n";
    for (const CurvePoint& p : report.curve) {
        // One mark for each five seconds, rounded: 62 s draws 12.
        const int bar = static_cast<int>(std::lround(p.effort / 5));
        table << fmt::format("{:>4} w{} {:>4.0f} {:>4} {}{}\n", p.number, p.world, p.effort, p.time,
                             std::string(static_cast<size_t>(std::max(0, bar)), '#'), p.isHard ? " *" : "");
    }
    report.table = table.str();
    // Thrown once the curve has passed, so a spike is reported in preference to it.
    if (!startPointFault.empty()) throw CheckFault(startPointFault);
    return report;
}

}  // namespace tt::locgen
