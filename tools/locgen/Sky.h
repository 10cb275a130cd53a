#pragma once
// The sky of outdoor locations: a theme whose backdrop is painted outdoors with clouds gets clouds
// that drift across the band of sky above its far layer, behind the scenery and the objects.
#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LocationPlan.h"
#include "tools/locgen/SpriteBook.h"

namespace tt::locgen {

inline constexpr int kCloudOrder = -900;
inline constexpr float kCloudScale = 1.5f;

// True when the theme's painted backdrop has a sky with clouds.
bool HasCloudySky(const art::CatalogueTheme& theme);

// Adds the clouds to a location of the theme (no random draws: the location stays as it was).
void PlaceClouds(LocationPlan& plan, const art::CatalogueTheme& theme);

// A location of a cloudy theme has clouds, any other none; the clouds' sprites exist, their band
// lies inside the sky of the bounds and every cloud fits in it. Throws CheckFault naming the level.
void CheckClouds(const LocationPlan& plan, const art::CatalogueTheme& theme, SpriteBook& sprites,
                 const std::string& label);

}  // namespace tt::locgen
