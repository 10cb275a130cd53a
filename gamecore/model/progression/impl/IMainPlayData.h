#pragma once
#include "gamecore/data/RecordFields.h"

// The progression values' fields, as the level flow's record carries them (see
// gamecore/data/RecordFields.h).
#define TT_MAIN_PLAY_FIELDS(FIELD, KEPT)                             \
    FIELD(int, maxCountHeart, MaxCountHeart, Config)                 \
    FIELD(int, timeShowHint, TimeShowHint, Copied)                   \
    FIELD(int, levelShowReview, LevelShowReview, Config)             \
    FIELD(int, addHeartForAds, AddHeartForAds, Config)               \
    FIELD(int, maxWinStreak, MaxWinStreak, Copied)                   \
    FIELD(int, timeRestoreHeart, TimeRestoreHeart, Config)           \
    FIELD(int, priceUpdateHearts, PriceUpdateHearts, Config)         \
    FIELD(int, countBuyMoves, CountBuyMoves, Copied)                 \
    FIELD(int, priceBuyMoves, PriceBuyMoves, Copied)                 \
    FIELD(int, indexLevelStartRepeat, IndexLevelStartRepeat, Config) \
    FIELD(int, timeInfinityHearts, TimeInfinityHearts, Config)

namespace tt {

// Balancing values of the progression entity (hearts, review prompt, streak, unlimited hearts).
class IMainPlayData {
public:
    virtual ~IMainPlayData() = default;
    TT_MAIN_PLAY_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
