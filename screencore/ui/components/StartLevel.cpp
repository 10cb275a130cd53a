/*
 * Reads the player's level progress once in Start and dresses the start button from it: level
 * text, difficulty face and booster icons. Construct has to come before Start, because progress_
 * is taken from the player there and is not looked up again. Pointer events change only the
 * pressed look through ShowPressed, while the Button's click runs Press, which chooses the screen
 * to open. Without progress the button keeps the template's look and a click does nothing.
 */
#include "screencore/ui/components/StartLevel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/ui/LocalizedText.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/screens/BuyHeartsScreen.h"

namespace tt {

void StartLevel::Describe(FieldTable<StartLevel>& t) {
    t.Field("levelText", &StartLevel::levelText);
    t.Field("textTransform", &StartLevel::textTransform);
    t.Field("normState", &StartLevel::normState);
    t.Field("normStateDown", &StartLevel::normStateDown);
    t.Field("hardState", &StartLevel::hardState);
    t.Field("hardStateDown", &StartLevel::hardStateDown);
    t.Field("superHardState", &StartLevel::superHardState);
    t.Field("superHardStateDown", &StartLevel::superHardStateDown);
    t.Field("boosters", &StartLevel::boosters);
    t.Field("boosterOriginal", &StartLevel::boosterOriginal);
}

void StartLevel::Construct(GamePlayer* player, ScreenRoot* screenRoot) {
    player_ = player;
    screenRoot_ = screenRoot;
}

void StartLevel::Start() {
    if (player_) {
        const auto list = player_->GetList<MainPlayEntity>();
        // An empty list gives null, which the later methods check before they use progress_.
        progress_ = list.empty() ? nullptr : list.front();
    }
    // The resting position must be stored before the first ShowPressed, which writes it back to
    // the text. Otherwise the text would move to the default value of posTextDefault_.
    if (textTransform) posTextDefault_ = textTransform->AnchoredPosition();
    button_ = GetGameObject().GetComponent<Button>();
    if (button_) Connections().Add(button_->onClick.Subscribe([this] { Press(); }));
    if (!progress_) return;
    const std::string level = std::to_string(progress_->GetVisualLevel());
    for (LocalizedText* text : levelText) {
        if (!text) continue;
        // Only the key is swapped here; the level number is set as a value either way.
        if (!progress_->IsZeroLevelPassed()) text->SetKey("START");
        text->SetValues({level});
    }
    const int difficulty = DifficultyIndex();
    // Difficulties 0 and 1 share the normal face, 2 takes the hard one and 3 the super hard one.
    if (normState) normState->SetActive(difficulty < 2);
    if (hardState) hardState->SetActive(difficulty == 2);
    if (superHardState) superHardState->SetActive(difficulty == 3);
    ShowPressed(false);
    StartBoosters();
}

int StartLevel::DifficultyIndex() const {
    // Without progress the index is 0, so a press falls back to the normal pressed face.
    return progress_ ? static_cast<int>(progress_->GetLevelDifficulty()) : 0;
}

void StartLevel::ShowPressed(bool pressed) {
    // All pressed faces go off first, so at most one is on afterwards and a release needs no
    // record of which it was.
    for (GameObject* down : {normStateDown, hardStateDown, superHardStateDown}) {
        if (down) down->SetActive(false);
    }
    if (pressed) {
        const int difficulty = DifficultyIndex();
        GameObject* down =
            difficulty < 2 ? normStateDown : (difficulty == 2 ? hardStateDown : superHardStateDown);
        if (down) down->SetActive(true);
    }
    // The offset is taken from the stored position and not from the current one, so repeated
    // presses don't add up: a text resting at y = 20 goes to 12 and back to 20.
    if (textTransform)
        textTransform->SetAnchoredPosition(pressed ? posTextDefault_ - Vec2{0, 8} : posTextDefault_);
}

void StartLevel::OnPointerDown(PointerEventData&) {
    ShowPressed(true);
}

void StartLevel::OnPointerUp(PointerEventData&) {
    ShowPressed(false);
}

void StartLevel::Press() {
    if (!progress_) return;
    // Hearts are checked before the introductory level, so even that level needs a heart or
    // infinite hearts.
    if (progress_->IsNoneHearts() && !progress_->IsInfinityHearts()) {
        log::Info("Start: no heart left, the heart popup opens");
        BuyHeartsScreen::Open(player_);
        return;
    }
    if (!progress_->IsZeroLevelPassed()) {
        if (screenRoot_) screenRoot_->CloseLast(false);
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::MainGame);
        return;
    }
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::StartBooster);
}

void StartLevel::StartBoosters() {
    if (!boosters || !progress_) return;
    const int streak = progress_->CountWinStreakGame();
    if (streak <= 0) {
        boosters->SetActive(false);
        return;
    }
    boosters->SetActive(true);
    // The loop adds streak - 1 copies: none for a streak of 1, two for a streak of 3. Copies from
    // an earlier call are not removed, so calling this twice on one object would add them again.
    if (streak >= 2 && boosterOriginal) {
        for (int i = 0; i < streak - 1; ++i) boosterOriginal->Instantiate(nullptr, boosters);
    }
}

}  // namespace tt
