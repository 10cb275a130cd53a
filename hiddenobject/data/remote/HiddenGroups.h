#pragma once
// The game's configuration groups: the level flow's numbers and the boosters.
#include "gamecore/remoteconfig/groups/BaseGroupDescription.h"

namespace tt::groups {

inline const BaseGroupDescription& HiddenGroup() {
    static const BaseGroupDescription group("hidden", "hid", std::nullopt);
    return group;
}
inline const BaseGroupDescription& BonusGroup() {
    static const BaseGroupDescription group("bonus", "bn", std::nullopt);
    return group;
}

}  // namespace tt::groups
