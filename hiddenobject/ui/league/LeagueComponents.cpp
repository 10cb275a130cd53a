/*
 * Binds the league's components and screens to the name strings the component registry holds them
 * under, all in one call.
 */
#include "hiddenobject/ui/league/LeagueComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/templates/ComponentRegistry.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/flysystem/FlyPointDestination.h"
#include "gamecore/screensystem/BlurBackScreen.h"
#include "gamecore/screensystem/MenuScreen.h"
#include "gamecore/sfx/AudioManager.h"
#include "hiddenobject/ui/league/CompleteLeagueLoseScreen.h"
#include "hiddenobject/ui/league/CompleteLevelLeaderboardScreen.h"
#include "hiddenobject/ui/league/CongratulationLeague.h"
#include "hiddenobject/ui/league/LeaderBoardItem.h"
#include "hiddenobject/ui/league/LeaderBoardScroll.h"
#include "hiddenobject/ui/league/LeaderboardPlayer.h"
#include "hiddenobject/ui/league/LeaderboardScreen.h"
#include "hiddenobject/ui/league/LeagueHeader.h"
#include "hiddenobject/ui/league/LeagueInfoScreen.h"

namespace tt {

void RegisterLeagueComponents(ComponentRegistry& registry) {
    // LeaderBoardScroll flies the player's row to one of these, so it is registered along with the
    // table though it comes from the general fly system.
    registry.Register<FlyPointDestination>("FlyPointDestination");
    registry.Register<LeaderBoardItem>("LeaderBoardItem");
    registry.Register<LeaderBoardScroll>("LeaderBoardScroll");
    registry.Register<LeagueHeader>("LeagueHeader");
    registry.Register<LeaderboardPlayer>("LeaderboardPlayer");
    // The second type is the base the screen is registered with: MenuScreen for
    // CompleteLeagueLoseScreen, BlurBackScreen for the other four. A screen given a different
    // parent needs its entry here changed as well.
    registry.Register<CompleteLevelLeaderboardScreen, BlurBackScreen>("CompleteLevelLeaderboardScreen");
    registry.Register<LeaderboardScreen, BlurBackScreen>("LeaderboardScreen");
    registry.Register<LeagueInfoScreen, BlurBackScreen>("LeagueInfoScreen");
    registry.Register<CongratulationLeague, BlurBackScreen>("CongratulationLeague");
    registry.Register<CompleteLeagueLoseScreen, MenuScreen>("CompleteLeagueLoseScreen");
}

}  // namespace tt
