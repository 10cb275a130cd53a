/*
 * Reads an atlas description from JSON, checks it, and serves its named frames as sprites. Parse
 * checks the description alone; the Atlas constructor then checks the rectangles against the
 * actual image and links each frame to the texture. Both report the first problem by throwing an
 * error that names the source and the place in it. Sprites handed out by Get share ownership of
 * the atlas, so the frame and texture stay alive as long as a sprite does.
 */
#include "engine/render/Atlas.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/Texture.h"

namespace tt {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    throw std::runtime_error(fmt::format("{}: {}: {}", source, where, what));
}

// A number with a fraction part, such as 16.0, is rejected too, as JSON stores it as a float.
int RequireInt(const json& object, const char* key, const std::string& source, const std::string& where) {
    if (!object.contains(key) || !object[key].is_number_integer())
        Fail(source, fmt::format("{}.{}", where, key), "expected a whole number of pixels");
    return object[key].get<int>();
}

Vec2 ParsePair(const json& v, const std::string& source, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(source, where, "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

// Stops at the first bad member, so no partly filled description is returned. Pivot, ppu and
// outline are optional and keep the defaults of SpriteFrame when absent.
AtlasDescription AtlasDescription::Parse(const json& j, const std::string& source) {
    if (!j.is_object()) Fail(source, "root", "expected an atlas description object");
    AtlasDescription d;
    if (!j.contains("texture") || !j["texture"].is_string() || j["texture"].get<std::string>().empty())
        Fail(source, "texture", "expected the image file name");
    d.texture = j["texture"].get<std::string>();
    d.width = RequireInt(j, "width", source, "atlas");
    d.height = RequireInt(j, "height", source, "atlas");
    if (!j.contains("sprites") || !j["sprites"].is_object())
        Fail(source, "sprites", "expected an object of sprites");
    for (const auto& [name, s] : j["sprites"].items()) {
        const std::string where = "sprites." + name;
        if (!s.is_object()) Fail(source, where, "expected an object");
        SpriteFrame frame;
        frame.name = name;
        frame.rect = {RequireInt(s, "x", source, where), RequireInt(s, "y", source, where),
                      RequireInt(s, "w", source, where), RequireInt(s, "h", source, where)};
        if (frame.rect.w <= 0 || frame.rect.h <= 0) Fail(source, where, "the rectangle is empty");
        if (s.contains("pivot")) frame.pivot = ParsePair(s["pivot"], source, where + ".pivot");
        if (s.contains("ppu")) {
            // Zero is refused along with negatives, since a scale in pixels per unit has to be
            // positive.
            if (!s["ppu"].is_number() || s["ppu"].get<float>() <= 0)
                Fail(source, where + ".ppu", "expected a positive number of pixels per unit");
            frame.pixelsPerUnit = s["ppu"].get<float>();
        }
        if (s.contains("outline")) {
            const json& outline = s["outline"];
            if (!outline.is_array()) Fail(source, where + ".outline", "expected [[x, y], ...]");
            for (std::size_t i = 0; i < outline.size(); ++i)
                frame.outline.push_back(
                    ParsePair(outline[i], source, fmt::format("{}.outline[{}]", where, i)));
            // An empty outline is accepted and means none: PolygonCollider2D then uses the
            // rectangle. One or two points enclose no area and are refused.
            if (!frame.outline.empty() && frame.outline.size() < 3)
                Fail(source, where + ".outline", "a polygon needs at least three points");
        }
        // A misspelt optional member such as "pivots" would otherwise be ignored silently. A new
        // member has to be added to this list as well as parsed above.
        for (const auto& [key, value] : s.items())
            if (key != "x" && key != "y" && key != "w" && key != "h" && key != "pivot" && key != "ppu" &&
                key != "outline")
                Fail(source, where + "." + key, "unknown member");
        d.sprites.push_back(std::move(frame));
    }
    return d;
}

// The texture must not be null, as its size is read for each frame.
Atlas::Atlas(std::shared_ptr<const Texture> texture, std::vector<SpriteFrame> frames,
             const std::string& source)
    : texture_(std::move(texture)) {
    for (SpriteFrame& frame : frames) {
        const SDL_Rect& r = frame.rect;
        // A rectangle may touch the image's edge but not cross it: in an image 128 wide, x 100
        // with w 28 fits, and w 29 fails.
        if (r.x < 0 || r.y < 0 || r.x + r.w > texture_->Width() || r.y + r.h > texture_->Height())
            Fail(source, "sprites." + frame.name,
                 fmt::format("rectangle {},{} {}x{} lies outside the {}x{} image", r.x, r.y, r.w, r.h,
                             texture_->Width(), texture_->Height()));
        // A plain pointer without ownership; texture_ keeps the image alive for as long as the
        // atlas exists.
        frame.texture = texture_.get();
        // The key is copied out first, because the frame that holds the name is moved in the same
        // call.
        std::string name = frame.name;
        frames_.emplace(std::move(name), std::move(frame));
    }
}

std::shared_ptr<Atlas> Atlas::WholeTexture(std::shared_ptr<const Texture> texture) {
    SpriteFrame frame;
    // The size has to be read before the texture pointer is moved into the constructor below.
    frame.rect = {0, 0, texture->Width(), texture->Height()};
    std::vector<SpriteFrame> frames;
    frames.push_back(std::move(frame));
    return std::make_shared<Atlas>(std::move(texture), std::move(frames), "image");
}

Sprite Atlas::Get(const std::string& name) const {
    const auto it = frames_.find(name);
    if (it == frames_.end()) return {};
    // This shared_ptr points at the frame but counts as an owner of the whole atlas. It needs the
    // atlas itself to be held by a shared_ptr, as WholeTexture creates it; otherwise
    // shared_from_this throws.
    return Sprite(std::shared_ptr<const SpriteFrame>(shared_from_this(), &it->second));
}

std::vector<std::string> Atlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, frame] : frames_) names.push_back(name);
    return names;
}

}  // namespace tt
