#pragma once
// Keeps a second camera aligned with another: after every frame `cameraTo` takes the position and
// orthographic size of `cameraFrom`.
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class Camera;

class CameraRepiter : public Component {
public:
    static void Describe(FieldTable<CameraRepiter>& table);
    Camera* cameraFrom = nullptr;
    Camera* cameraTo = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace tt
