#pragma once
// Composes a themed location: painted background, scenery, dense piles of hidden objects that
// overlap and turn (each stays partly visible), nested objects, walking creatures, and goals.
#include <cstdint>
#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LevelParams.h"
#include "tools/locgen/LocationPlan.h"
#include "tools/locgen/SpriteBook.h"

namespace tt::locgen {

// Throws std::runtime_error naming the theme when the location cannot be built (too few kinds,
// no room for the objects).
LocationPlan GenerateLocation(const art::Catalogue& catalogue, SpriteBook& sprites, const std::string& theme,
                              int variant, std::uint64_t seed, const LevelParams& params);

// Seconds a player gets for the location: the careful player's expected time with the margin of
// its difficulty (hiddenobject/data/PlayerPace.h).
int TimeForLocation(const LocationPlan& plan, const art::Catalogue& catalogue);

// Where sprites of a theme live.
std::string ThemeSprite(const std::string& theme, const std::string& name);
std::string BackgroundSprite(const std::string& theme, int variant);

}  // namespace tt::locgen
