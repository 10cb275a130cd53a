#pragma once

namespace tt {

// Balancing values of the progression entity (hearts, review prompt, streak, unlimited hearts).
class IMainPlayData {
public:
    virtual ~IMainPlayData() = default;
    virtual int MaxCountHeart() const = 0;
    virtual int LevelShowReview() const = 0;
    virtual int AddHeartForAds() const = 0;
    virtual int TimeShowHint() const = 0;
    virtual int TimeInfinityHearts() const = 0;
    virtual int MaxWinStreak() const = 0;
    virtual int CountBuyMoves() const = 0;
    virtual int PriceBuyMoves() const = 0;
    virtual int TimeRestoreHeart() const = 0;
    virtual int PriceUpdateHearts() const = 0;
    virtual int IndexLevelStartRepeat() const = 0;
};

}  // namespace tt
