#pragma once
// The worlds: their levels (theme, seed, difficulty), checkpoints with rewards, level times and
// rewards, the walkers' movement records, and the test level; generated, written and checked,
// with the careful player's effort curve through the whole game.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LocationCheck.h"
#include "tools/locgen/SpriteBook.h"

namespace tt::locgen {

inline constexpr std::uint64_t kWorldSeed = 20251223;
inline constexpr int kWorldLevels = 60;
inline constexpr int kWorlds = 3;

// A level's effort (the careful player's expected seconds) may be at most this many times the
// average of the ten unmarked levels before it; a marked hard level at most kHardSpikeRatio.
inline constexpr float kSpikeRatio = 1.5f;
inline constexpr float kHardSpikeRatio = 2.2f;

struct GenerateOptions {
    std::filesystem::path assets;  // source assets folder: writes locations/ and the level records in data/
    int worlds = kWorlds;
    int levels = kWorldLevels;  // per world
    std::uint64_t seed = kWorldSeed;
};

// Generates every location of every world and the test level and writes them with the level
// records (and the world list of data/hidden_game.json). Prints one line per level.
// Deterministic for the seed.
void GenerateWorld(const art::Catalogue& catalogue, SpriteBook& sprites, const GenerateOptions& options);

// One level on the effort curve.
struct CurvePoint {
    int number = 0;  // through the whole game, from 1
    int world = 0;
    std::string theme;
    float effort = 0;          // expected seconds
    int time = 0;              // the level's time limit
    float runningAverage = 0;  // of the ten unmarked levels before it (0 for the first)
    bool isHard = false;
};

struct CheckReport {
    int levels = 0;
    int objects = 0;
    int worlds = 0;
    std::string table;  // the printed summary
    std::vector<CurvePoint> curve;
};

// Checks what data/hidden_game.json names (world files, movement records, test level) and every
// location they name.
// Throws CheckFault naming the level and object at the first fault.
CheckReport CheckWorld(const art::Catalogue& catalogue, SpriteBook& sprites,
                       const std::filesystem::path& assets);

// File names, relative to the assets folder. The game reads the level records through
// data/hidden_game.json, which names the world files, the test level and the movement records.
inline const char* kHiddenGameFile = "data/hidden_game.json";
std::string WorldFile(int world);  // "data/world_0.json"
inline const char* kMovementFile = "data/movement.json";
inline const char* kTestLevelFile = "data/test_level.json";

// Draws the effort curve (and the time limits) as a PNG plot; marked hard levels stand out.
void DrawCurve(const std::vector<CurvePoint>& curve, const std::filesystem::path& file);

}  // namespace tt::locgen
