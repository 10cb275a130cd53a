/*
 * Binds a button to one offer in the player's data and lets the offer's events drive what is
 * shown. Start looks the offer up once through the player given to Construct, so Construct must
 * come first. Refresh and Press then read the offer's current state instead of keeping a copy of
 * it.
 */
#include "screencore/ui/shop/OfferButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/ui/LocalizedText.h"
#include "screencore/identificators/AudioClipScreenCore.h"

namespace tt {

void OfferButton::Describe(FieldTable<OfferButton>& t) {
    t.Field("offerType", &OfferButton::offerType);
    t.Field("nameOffer", &OfferButton::nameOffer);
    t.Field("timeLeftText", &OfferButton::timeLeftText);
    t.Field("inner", &OfferButton::inner);
    t.Field("button", &OfferButton::button);
}

void OfferButton::Construct(GamePlayer* gamePlayer, AudioManager* audio) {
    player_ = gamePlayer;
    audioManager_ = audio;
}

void OfferButton::Start() {
    // A missing player ends the same way as a missing offer: an error in the log and a hidden
    // button.
    offer_ = player_ ? OfferEntity::LastOfType(*player_, offerType) : nullptr;
    if (!offer_) {
        // A template that names an offer the data does not have: the button stays hidden.
        log::Error("Not find offer in config (offer kind {})", offerType.value);
        if (inner) inner->SetActive(false);
        return;
    }
    if (nameOffer) nameOffer->SetText(LocaleData::Instance().GetLocaleString(offer_->Description()));
    if (button) Connections().Add(button->onClick.Subscribe([this] { Press(); }));
    Connections().Add(offer_->onCompleteOffer.Subscribe([this] { Refresh(); }));
    Connections().Add(offer_->onStartWork.Subscribe([this] { Refresh(); }));
    // The text changes only when the offer reports its time left; Refresh does not touch it.
    Connections().Add(offer_->onTimeLeft.Subscribe([this](std::int64_t left) {
        if (timeLeftText) timeLeftText->SetValues({CoreUtil::Instance().FormatTime(left)});
    }));
    // The events only tell of later changes, so an offer already running at this point needs this
    // call to show.
    Refresh();
}

void OfferButton::Refresh() {
    if (inner) inner->SetActive(offer_ && offer_->AlreadyWork());
}

void OfferButton::Press() {
    // Press is public, so it checks the offer itself and does not count on `inner` being hidden.
    if (!offer_ || !offer_->AlreadyWork()) return;
    ScreenHelper::ShowScreen(offer_->OpenScreen());
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::ClickReserved, 0);
}

}  // namespace tt
