#include "gamecore/tutorial/TutorialController.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/GraphicRaycaster.h"

namespace tt {

void TutorialController::Describe(FieldTable<TutorialController>& t) {
    t.Field("blockLayer", &TutorialController::SetBlockLayer);
    t.Field("raycasters", &TutorialController::raycasters);
}

void TutorialController::SetBlockLayer(int layer) {
    blockMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

int TutorialController::BlockLayer() const {
    return blockMask ? std::countr_zero(blockMask) : 0;
}

void TutorialController::Awake() {
    BlockInput(true);
}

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

void TutorialController::ApplyToRaycasters() {
    const std::uint32_t mask = OnlyDetectLayer();
    for (GraphicRaycaster* caster : raycasters) {
        if (caster) caster->onlyDetectLayer = mask;
    }
    for (Raycaster* caster : Raycaster::All()) {
        if (auto* graphic = dynamic_cast<GraphicRaycaster*>(caster)) graphic->onlyDetectLayer = mask;
    }
}

}  // namespace tt
