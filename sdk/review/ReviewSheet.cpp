/*
 * Builds the sheet from its template in the active scene, wires the buttons to Choose and Close,
 * and hands one star count to the callback given to Ask. A sheet can end by a button, by a newer
 * Ask or by the destruction of its objects. Each of these paths clears the open state first and
 * empties onAnswer_ before calling it, so an answer is given at most once. Destroying the
 * ReviewSheet itself drops the pending callback unanswered.
 */
#include "sdk/review/ReviewSheet.h"

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tt {

namespace {

ReviewSheet* showing = nullptr;

const Color kChosen = Color::FromHex("#ffffff");
const Color kNotChosen = Color::FromHex("#ffffff40");

// Tells the sheet when its objects go without an answer (the scene unloads).
class ReviewSheetLifetime final : public Component {
public:
    std::function<void()> onGone;

protected:
    void OnDestroy() override {
        if (onGone) onGone();
    }
};

Button* ButtonAt(GameObject* root, const std::string& path) {
    GameObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<Button>() : nullptr;
}

}  // namespace

// The hook captures this, so it is detached before Destroy; otherwise OnDestroy would call into a
// ReviewSheet that is already gone.
ReviewSheet::~ReviewSheet() {
    if (showing == this) showing = nullptr;
    if (open_) {
        if (auto* lifetime = open_->GetComponent<ReviewSheetLifetime>()) lifetime->onGone = nullptr;
        GameObject::Destroy(open_);
    }
}

ReviewSheet* ReviewSheet::Showing() {
    return showing;
}

bool ReviewSheet::Ask(std::function<void(int stars)> onAnswer) {
    // The earlier callback runs here, inside the new Ask and before the template is loaded, so it
    // is answered even if the new sheet then fails to load.
    if (open_) Close(kGone);
    GameObject* sheet = nullptr;
    try {
        sheet = assets_.Load<Template>(TemplatePath)->Instantiate(nullptr, SceneManager::ActiveScene());
    } catch (const std::exception& e) {
        log::Error("Review sheet: {}", e.what());
        return false;
    }
    open_ = sheet;
    showing = this;
    onAnswer_ = std::move(onAnswer);
    // Each handler captures its star by value, so every button keeps its own number after the loop
    // ends.
    for (int star = 1; star <= kStars; ++star)
        if (Button* button = StarButton(star))
            connections_.Add(button->onClick.Subscribe([this, star] { Choose(star); }));
    if (Button* send = SendButton()) connections_.Add(send->onClick.Subscribe([this] { Close(stars_); }));
    if (Button* notNow = NotNowButton()) connections_.Add(notNow->onClick.Subscribe([this] { Close(0); }));
    // Clears the count left by an earlier sheet and disables Send. It has to follow the assignment
    // of open_, because the button lookups start from there.
    Choose(0);
    // Here the objects are already being destroyed, so the hook only forgets the pointer and
    // answers; it does not call Destroy.
    sheet->AddComponent<ReviewSheetLifetime>().onGone = [this] {
        open_ = nullptr;
        if (showing == this) showing = nullptr;
        if (auto answer = std::exchange(onAnswer_, nullptr)) answer(kGone);
    };
    log::Info("Review sheet: shown");
    return true;
}

Button* ReviewSheet::StarButton(int star) const {
    return ButtonAt(open_, fmt::format("Sheet/Stars/Star{}", star));
}

Button* ReviewSheet::SendButton() const {
    return ButtonAt(open_, "Sheet/Send");
}

Button* ReviewSheet::NotNowButton() const {
    return ButtonAt(open_, "Sheet/NotNow");
}

void ReviewSheet::Choose(int stars) {
    stars_ = stars;
    // Repaints all the stars each time, so choosing fewer works too: with 3, stars 1 to 3 are
    // kChosen and 4 and 5 are kNotChosen.
    for (int star = 1; star <= kStars; ++star)
        if (Button* button = StarButton(star))
            if (auto* image = button->GetGameObject().GetComponent<Image>())
                image->color = star <= stars ? kChosen : kNotChosen;
    // Nothing to send before a star is chosen.
    if (Button* send = SendButton()) send->SetInteractable(stars > 0);
}

void ReviewSheet::Close(int stars) {
    if (!open_) return;
    // Without this the destruction below would reach onGone and answer kGone in place of the given
    // stars.
    if (auto* lifetime = open_->GetComponent<ReviewSheetLifetime>()) lifetime->onGone = nullptr;
    GameObject::Destroy(open_);
    open_ = nullptr;
    if (showing == this) showing = nullptr;
    connections_.Release();
    log::Info("Review sheet: {}", stars > 0    ? fmt::format("{} stars sent", stars)
                                  : stars == 0 ? "not now"
                                               : "gone");
    // Runs last, with the sheet already marked closed, so the callback may itself call Ask.
    if (auto answer = std::exchange(onAnswer_, nullptr)) answer(stars);
}

}  // namespace tt
