#pragma once
// The home screen's button of one kind of offer: `inner` shows exactly while the offer runs, with
// its name and the time left; a press opens the offer's popup.
#include "engine/core/Component.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class AudioManager;
class Button;
class GameObject;
class GamePlayer;
class LocalizedText;
class OfferEntity;
class Text;

class OfferButton : public Component {
public:
    static void Describe(FieldTable<OfferButton>& table);
    void Construct(GamePlayer* player, AudioManager* audioManager);

    EnumID offerType;
    Text* nameOffer = nullptr;              // optional
    LocalizedText* timeLeftText = nullptr;  // optional, "Ends in {0}"
    GameObject* inner = nullptr;
    Button* button = nullptr;

    void Press();
    OfferEntity* Offer() const { return offer_; }

protected:
    void Start() override;

private:
    void Refresh();

    GamePlayer* player_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    OfferEntity* offer_ = nullptr;
};

}  // namespace tt
