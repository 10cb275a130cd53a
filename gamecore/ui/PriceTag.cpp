/*
 * Writes a price and colours it by whether the player's gold covers it. SetPrice() stores the
 * amount, and Mark() compares it with the balance again after each new price, each gold update and
 * each enabling.
 */
#include "gamecore/ui/PriceTag.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/util/FormatDigits.h"

namespace tt {

void PriceTag::Describe(FieldTable<PriceTag>& t) {
    t.Field("back", &PriceTag::back);
    t.Field("shortBackColor", &PriceTag::shortBackColor);
    t.Field("shortColor", &PriceTag::shortColor);
}

void PriceTag::Show(Text* text, const mpz_class& price) {
    if (!text) return;
    if (auto* tag = text->GetGameObject().GetComponent<PriceTag>()) {
        tag->SetPrice(price);
        return;
    }
    // Without a tag the price is written but never marked.
    text->SetText(FormatDigits::Format(price, true, 5));
}

void PriceTag::SetPrice(const mpz_class& price) {
    price_ = price;
    hasPrice_ = true;
    if (auto* text = GetGameObject().GetComponent<Text>())
        text->SetText(FormatDigits::Format(price, true, 5));
    Mark();
}

void PriceTag::OnEnable() {
    if (!CurrencyController::HasInstance()) return;
    coins_ = CurrencyController::Instance().onUpdateView.Subscribe([this](EnumID kind) {
        if (kind == CurrencyTypeReserved::GoldReserved) Mark();
    });
    // Gold may have changed while the tag was disabled and not listening.
    Mark();
}

void PriceTag::OnDisable() {
    coins_ = {};
}

void PriceTag::Mark() {
    Graphic* marked = back ? back : GetGameObject().GetComponent<Text>();
    if (!marked || !hasPrice_ || !CurrencyController::HasInstance()) return;
    // Saved once, before the first marking; saved again while short, the warning colour would be
    // taken for the element's own.
    if (!hasOwnColor_) {
        ownColor_ = marked->color;
        hasOwnColor_ = true;
    }
    // Strictly less: 100 gold for a price of 100 is enough.
    isShort_ = CurrencyController::Instance().GetValue(CurrencyTypeReserved::GoldReserved) < price_;
    marked->color = isShort_ ? (back ? shortBackColor : shortColor) : ownColor_;
}

}  // namespace tt
