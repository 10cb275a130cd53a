#pragma once
// The sandbox store's purchase dialog, drawn over the game on a canvas of its own: the product's
// title and description, its price, Buy and Cancel. It is the store's, not the game's: the
// game's input blocking (tutorials) does not reach it. Closing it by any other way (its scene
// goes) answers Cancel.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/store/SandboxStore.h"

namespace tt {

class AssetDatabase;
class GameObject;

class PurchaseSheet final : public IPurchaseSheet {
public:
    static constexpr const char* TemplatePath = "templates/store/purchase_sheet.json";

    explicit PurchaseSheet(AssetDatabase& assets) : assets_(assets) {}
    ~PurchaseSheet() override;

    // A sheet already open answers Cancel first.
    void Ask(const Content& content, std::function<void(bool buy)> onAnswer) override;
    bool IsOpen() const { return open_ != nullptr; }
    // Presses Buy or Cancel of the open sheet (tests); false when none is open.
    bool Answer(bool buy);

private:
    void Close(bool buy);

    AssetDatabase& assets_;
    GameObject* open_ = nullptr;
    std::function<void(bool)> onAnswer_;
    ConnectionSet connections_;  // to the buttons of the sheets it opened
};

}  // namespace tt
