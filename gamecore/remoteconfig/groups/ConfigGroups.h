/*
 * Each function hands out one shared, immutable group that is built on its first call, so the
 * order in which source files initialise their statics does not matter. The functions are inline,
 * so every source file that includes them gets the same object and may hold on to the reference.
 */
#pragma once
// The framework's configuration groups. The game module adds its own ("hidden", "bonus").
#include "gamecore/remoteconfig/groups/BaseGroupDescription.h"

namespace tt::groups {

inline const BaseGroupDescription& ServiceGroup() {
    static const BaseGroupDescription group("service_param", "ser", std::nullopt);
    return group;
}
inline const BaseGroupDescription& ShopGroup() {
    static const BaseGroupDescription group("shop", "sh", std::nullopt);
    return group;
}
inline const BaseGroupDescription& AdsGroup() {
    static const BaseGroupDescription group("ads", "ad", std::nullopt);
    return group;
}
inline const BaseGroupDescription& OurGamesGroup() {
    static const BaseGroupDescription group("our_games", "ougg", std::nullopt);
    return group;
}
inline const BaseGroupDescription& NotificationGroup() {
    static const BaseGroupDescription group("notification", "not", std::nullopt);
    return group;
}
inline const BaseGroupDescription& LeaderboardGroup() {
    static const BaseGroupDescription group("leaderboard", "ld", std::nullopt);
    return group;
}
inline const BaseGroupDescription& BeginCurrencyGroup() {
    static const BaseGroupDescription group("begin_currency", "bc", std::nullopt);
    return group;
}
// The list group: it has an array suffix and no field suffix, so CreatePrefixArray(2) gives
// "2_off".
inline const BaseGroupDescription& OfferGroup() {
    static const BaseGroupDescription group("offer", std::nullopt, "off");
    return group;
}

}  // namespace tt::groups
