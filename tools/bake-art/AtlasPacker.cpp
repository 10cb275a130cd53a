/*
 * Arranges a list of pictures in one texture and writes the texture as a PNG with a JSON
 * description of where each picture lies. Pack only computes positions, trying larger and larger
 * textures, and WriteAtlas copies the pixels to those positions. The two are tied by index:
 * places[i] belongs to sprites[i], so both calls need the same list in the same order.
 */
#include "tools/bake-art/AtlasPacker.h"

#include <stb_rect_pack.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace tt::art {

PackedAtlas Pack(const std::string& atlasName, const std::vector<SpriteImage>& sprites, int padding,
                 int maxSize) {
    // Checked first so that the error can name the sprite at fault; the failure at the end of the
    // function can only say that the set does not fit.
    for (const SpriteImage& s : sprites) {
        if (s.image.width + 2 * padding > maxSize || s.image.height + 2 * padding > maxSize) {
            throw std::runtime_error(fmt::format("atlas \"{}\": sprite \"{}\" ({}x{}) is larger than {}x{}",
                                                 atlasName, s.name, s.image.width, s.image.height, maxSize,
                                                 maxSize));
        }
    }
    // Try growing textures: 64x64, 128x64, 128x128, ... until everything fits.
    for (int w = 64, h = 64; w <= maxSize && h <= maxSize;) {
        // With at least as many nodes as the texture is wide, stb_rect_pack works to the exact
        // pixel. The context points into this vector, which must outlive the packing.
        std::vector<stbrp_node> nodes(static_cast<size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(sprites.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            // The id carries the sprite's index, so a place is stored correctly whatever the order
            // of the rectangles.
            rects[i].id = static_cast<int>(i);
            // Padding counts on both sides: with padding 2 a sprite 10 wide takes 14, and a
            // rectangle placed at x 0 gives the sprite x 2.
            rects[i].w = sprites[i].image.width + 2 * padding;
            rects[i].h = sprites[i].image.height + 2 * padding;
        }
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
            PackedAtlas packed;
            packed.width = w;
            packed.height = h;
            packed.places.resize(sprites.size());
            for (const stbrp_rect& r : rects)
                packed.places[static_cast<size_t>(r.id)] = {r.x + padding, r.y + padding};
            return packed;
        }
        // Width doubles first, then height catches up. A maxSize that is no power of two acts as
        // the next lower one: with 100 only 64x64 is tried.
        if (w == h) {
            w *= 2;
        } else {
            h *= 2;
        }
    }
    throw std::runtime_error(
        fmt::format("atlas \"{}\": {} sprites do not fit in {}x{}; split it or use smaller sizes", atlasName,
                    sprites.size(), maxSize, maxSize));
}

void WriteAtlas(const std::filesystem::path& dir, const std::string& name,
                const std::vector<SpriteImage>& sprites, const PackedAtlas& packed, int pixelsPerUnit) {
    Image texture(packed.width, packed.height);
    nlohmann::ordered_json doc;
    doc["texture"] = name + ".png";
    doc["width"] = packed.width;
    doc["height"] = packed.height;
    nlohmann::ordered_json& list = doc["sprites"];
    // Made an object at once so that an empty sprite list is written as {} and not as null. The
    // reference points into doc, so no further key may be added to doc while it is in use.
    list = nlohmann::ordered_json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteImage& s = sprites[i];
        const PackedSprite& at = packed.places[i];
        Blit(s.image, texture, at.x, at.y);
        nlohmann::ordered_json entry;
        entry["x"] = at.x;
        entry["y"] = at.y;
        entry["w"] = s.image.width;
        entry["h"] = s.image.height;
        entry["pivot"] = {s.pivotX, s.pivotY};
        entry["ppu"] = pixelsPerUnit;
        if (!s.outline.empty()) {
            nlohmann::ordered_json points = nlohmann::ordered_json::array();
            for (const OutlinePoint& p : s.outline) points.push_back({p.x, p.y});
            entry["outline"] = std::move(points);
        }
        // Names are the keys here, so they have to be unique: of two equal names only the last
        // entry would remain.
        list[s.name] = std::move(entry);
    }
    std::filesystem::create_directories(dir);
    WritePng(texture, dir / (name + ".png"));
    std::ofstream out(dir / (name + ".json"));
    out << doc.dump(1) << '\n';
    // A file that could not be opened also leaves the stream failed, so this check covers opening
    // too.
    if (!out) throw std::runtime_error("cannot write " + (dir / (name + ".json")).string());
}

}  // namespace tt::art
