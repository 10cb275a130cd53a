#pragma once
// The scene's tutorial runner. For now it offers what screens and the bootstrap need: input
// blocking (while blocked, only objects on the tutorial layer receive pointer input) and the
// flag that a tutorial run is in progress. Input starts blocked when the controller wakes; the
// bootstrap unblocks it when the game scene starts.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class GraphicRaycaster;

class TutorialController : public Component {
public:
    static void Describe(FieldTable<TutorialController>& table);

    // The tutorial drawing layer: a mask with one layer set.
    std::uint32_t blockMask = 1u << 5;
    // Interface raycasters restricted while blocked (every enabled one is, besides these). The
    // world's input asks IsInputBlocked() / OnlyDetectLayer().
    std::vector<GraphicRaycaster*> raycasters;

    Event<> onStartTutorial;
    Event<bool> onBlockInput;

    bool IsTutorialProcess = false;

    void BlockInput(bool isBlock);
    // Unblocks once, the first time it is called.
    void UnlockInput();
    bool IsInputBlocked() const { return isBlocked_; }
    // The layer number of blockMask's single layer (templates set it as "blockLayer").
    int BlockLayer() const;
    void SetBlockLayer(int layer);
    // The mask the interface's raycasting is limited to now: blockMask while blocked, 0 (every
    // layer) otherwise.
    std::uint32_t OnlyDetectLayer() const { return isBlocked_ ? blockMask : 0u; }

protected:
    void Awake() override;

private:
    void ApplyToRaycasters();

    bool isBlocked_ = false;
    bool isUnlockInput_ = false;
};

}  // namespace tt
