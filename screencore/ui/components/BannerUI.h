#pragma once
// The banner area of a screen: while ads are not removed, `inner` (the strip the banner ad covers)
// shows and the `lifted` rectangles move up by `height` canvas units to make room for it. While the
// area is active the banner ad shows; when it goes it hides the banner again, unless the banner was
// already showing before (another screen put it up). Removing ads hides both at once. The purchase
// that removes ads (the shop's no-ads pack) is started from its own button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class GameObject;
class GamePlayer;
class RectTransform;

class BannerUI : public Component {
public:
    static void Describe(FieldTable<BannerUI>& table);

    void Construct(GamePlayer* player);

    GameObject* inner = nullptr;
    std::vector<RectTransform*> lifted;
    float height = 100;

    // Shows or hides the area as the ads entity says.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Lift(bool up);

    AdsEntity* ads_ = nullptr;
    bool wasShowing_ = false;
    bool isLifted_ = false;
};

}  // namespace tt
