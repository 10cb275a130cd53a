#include "gamecore/data/remote/LeaderboardJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<LeaderboardJsonData>& LeaderboardJsonData::Fields() {
    using namespace config_fields;
    using T = LeaderboardJsonData;
    using I = ILeaderboardData;
    static const RemoteFields<T> fields{
        Copied<T>("id", &T::id, &I::Id),
        Copied<T>("nameEntity", &T::nameEntity, &I::NameEntity),
        Config<T>("durationLeague", &T::durationLeague, &I::DurationLeague),
        Config<T>("maxPlayers", &T::maxPlayers, &I::MaxPlayers),
        Config<T>("levelOpen", &T::levelOpen, &I::LevelOpen),
        Config<T>("goldForSecondPlace", &T::goldForSecondPlace, &I::GoldForSecondPlace),
        Config<T>("minusStarForLose", &T::minusStarForLose, &I::MinusStarForLose),
        Config<T>("levelStartShowingInterstitial", &T::levelStartShowingInterstitial,
                  &I::LevelStartShowingInterstitial),
        Config<T>("starsToLose", &T::starsToLose, &I::StarsToLose),
        Config<T>("minStarForWin", &T::minStarForWin, &I::MinStarForWin),
        Config<T>("maxStarForWin", &T::maxStarForWin, &I::MaxStarForWin),
        Config<T>("minWinRate", &T::minWinRate, &I::MinWinRate),
        Config<T>("maxWinRate", &T::maxWinRate, &I::MaxWinRate),
        Config<T>("leagues", &T::leagues, &I::Leagues),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
