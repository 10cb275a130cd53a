#pragma once
// The named sorting layers, drawn in this order (later layers in front):
//   "Background", "Default", "Foreground", "UI", "Overlay"
// More can be added on top (Add) before content refers to them.
#include <string>
#include <string_view>
#include <vector>

namespace tt {

class SortingLayers {
public:
    static constexpr int kDefault = 1;
    static constexpr int kUI = 3;

    // The layer's position, or -1 for an unknown name.
    static int IdOf(std::string_view name);
    static const std::string& NameOf(int id);
    // Adds a layer in front of all others and returns its id; an existing name returns its id.
    static int Add(std::string_view name);
    static const std::vector<std::string>& All();
};

}  // namespace tt

namespace tt {
// A sorting layer as a field value: written in templates by name ("UI"), checked when loading.
struct SortingLayerId {
    int id = SortingLayers::kDefault;
    bool operator==(const SortingLayerId&) const = default;
};
}  // namespace tt
