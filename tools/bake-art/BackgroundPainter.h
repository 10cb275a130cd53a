#pragma once
// Paints a theme's location background with cairo (walls, floors, shelves, windows, skies, ground
// textures) from the catalogue's backdrop settings, and writes it as a one-sprite atlas.
#include <filesystem>
#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/bake-art/Image.h"

namespace tt::art {

// Size of every painted background and its pixels per world unit (16 x 26 units at scale 1).
inline constexpr int kBackgroundWidth = 1024;
inline constexpr int kBackgroundHeight = 1664;
inline constexpr int kBackgroundPixelsPerUnit = 64;

// Paints variant `variant` (a hue shift from the backdrop's "hues") of the theme's backdrop.
// Throws std::runtime_error naming the theme and field when the settings are wrong.
Image PaintBackdrop(const CatalogueTheme& theme, int variant);

// The drifting clouds of the outdoor skies ("atlases/clouds.json", sprites "cloud_<shape>"): white
// puffs shaded a little toward their base, on a clear ground, at the atlases' 100 pixels per unit.
// They are painted small (the texture stays small) and scaled up in the locations: soft shapes
// lose nothing by it.
inline constexpr int kCloudShapes = 3;
inline constexpr int kCloudHeight = 120;  // pixels
inline constexpr const char* kCloudAtlas = "clouds";
inline std::string CloudSpriteName(int shape) {  // "cloud_0"
    return std::string("cloud_").append(std::to_string(shape));
}
Image PaintCloud(int shape);

// Paints and writes <dir>/<name>.png and <dir>/<name>.json (one sprite, "back").
void PaintBackground(const CatalogueTheme& theme, int variant, const std::filesystem::path& dir,
                     const std::string& name);

}  // namespace tt::art
