/*
 * Keeps the shared list of enabled raycasters, which each one joins and leaves through its enable
 * and disable callbacks.
 */
#include "engine/ui/Raycaster.h"

#include <algorithm>

namespace tt {
namespace {
std::vector<Raycaster*>& Registry() {
    static std::vector<Raycaster*> all;
    return all;
}
}  // namespace

const std::vector<Raycaster*>& Raycaster::All() {
    return Registry();
}
void Raycaster::OnEnable() {
    Registry().push_back(this);
}
void Raycaster::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace tt
