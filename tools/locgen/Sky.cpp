/*
 * Gives a location its drifting clouds and verifies them later. PlaceClouds and CheckClouds both
 * take the sky from the theme's backdrop JSON through ReadSky, so they agree on whether it is
 * cloudy and where the ground begins. The band's edges are fractions of the location's height
 * counted from the top, so a larger value lies lower.
 */
#include "tools/locgen/Sky.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/bake-art/BackgroundPainter.h"
#include "tools/locgen/LocationCheck.h"

namespace tt::locgen {
namespace {

struct Sky {
    bool cloudy = false;
    float horizon = 0;  // the ground's top edge, a fraction of the height from the top
};

Sky ReadSky(const art::CatalogueTheme& theme) {
    const nlohmann::json backdrop = nlohmann::json::parse(theme.backdropJson);
    Sky sky;
    // Absent keys fall back to no style and no clouds, which makes the sky not cloudy; text that
    // is not valid JSON throws.
    sky.cloudy = backdrop.value("style", "") == "outdoor" && backdrop.value("clouds", 0) > 0;
    sky.horizon = backdrop.value("ground", 0.35f);
    return sky;
}

}  // namespace

bool HasCloudySky(const art::CatalogueTheme& theme) {
    return ReadSky(theme).cloudy;
}

void PlaceClouds(LocationPlan& plan, const art::CatalogueTheme& theme) {
    const Sky sky = ReadSky(theme);
    if (!sky.cloudy) return;
    // The painted clouds float in the upper part of the sky, clear of the hills, trees and houses
    // of the far layer: so do these.
    plan.clouds.bandTop = 0.02f;
    // With the default horizon of 0.35 the band runs from 0.02 to 0.1925.
    plan.clouds.bandBottom = sky.horizon * 0.55f;
    plan.clouds.order = kCloudOrder;
    plan.clouds.scale = kCloudScale;
    plan.clouds.sprites.clear();
    for (int shape = 0; shape < art::kCloudShapes; ++shape) {
        plan.clouds.sprites.push_back(SpriteBook::Address(fmt::format("atlases/{}.json", art::kCloudAtlas),
                                                          art::CloudSpriteName(shape)));
    }
}

void CheckClouds(const LocationPlan& plan, const art::CatalogueTheme& theme, SpriteBook& sprites,
                 const std::string& label) {
    const CloudsPlan& c = plan.clouds;
    const bool cloudy = HasCloudySky(theme);
    // A mismatch in either direction is a fault, so past these two tests an empty sprite list can
    // only mean a theme without a cloudy sky.
    if (cloudy && c.sprites.empty())
        throw CheckFault(fmt::format("{}: theme \"{}\" has a cloudy sky but the location has no clouds",
                                     label, theme.name));
    if (!cloudy && !c.sprites.empty())
        throw CheckFault(
            fmt::format("{}: theme \"{}\" has no cloudy sky but the location has clouds", label, theme.name));
    if (c.sprites.empty()) return;
    const float horizon = ReadSky(theme).horizon;
    // Stated as a negated condition so that a NaN edge fails as well.
    if (!(c.bandTop >= 0 && c.bandTop < c.bandBottom && c.bandBottom <= horizon))
        throw CheckFault(fmt::format("{}: Clouds: the band {:.2f}..{:.2f} is not inside the sky (0..{:.2f})",
                                     label, c.bandTop, c.bandBottom, horizon));
    // Turned into world units to compare with sprite heights: 0.02..0.1925 of a location 10 units
    // high is 1.725, which at scale 1.5 admits sprites up to 1.15 units high.
    const float bandHeight = (c.bandBottom - c.bandTop) * plan.height;
    for (const std::string& sprite : c.sprites) {
        // Asked before Get, so that a missing sprite is reported as a CheckFault with the label
        // rather than by Get's own error.
        if (!sprites.Has(sprite))
            throw CheckFault(fmt::format("{}: Clouds: sprite \"{}\" does not exist", label, sprite));
        const float height = sprites.Get(sprite).WorldHeight() * c.scale;
        if (height > bandHeight)
            throw CheckFault(fmt::format("{}: Clouds: \"{}\" is {:.1f} units high, the band only {:.1f}",
                                         label, sprite, height, bandHeight));
    }
}

}  // namespace tt::locgen
