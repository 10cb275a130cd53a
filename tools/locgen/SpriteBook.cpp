/*
 * Reads atlas JSON files on demand and answers questions about their sprites. Has and Get split
 * the address at the first "#" and go through Atlas, which parses a file once and keeps the result
 * in atlases_. For a missing atlas or sprite Has returns false where Get throws, but an atlas that
 * exists and cannot be parsed throws from both. HasImage looks only at the disk.
 */
#include "tools/locgen/SpriteBook.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace tt::locgen {

Polygon SpriteInfo::Rectangle() const {
    // The pivot is the origin: a 200 by 100 sprite at 100 pixels per unit with a central pivot
    // spans -1..1 by -0.5..0.5.
    const float x0 = -pivotX * WorldWidth(), y0 = -pivotY * WorldHeight();
    const float x1 = x0 + WorldWidth(), y1 = y0 + WorldHeight();
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

SpriteBook::SpriteBook(std::filesystem::path root) : root_(std::move(root)) {}

const std::map<std::string, SpriteInfo>* SpriteBook::Atlas(const std::string& atlasPath) {
    auto it = atlases_.find(atlasPath);
    // Handing out pointers is sound because std::map does not move its entries when others are
    // added, and none are removed here.
    if (it != atlases_.end()) return &it->second;
    std::ifstream in(root_ / atlasPath);
    // A missing file is not remembered, so a later call tries the disk again.
    if (!in) return nullptr;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", (root_ / atlasPath).string(), e.what()));
    }
    // Filled apart from the cache and moved in at the end, so a missing key that throws halfway
    // leaves no partial atlas behind.
    std::map<std::string, SpriteInfo> sprites;
    for (const auto& [name, s] : doc.at("sprites").items()) {
        SpriteInfo info;
        info.width = s.at("w").get<int>();
        info.height = s.at("h").get<int>();
        info.pivotX = s.at("pivot").at(0).get<float>();
        info.pivotY = s.at("pivot").at(1).get<float>();
        info.pixelsPerUnit = s.at("ppu").get<float>();
        if (s.contains("outline")) {
            for (const auto& p : s.at("outline")) {
                // Sprite pixels (top-left origin, y down) -> local units around the pivot (y up).
                const float px = p.at(0).get<float>(), py = p.at(1).get<float>();
                // For a 100 by 100 sprite with a central pivot at 100 pixels per unit, the top
                // left pixel corner (0, 0) becomes (-0.5, 0.5).
                info.outline.push_back(
                    {(px - info.pivotX * static_cast<float>(info.width)) / info.pixelsPerUnit,
                     ((static_cast<float>(info.height) - py) -
                      info.pivotY * static_cast<float>(info.height)) /
                         info.pixelsPerUnit});
            }
        }
        sprites[name] = std::move(info);
    }
    return &(atlases_[atlasPath] = std::move(sprites));
}

bool SpriteBook::Has(const std::string& address) {
    const size_t hash = address.find('#');
    if (hash == std::string::npos) return false;
    const auto* atlas = Atlas(address.substr(0, hash));
    return atlas && atlas->count(address.substr(hash + 1));
}

bool SpriteBook::HasImage(const std::string& path) const {
    // Refusing "#" keeps atlas addresses from passing as plain images.
    return path.find('#') == std::string::npos && path.ends_with(".png") &&
           std::filesystem::is_regular_file(root_ / path);
}

const SpriteInfo& SpriteBook::Get(const std::string& address) {
    const size_t hash = address.find('#');
    if (hash == std::string::npos)
        throw std::runtime_error("sprite \"" + address + "\" has no \"#<sprite>\" part");
    const std::string atlasPath = address.substr(0, hash), sprite = address.substr(hash + 1);
    const auto* atlas = Atlas(atlasPath);
    if (!atlas) {
        throw std::runtime_error(
            fmt::format("sprite \"{}\": atlas {} does not exist", address, (root_ / atlasPath).string()));
    }
    auto it = atlas->find(sprite);
    if (it == atlas->end())
        throw std::runtime_error(fmt::format("sprite \"{}\" is not in {}", address, atlasPath));
    return it->second;
}

}  // namespace tt::locgen
