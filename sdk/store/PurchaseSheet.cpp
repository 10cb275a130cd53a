/*
 * Shows a product in a sheet built from a template and turns the player's choice into one yes or
 * no for the callback given to Ask. Both buttons and Answer go through Close, while the loss of
 * the sheet's objects goes through the hook of SheetLifetime. Either way open_ is cleared and
 * onAnswer_ emptied before the callback runs, so it is called at most once.
 */
#include "sdk/store/PurchaseSheet.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tt {

namespace {

// Tells the sheet when its objects go without an answer (the scene unloads).
class SheetLifetime final : public Component {
public:
    std::function<void()> onGone;

protected:
    void OnDestroy() override {
        if (onGone) onGone();
    }
};

// A missing object or a missing Text is skipped silently, so a template may leave out any of the
// labels.
void SetText(GameObject& root, const char* path, const std::string& text) {
    if (GameObject* object = root.Find(path))
        if (Text* label = object->GetComponent<Text>()) label->SetText(text);
}

}  // namespace

// Detaches the hook, which captures this, before the objects are destroyed; the pending callback
// is dropped without an answer.
PurchaseSheet::~PurchaseSheet() {
    if (open_) {
        if (auto* lifetime = open_->GetComponent<SheetLifetime>()) lifetime->onGone = nullptr;
        GameObject::Destroy(open_);
    }
}

void PurchaseSheet::Ask(const Content& content, std::function<void(bool buy)> onAnswer) {
    // The earlier request gets its false before onAnswer_ is overwritten below; otherwise its
    // caller would never hear back.
    if (open_) Close(false);
    GameObject* sheet = nullptr;
    try {
        sheet = assets_.Load<Template>(TemplatePath)->Instantiate(nullptr, SceneManager::ActiveScene());
    } catch (const std::exception& e) {
        log::Error("Store sheet: {}", e.what());
        // Answers inside Ask itself, so a caller must be ready for the callback before Ask
        // returns. The parameter has not been moved from yet at this point.
        onAnswer(false);
        return;
    }
    open_ = sheet;
    onAnswer_ = std::move(onAnswer);
    SetText(*sheet, "Sheet/Title", content.title);
    SetText(*sheet, "Sheet/Description", content.description);
    SetText(*sheet, "Sheet/Buy/Label", "Buy " + content.priceText);
    if (GameObject* buy = sheet->Find("Sheet/Buy"))
        if (auto* button = buy->GetComponent<Button>())
            connections_.Add(button->onClick.Subscribe([this] { Close(true); }));
    if (GameObject* cancel = sheet->Find("Sheet/Cancel"))
        if (auto* button = cancel->GetComponent<Button>())
            connections_.Add(button->onClick.Subscribe([this] { Close(false); }));
    // The path for objects that go without Close: there is nothing left to destroy, so it only
    // clears the pointer and answers false.
    sheet->AddComponent<SheetLifetime>().onGone = [this] {
        open_ = nullptr;
        if (auto answer = std::exchange(onAnswer_, nullptr)) answer(false);
    };
    log::Info("Store sheet: {} for {}", content.title, content.priceText);
}

bool PurchaseSheet::Answer(bool buy) {
    if (!open_) return false;
    Close(buy);
    return true;
}

void PurchaseSheet::Close(bool buy) {
    if (!open_) return;
    // Detached first, or destroying the sheet could answer false before the real choice is passed
    // on.
    if (auto* lifetime = open_->GetComponent<SheetLifetime>()) lifetime->onGone = nullptr;
    GameObject::Destroy(open_);
    open_ = nullptr;
    log::Info("Store sheet: {}", buy ? "Buy" : "Cancel");
    // The sheet already counts as closed here, so the callback may open the next one.
    if (auto answer = std::exchange(onAnswer_, nullptr)) answer(buy);
}

}  // namespace tt
