#pragma once
// A price in coins on a buy button, marked while the player has fewer coins than it asks (so a price
// the player cannot pay reads so before the tap): its backing (`back`, the pill behind the amount)
// turns red, or without one the text itself changes colour. It follows the coins as they change
// (bought in the shop while the popup waits, say). Put it on the price's Text; the screen gives it
// the price with Show(), which also works on a text without a tag.
#include <gmpxx.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace tt {

template <typename T>
class FieldTable;
class Graphic;
class Text;

class PriceTag : public Component {
public:
    static void Describe(FieldTable<PriceTag>& table);

    Graphic* back = nullptr;                 // optional: the price's backing
    Color shortBackColor{224, 73, 60, 255};  // the backing while the coins fall short
    Color shortColor{255, 196, 186, 255};    // the text while they do, when there is no backing

    // Writes the price on the text, through its tag when it has one.
    static void Show(Text* text, const mpz_class& price);

    void SetPrice(const mpz_class& price);
    bool IsShort() const { return isShort_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Mark();

    mpz_class price_;
    bool hasPrice_ = false;
    bool isShort_ = false;
    bool hasOwnColor_ = false;
    Color ownColor_;  // of the backing, or of the text without one
    ScopedConnection coins_;
};

}  // namespace tt
