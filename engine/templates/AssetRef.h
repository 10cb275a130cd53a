#pragma once
// A reference to an asset that is checked when the template loads (the file must exist) but loaded
// later by whoever holds it, e.g. the artwork a location loads with its own progress.
// Written as "atlases/objects.json#apple": `path` is the file, `name` the part after '#'.
#include <string>

namespace tt {

struct AssetRef {
    std::string path;
    std::string name;
    bool Empty() const { return path.empty(); }
    // "path" or "path#name".
    std::string Full() const { return name.empty() ? path : path + "#" + name; }
    bool operator==(const AssetRef&) const = default;
};

}  // namespace tt
