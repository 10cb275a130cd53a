/*
 * Copies one camera's world position and orthographic size onto another in the late update.
 * Nothing is copied while either camera is unset, and the other settings of the target are left as
 * they are.
 */
#include "hiddenobject/world/CameraRepiter.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void CameraRepiter::Describe(FieldTable<CameraRepiter>& t) {
    t.Field("cameraFrom", &CameraRepiter::cameraFrom);
    t.Field("cameraTo", &CameraRepiter::cameraTo);
}

void CameraRepiter::LateUpdate() {
    if (!cameraFrom || !cameraTo) return;
    Transform& to = cameraTo->GetTransform();
    const Transform& from = cameraFrom->GetTransform();
    to.SetWorldPosition(from.WorldPosition());
    cameraTo->SetOrthographicSize(cameraFrom->OrthographicSize());
}

}  // namespace tt
