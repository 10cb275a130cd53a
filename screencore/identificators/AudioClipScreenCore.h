#pragma once
// The interface sounds, looked up by kind in the data's sound table.
#include <cstdint>

namespace tt {

enum class AudioClipScreenCore : std::int32_t {
    RewardLeaderboard = 100,
    OpenLeaderboard = 101,
    OpenReward = 102,
    NewLeague = 103,
    OpenMenu = 104,
    CloseMenu = 105,
    StartGame = 106,
    StartGameEnd = 107,
    PlayGame = 108,
    LoseHeart = 109,
    Click = 110,
    Star = 111,
    CollectMoney = 112,
    Win = 113,
    // Reserved clips of the interface: a light click, a coin's ring.
    ClickReserved = 2001,
    Crystal = 2002,
};

}  // namespace tt
