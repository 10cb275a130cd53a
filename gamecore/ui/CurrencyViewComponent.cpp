/*
 * Keeps a set of texts showing one currency's amount. While enabled it listens to
 * CurrencyController: a balance update rewrites the texts from the controller and may float the
 * latest spend, while a progress update writes the string it is handed and may pulse the texts.
 * Updates for a currency other than `type` are dropped. The pulse works on the rectangles that
 * Start() collects from `textMoney`, so texts added later are not pulsed.
 */
#include "gamecore/ui/CurrencyViewComponent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/util/FormatDigits.h"

namespace tt {

void CurrencyViewComponent::Describe(FieldTable<CurrencyViewComponent>& t) {
    t.Field("textMoney", &CurrencyViewComponent::textMoney);
    t.Field("decrementText", &CurrencyViewComponent::decrementText);
    t.Field("coin", &CurrencyViewComponent::coin);
    t.Field("startFormatPower", &CurrencyViewComponent::startFormatPower);
    t.Field("currencyType", &CurrencyViewComponent::type);  // "type" names the component in templates
    t.Field("animScale", &CurrencyViewComponent::animScale);
}

void CurrencyViewComponent::Start() {
    rectsText_.clear();
    for (Text* text : textMoney) {
        // The cast gives null for a transform that is not a RectTransform, so later loops check
        // each entry.
        if (text) rectsText_.push_back(dynamic_cast<RectTransform*>(&text->GetGameObject().GetTransform()));
    }
}

void CurrencyViewComponent::OnEnable() {
    if (!CurrencyController::HasInstance()) return;
    CurrencyController& currency = CurrencyController::Instance();
    whileEnabled_.Add(currency.onUpdateView.Subscribe([this](EnumID kind) { UpdateView(kind); }));
    whileEnabled_.Add(currency.onUpdateProgressView.Subscribe(
        [this](EnumID kind, std::string text, bool isAnim) { UpdateProgressAddView(kind, text, isAnim); }));
    // Changes made while this was disabled were not heard, so the texts catch up here.
    UpdateView(type);
}

void CurrencyViewComponent::OnDisable() {
    ClearRectsScale();
    whileEnabled_.Release();
}

void CurrencyViewComponent::SetTextValue(const std::string& text) {
    for (Text* each : textMoney) {
        if (each) each->SetText(text);
    }
}

void CurrencyViewComponent::ClearRectsScale() {
    isTextAnim_ = false;
    for (RectTransform* rect : rectsText_) {
        if (rect) rect->SetLocalScale({1, 1});
    }
    if (coin) coin->SetLocalScale({1, 1});
}

void CurrencyViewComponent::UpdateView(EnumID currency) {
    // An empty `textMoney` also stops the floating spend, even when `decrementText` is set.
    if (textMoney.empty() || currency != type || !CurrencyController::HasInstance()) return;
    CurrencyController& controller = CurrencyController::Instance();
    if (controller.IsDecrement() && controller.LastDecrementCurrency() == type && decrementText) {
        // Cleared as the spend is shown, or the next update would float the same amount again.
        controller.SetIsDecrement(false);
        decrementText->SetText(fmt::format("-{}", FormatDigits::Format(controller.LastDecrement(), true, 5)));
        GameObject& floating = decrementText->GetGameObject();
        floating.SetActive(true);
        Transform& transform = floating.GetTransform();
        // From y 20 the text rises to 120 in 0.3 s, then goes back to 20 and is hidden.
        const Vec2 home = transform.LocalPosition();
        Tweens::MoveLocal(transform, {home.x, home.y + 100}, 0.3f).OnComplete([&floating, &transform, home] {
            transform.SetLocalPosition(home);
            floating.SetActive(false);
        });
    }
    SetTextValue(controller.FormatCurrency(currency, CurrencyController::PlainLevel, startFormatPower));
}

void CurrencyViewComponent::UpdateProgressAddView(EnumID currency, const std::string& text, bool isAnim) {
    if (currency != type) return;
    SetTextValue(text);
    // A value that arrives during a pulse is still written, but starts no second pulse.
    if (!isAnim || isTextAnim_) return;
    isTextAnim_ = true;
    for (RectTransform* rect : rectsText_) {
        if (!rect) continue;
        // Two yoyo loops go out and back: 1 to 1.5 to 1 by default, 0.06 s in all. The first
        // rectangle to finish clears the flag for all of them.
        Tweens::Scale(*rect, animScale, 0.03f).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
            isTextAnim_ = false;
        });
    }
}

}  // namespace tt
