#pragma once
// The first world: its levels (theme, seed, difficulty), checkpoints with rewards, level times and
// rewards, the walkers' movement records, and the test level; generated, written and checked.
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

struct GenerateOptions {
    std::filesystem::path assets;  // source assets folder: writes locations/ and the level records in data/
    int levels = kWorldLevels;
    std::uint64_t seed = kWorldSeed;
};

// Generates every location of world 0 and the test level and writes them with the level records.
// Prints one line per level. Deterministic for the seed.
void GenerateWorld(const art::Catalogue& catalogue, SpriteBook& sprites, const GenerateOptions& options);

struct CheckReport {
    int levels = 0;
    int objects = 0;
    std::string table;  // the printed summary
};

// Checks what data/hidden_game.json names (world files, movement records, test level) and every
// location they name.
// Throws CheckFault naming the level and object at the first fault.
CheckReport CheckWorld(const art::Catalogue& catalogue, SpriteBook& sprites,
                       const std::filesystem::path& assets);

// File names, relative to the assets folder. The game reads the level records through
// data/hidden_game.json, which names the world files, the test level and the movement records.
inline const char* kHiddenGameFile = "data/hidden_game.json";
inline const char* kWorldFile = "data/world_0.json";
inline const char* kMovementFile = "data/movement.json";
inline const char* kTestLevelFile = "data/test_level.json";

}  // namespace tt::locgen
