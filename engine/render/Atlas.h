#pragma once
// A packed texture with named sprites, read from an atlas description beside its image:
//   {"texture": "objects.png", "width": W, "height": H,
//    "sprites": {"apple": {"x":..,"y":..,"w":..,"h":.., "pivot": [0.5, 0.5], "ppu": 100,
//                          "outline": [[x, y], ...]}}}
// Pixels with the origin at the top-left of the sprite rectangle and y down; pivot as a fraction
// with (0, 0) at the bottom-left; outline optional.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace tt {

struct AtlasDescription {
    std::string texture;  // image path relative to the description's folder
    int width = 0;
    int height = 0;
    std::vector<SpriteFrame> sprites;  // texture pointers not set yet

    // Throws std::runtime_error naming `source`, the sprite and the member at fault.
    static AtlasDescription Parse(const nlohmann::json& json, const std::string& source);
};

class Atlas : public std::enable_shared_from_this<Atlas> {
public:
    // Checks every rectangle against the texture; throws naming `source` and the sprite.
    Atlas(std::shared_ptr<const Texture> texture, std::vector<SpriteFrame> frames, const std::string& source);
    // The whole image as one sprite named "" (pivot in the centre, 100 pixels per unit).
    static std::shared_ptr<Atlas> WholeTexture(std::shared_ptr<const Texture> texture);

    // An empty sprite when the name is unknown.
    Sprite Get(const std::string& name) const;
    bool Has(const std::string& name) const { return frames_.contains(name); }
    std::vector<std::string> Names() const;
    const Texture& GetTexture() const { return *texture_; }

private:
    std::shared_ptr<const Texture> texture_;
    std::map<std::string, SpriteFrame> frames_;
};

}  // namespace tt
