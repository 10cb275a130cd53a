#pragma once
// Sound kinds the shared code plays, reserved above the game's own kinds.
#include <cstdint>

namespace tt {

enum class ClipTypeReserved : std::int32_t {
    TickLeaderboardReserverd = 2000,
    ClickReserved = 2001,
    Crystal = 2002,
};

}  // namespace tt
