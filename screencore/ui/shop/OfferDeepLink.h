#pragma once
// Opens an offer's popup from a link ("trinkettrove://open?starter": the part after "?" names the
// offer's link key). It lives with the game scene: one frame after it starts it listens for links,
// and the link the game was opened through, if any, is handled once the first screen is up. Only
// running offers open, and not over their own popup; a link without "?" is ignored.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tt {

class GamePlayer;

class OfferDeepLink : public Component {
public:
    void Construct(GamePlayer* player);

    void HandleLink(const std::string& url);

protected:
    void Start() override;

private:
    Routine Listen();

    GamePlayer* player_ = nullptr;
    RoutineHandle listening_;
};

}  // namespace tt
