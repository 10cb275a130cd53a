#include "gamecore/tutorial/TutorialController.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void TutorialController::Describe(FieldTable<TutorialController>& t) {
    t.Field("blockLayer", &TutorialController::SetBlockLayer);
}

void TutorialController::SetBlockLayer(int layer) {
    blockMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

int TutorialController::BlockLayer() const { return blockMask ? std::countr_zero(blockMask) : 0; }

void TutorialController::Awake() { BlockInput(true); }

void TutorialController::BlockInput(bool isBlock) {
    isBlocked_ = isBlock;
    ApplyToRaycasters();
    onBlockInput.Invoke(isBlock);
}

void TutorialController::UnlockInput() {
    if (isUnlockInput_) return;
    isUnlockInput_ = true;
    BlockInput(false);
}

void TutorialController::ApplyToRaycasters() {}

}  // namespace tt
