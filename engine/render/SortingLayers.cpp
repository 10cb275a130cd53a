/*
 * Keeps one process-wide list of layer names in which a name's index is both its id and its
 * drawing rank. Lookup, adding and listing all go through that list. Nothing here removes or
 * reorders names, so an id keeps its meaning once given.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace tt {
namespace {
std::vector<std::string>& Layers() {
    // The order must agree with the header's constants: kDefault = 1 is "Default", kUI = 3 is
    // "UI".
    static std::vector<std::string> layers = {"Background", "Default", "Foreground", "UI", "Overlay"};
    return layers;
}
}  // namespace

int SortingLayers::IdOf(std::string_view name) {
    const auto& layers = Layers();
    const auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

const std::string& SortingLayers::NameOf(int id) {
    static const std::string unknown;
    const auto& layers = Layers();
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[static_cast<std::size_t>(id)] : unknown;
}

int SortingLayers::Add(std::string_view name) {
    if (const int id = IdOf(name); id >= 0) return id;
    Layers().emplace_back(name);
    return static_cast<int>(Layers().size()) - 1;
}

const std::vector<std::string>& SortingLayers::All() {
    return Layers();
}

}  // namespace tt
