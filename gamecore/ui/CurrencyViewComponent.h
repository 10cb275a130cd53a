#pragma once
// A counter of one currency: every text of `textMoney` shows the balance in the short format, a
// spend floats up as "-<amount>" from `decrementText`, and a flight's count-up (the coins arriving
// one by one) shows its running value with a small pulse of the texts.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class RectTransform;
class Text;

class CurrencyViewComponent : public Component {
public:
    static void Describe(FieldTable<CurrencyViewComponent>& table);

    std::vector<Text*> textMoney;
    Text* decrementText = nullptr;
    RectTransform* coin = nullptr;
    int startFormatPower = 5;
    EnumID type{1000};
    Vec2 animScale{1.5f, 1.5f};

    void UpdateView(EnumID currency);
    void UpdateProgressAddView(EnumID currency, const std::string& text, bool isAnim);
    void SetTextValue(const std::string& text);
    void ClearRectsScale();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<RectTransform*> rectsText_;
    bool isTextAnim_ = false;
    ConnectionSet whileEnabled_;  // released in OnDisable
};

}  // namespace tt
