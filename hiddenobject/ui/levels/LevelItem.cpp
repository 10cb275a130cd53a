/*
 * Fills one item of the level path from a LevelNode and animates it. Show is the entry point: it
 * keeps the node, picks the state object, sets number, stars, picture and checkpoint, and starts
 * or stops the pulse. Items can be shown again for another level, so Show sets these parts both
 * ways, on and off. FadeAtBottom works apart from Show and changes only the picture card's
 * opacity, from where the card stands in the window.
 */
#include "hiddenobject/ui/levels/LevelItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tt {

// The strings are the names under which the fields are bound, separate from the C++ member names.
void LevelItem::Describe(FieldTable<LevelItem>& t) {
    t.Field("levelText", &LevelItem::levelText);
    t.Field("normState", &LevelItem::normState);
    t.Field("closeState", &LevelItem::closeState);
    t.Field("closeHardState", &LevelItem::closeHardState);
    t.Field("closeSuperHardState", &LevelItem::closeSuperHardState);
    t.Field("passState", &LevelItem::passState);
    t.Field("hardState", &LevelItem::hardState);
    t.Field("superHardState", &LevelItem::superHardState);
    t.Field("allStates", &LevelItem::allStates);
    t.Field("node", &LevelItem::node);
    t.Field("starsGroup", &LevelItem::starsGroup);
    t.Field("stars", &LevelItem::stars);
    t.Field("starOnColor", &LevelItem::starOnColor);
    t.Field("starOffColor", &LevelItem::starOffColor);
    t.Field("pictureCard", &LevelItem::pictureCard);
    t.Field("picture", &LevelItem::picture);
    t.Field("pictureOffset", &LevelItem::pictureOffset);
    t.Field("checkpoint", &LevelItem::checkpoint);
    t.Field("checkpointText", &LevelItem::checkpointText);
}

// May return null, when the field for that state is not set; SetState then leaves every listed
// state object off.
GameObject* LevelItem::StateObject(LevelPathState state) const {
    switch (state) {
        case LevelPathState::Passed:
            return passState;
        case LevelPathState::Current:
            return normState;
        case LevelPathState::CurrentHard:
            return hardState;
        case LevelPathState::CurrentSuperHard:
            return superHardState;
        case LevelPathState::Locked:
            return closeState;
        case LevelPathState::LockedHard:
            return closeHardState;
        case LevelPathState::LockedSuperHard:
            return closeSuperHardState;
    }
    return nullptr;
}

// The answer comes from the objects themselves, not from `shown_`: the first entry of `allStates`
// that is switched on.
GameObject* LevelItem::ActiveState() const {
    for (GameObject* state : allStates) {
        if (state && state->ActiveSelf()) return state;
    }
    return nullptr;
}

// Everything in `allStates` goes off before the chosen object goes on. A state object has to be in
// that list too, or the next change of state would leave it showing beside the new one.
void LevelItem::SetState(LevelPathState state) {
    for (GameObject* each : allStates) {
        if (each) each->SetActive(false);
    }
    if (GameObject* chosen = StateObject(state)) chosen->SetActive(true);
}

void LevelItem::Show(const LevelNode& level, AssetDatabase* assets) {
    shown_ = level;
    SetState(level.state);
    const std::string number = std::to_string(level.visualNumber);
    for (Text* text : levelText) {
        if (text) text->SetText(number);
    }
    // Stars are tinted even when their group is hidden. With 2 stars won and 3 images, images 0
    // and 1 get the earned colour and image 2 the other.
    const bool passed = level.state == LevelPathState::Passed;
    if (starsGroup) starsGroup->SetActive(passed);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->color = static_cast<int>(i) < level.stars ? starOnColor : starOffColor;
    }
    // Pictures alternate sides so the path winds between them; the checkpoint takes the other side.
    const float side = level.number % 2 == 0 ? 1.0f : -1.0f;
    if (pictureCard) {
        // The card goes away as a whole when there is no image to fill or no icon, so no empty
        // frame is left on the path.
        pictureCard->GetGameObject().SetActive(picture && !level.icon.empty());
        const Vec2 at = pictureCard->AnchoredPosition();
        // Level 4 puts the picture at +190 and its checkpoint at -190 with the default offset,
        // level 5 the other way round. Only x changes; the height set in the layout stays.
        pictureCard->SetAnchoredPosition({side * pictureOffset, at.y});
    }
    if (picture && assets && !level.icon.empty()) {
        // A picture that fails to load costs only the picture: the error is logged and the rest of
        // the item is still filled.
        try {
            picture->SetSprite(assets->LoadSprite(level.icon));
        } catch (const std::exception& e) {
            log::Warning("Level {} picture: {}", level.visualNumber, e.what());
        }
    }
    if (checkpoint) {
        checkpoint->GetGameObject().SetActive(level.checkpointReward > 0);
        const Vec2 at = checkpoint->AnchoredPosition();
        checkpoint->SetAnchoredPosition({-side * pictureOffset, at.y});
    }
    if (checkpointText) checkpointText->SetText(fmt::format("+{}", level.checkpointReward));
    // Called for every state, not just the current ones, so an item reused for a passed or locked
    // level stops pulsing.
    Pulse(level.state == LevelPathState::Current || level.state == LevelPathState::CurrentHard ||
          level.state == LevelPathState::CurrentSuperHard);
}

void LevelItem::Pulse(bool on) {
    // The loop has no end of its own and runs until it is killed here. The scale then goes back to
    // 1, since a tween stopped halfway would leave the node enlarged and the next pulse would
    // start from that size.
    pulse_.Kill();
    if (!node) return;
    node->SetLocalScale({1, 1});
    if (on)
        pulse_ = Tweens::Scale(*node, Vec2{1.08f, 1.08f}, 0.7f)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
}

// The next Show of a current level starts the pulse again.
void LevelItem::OnDisable() {
    Pulse(false);
}

// In between the opacity rises evenly: a share of 0.5 gives (0.5 - 0.3) / 0.4 = 0.5.
float LevelItem::PictureAlphaForShare(float share) {
    // Fully shown down to 70 %, gone below 30 %.
    return std::clamp((share - 0.3f) / 0.4f, 0.0f, 1.0f);
}

// Does nothing unless the picture card has a CanvasGroup to carry the opacity.
void LevelItem::FadeAtBottom(float windowBottom) {
    if (!pictureCard) return;
    auto* group = pictureCard->GetGameObject().GetComponent<CanvasGroup>();
    if (!group) return;
    // The card may be turned: its extent is the box around its corners.
    float low = pictureCard->WorldCorners()[0].y, high = low;
    for (const Vec2& corner : pictureCard->WorldCorners()) {
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
    }
    // With corners from y 100 to 300 and the window's bottom at 200, the share is 100 / 200 = 0.5
    // and so is the alpha. A card without height would divide by zero, so it stays opaque.
    group->SetAlpha(high > low ? PictureAlphaForShare((high - windowBottom) / (high - low)) : 1.0f);
}

}  // namespace tt
