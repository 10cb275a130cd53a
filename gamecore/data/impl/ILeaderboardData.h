/*
 * Declares the read-only view of the league rules out of a single field table. The table takes two
 * macros as arguments and hands each row to one of them, so the same rows can be expanded again
 * with other arguments where another form of the fields is needed. FIELD rows carry the value's
 * type and become getters of this interface; KEPT rows carry no type, as with IsDisableAccept,
 * which the shared switch interface already declares.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "gamecore/data/LeagueData.h"
#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"

// The league rules' fields (see gamecore/data/RecordFields.h).
#define TT_LEADERBOARD_FIELDS(FIELD, KEPT)                                                         \
    KEPT(id, Id, Copied)                                                                           \
    KEPT(nameEntity, NameEntity, Copied)                                                           \
    FIELD(std::int32_t, durationLeague, DurationLeague, Config) /* seconds of one league period */ \
    FIELD(std::int32_t, maxPlayers, MaxPlayers, Config)                                            \
    FIELD(std::int32_t, levelOpen, LevelOpen, Config)                                              \
    FIELD(std::int32_t, goldForSecondPlace, GoldForSecondPlace, Config)                            \
    FIELD(std::int32_t, minusStarForLose, MinusStarForLose, Config)                                \
    FIELD(std::int32_t, levelStartShowingInterstitial, LevelStartShowingInterstitial, Config)      \
    FIELD(std::int32_t, starsToLose, StarsToLose, Config)                                          \
    FIELD(std::int32_t, minStarForWin, MinStarForWin, Config)                                      \
    FIELD(std::int32_t, maxStarForWin, MaxStarForWin, Config)                                      \
    FIELD(float, minWinRate, MinWinRate, Config) /* fractions 0..1 */                              \
    FIELD(float, maxWinRate, MaxWinRate, Config)                                                   \
    FIELD(const std::vector<LeagueData>&, leagues, Leagues, Config)                                \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// League rules, read by the league entity and the screens around it.
class ILeaderboardData : public virtual IGameEntityData, public virtual IBaseJsonValueInterface {
public:
    // TT_NO_FIELD stands in for KEPT here so that inherited getters are not declared a second
    // time. A new rule goes into the table as a FIELD row, not into this class.
    TT_LEADERBOARD_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
