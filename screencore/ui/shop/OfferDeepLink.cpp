/*
 * Turns a link into an offer's popup, for links that arrive during play and for the one at launch.
 * Listen subscribes first and then deals with the launch link; both routes end in HandleLink,
 * which searches the player's offers.
 */
#include "screencore/ui/shop/OfferDeepLink.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"

namespace tt {

void OfferDeepLink::Construct(GamePlayer* gamePlayer) {
    player_ = gamePlayer;
}

void OfferDeepLink::Start() {
    listening_ = StartRoutine(Listen());
}

Routine OfferDeepLink::Listen() {
    co_await NextFrame();
    // Subscribed before the check below, so later links are heard even when the game was opened
    // without one.
    Connections().Add(
        Application::onDeepLinkActivated.Subscribe([this](const std::string& url) { HandleLink(url); }));
    if (Application::AbsoluteURL().empty()) co_return;
    // The link the game was opened through opens its offer over the first screen.
    Until firstScreen([] {
        const ScreenRoot* root = ScreenRoot::Current();
        return root && root->TopShowScreen() != EnumID{};
    });
    co_await firstScreen;
    HandleLink(Application::AbsoluteURL());
}

void OfferDeepLink::HandleLink(const std::string& url) {
    const auto mark = url.find('?');
    // For "a?b?c" the key is "b". Without a second "?" the length comes out very large and substr
    // stops at the end of the link.
    if (mark == std::string::npos || !player_) return;
    // The piece between the first "?" and the next one.
    const std::string key = url.substr(mark + 1, url.find('?', mark + 1) - mark - 1);
    for (OfferEntity* offer : player_->GetList<OfferEntity>()) {
        if (!offer->AlreadyWork() || offer->LinkOpen() != key) continue;
        ScreenRoot* root = ScreenRoot::Current();
        // The loop does not end at a match: another running offer with the same key is tried too.
        if (root && root->TopShowScreen() == offer->OpenScreen()) continue;
        log::Info("Deep link {}: opens the offer {}", url, offer->GetId());
        ScreenHelper::ShowScreen(offer->OpenScreen());
    }
}

}  // namespace tt
